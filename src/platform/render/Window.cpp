/*
 * Opens the SDL window with its OpenGL context and passes size, focus, clipboard, cursor and
 * display settings between SDL and the game. The constructor starts the video subsystem, sets the
 * GL attributes, creates window and context, checks the version and only then publishes the object
 * through gCurrent. The destructor undoes this in reverse. Close requests and focus are just
 * flags, set by HandleEvent and polled by the caller.
 */
#include "platform/render/Window.h"

#include "platform/render/gl/GLHandle.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>

namespace tv {

namespace {

// Set at the end of construction, so it does not point at a window whose constructor threw.
Window* gCurrent = nullptr;

// glGetString may return null, which a std::string must not be built from.
std::string GLString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

// What the driver offers when asked for any context, for the error message.
std::string ProbeAvailableGL() {
    // Drops the 3.3 core request; otherwise the probe would ask for the same context that has just
    // failed.
    SDL_GL_ResetAttributes();
    SDL_Window* probe =
        SDL_CreateWindow("probe", 0, 0, 16, 16, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe) return std::string("no OpenGL window (") + SDL_GetError() + ")";
    SDL_GLContext context = SDL_GL_CreateContext(probe);
    std::string found = "no OpenGL context at all";
    if (context) {
        found = "OpenGL " + GLString(GL_VERSION) + " (" + GLString(GL_RENDERER) + ")";
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    return found;
}

}  // namespace

Window* Window::Current() {
    return gCurrent;
}

namespace {
std::string& HeadlessClipboard() {
    static std::string text;
    return text;
}
}  // namespace

void Window::SetClipboardText(const std::string& text) {
    // The copy in the process is kept even with a window open, so GetClipboardText has something
    // to return when SDL reports no text.
    HeadlessClipboard() = text;
    if (gCurrent) SDL_SetClipboardText(text.c_str());
}

std::string Window::GetClipboardText() {
    if (!gCurrent || !SDL_HasClipboardText()) return HeadlessClipboard();
    char* const text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    // SDL allocates the returned text, and the caller has to release it with SDL_free.
    SDL_free(text);
    return result;
}

Window::Window(const WindowOptions& options) : vsync_(options.vsync) {
    if (gCurrent) throw DisplayError("a window is already open");
    SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        const std::string why = SDL_GetError();
        throw DisplayError("no display found, use --headless or xvfb-run (" + why + ")");
    }
    // Without a display SDL falls back to its invisible offscreen driver; a player would get no
    // window at all, so that counts as no display unless it was asked for by name.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    // With SDL_VIDEODRIVER=dummy the dummy driver is accepted; the same driver reached by fallback
    // is refused.
    if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayError("no display found, use --headless or xvfb-run");
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_FRAMEBUFFER_SRGB_CAPABLE, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (!options.visible) flags |= SDL_WINDOW_HIDDEN;
    // Smooth edges on the window's own frames: ask for multi-sampling, and step down to fewer
    // samples, then none, where the display has no such visual or context.
    std::string why;
    // A request for 4 samples tries 4, 2 and 1. The loop ends at the first context, or after the
    // try with 1 or 0 samples.
    for (int samples = std::max(options.samples, 0);; samples /= 2) {
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);
        window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
        if (window_) {
            context_ = SDL_GL_CreateContext(window_);
            if (context_ || samples <= 1) break;
            // The pixel format belongs to the window, so a new sample count needs a new window as
            // well.
            SDL_DestroyWindow(window_);
            window_ = nullptr;
        } else if (samples <= 1) {
            break;
        }
    }
    // A constructor that throws does not run ~Window, so each failure branch releases by hand what
    // has been made so far.
    if (!window_) {
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayError("cannot open a window: " + why);
    }
    if (!context_) {
        // Read the error first, because the calls below can replace it. The probe in turn needs
        // the video subsystem, so it runs before SDL_QuitSubSystem.
        why = SDL_GetError();
        SDL_DestroyWindow(window_);
        const std::string found = ProbeAvailableGL();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayError("OpenGL 3.3 core profile is not available (" + why + "); found " +
                           found);
    }
    // epoxy reports ten times the major version plus the minor one, so 3.3 reads as 33. It needs a
    // current context, which SDL_GL_CreateContext has just provided.
    if (epoxy_gl_version() < 33) {
        const std::string found =
            "OpenGL " + GLString(GL_VERSION) + " (" + GLString(GL_RENDERER) + ")";
        SDL_GL_DeleteContext(context_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayError("OpenGL 3.3 core profile is not available; found " + found);
    }
    glVersion_ = GLString(GL_VERSION);
    glRenderer_ = GLString(GL_RENDERER);
    glVendor_ = GLString(GL_VENDOR);
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);
    // GL reports 0 samples for a plain framebuffer, while Samples() promises at least 1.
    samples_ = std::max(1, static_cast<int>(samples));
    gl::SetContextAlive(true);
    gCurrent = this;
    SetVSync(options.vsync);
    if (options.fullScreen) SetResolution(options.width, options.height, true);
}

Window::~Window() {
    // The flag drops before the context is deleted, so it does not claim a live context that is
    // already gone.
    gl::SetContextAlive(false);
    if (gCurrent == this) gCurrent = nullptr;
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        closeRequested_ = true;
        return true;
    }
    // Events of another window are left unclaimed. SDL_QUIT above carries no window ID, so it is
    // handled before this test.
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != SDL_GetWindowID(window_))
        return false;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focused_ = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focused_ = false;
            break;
        default:
            break;  // sizes are always read from SDL, so resizes need no bookkeeping
    }
    return true;
}

void Window::SwapBuffers() {
    SDL_GL_SwapWindow(window_);
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size;
    SDL_GetWindowSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::DisplayResolution() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL gives a negative index when it cannot tell the display; the first display then stands
    // in.
    if (SDL_GetDesktopDisplayMode(display < 0 ? 0 : display, &mode) != 0) return DrawableSize();
    return {mode.w, mode.h};
}

float Window::Dpi() const {
    float ddpi = 0, hdpi = 0, vdpi = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, &hdpi, &vdpi) != 0 || ddpi <= 0)
        return 96.0f;
    return ddpi;
}

bool Window::FullScreen() const {
    // The desktop full-screen flag contains this bit too, so both kinds of full screen count.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void Window::SetResolution(int width, int height, bool fullScreen) {
    if (!fullScreen) {
        // Full screen ends first, because the size set next is that of the ordinary window.
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowSize(window_, width, height);
        return;
    }
    SDL_DisplayMode wanted{};
    wanted.w = width;
    wanted.h = height;
    SDL_DisplayMode closest;
    const int display = SDL_GetWindowDisplayIndex(window_);
    // The windowed size is set as well. Each step in the condition below runs only if the one
    // before it succeeded, and the first failure leads to the desktop-sized fallback.
    SDL_SetWindowSize(window_, width, height);
    if (SDL_GetClosestDisplayMode(display < 0 ? 0 : display, &wanted, &closest) &&
        SDL_SetWindowDisplayMode(window_, &closest) == 0 &&
        SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0)
        return;
    // Displays without mode switching (Xvfb, some compositors) still take a desktop-sized one.
    SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void Window::SetVSync(bool on) {
    // This keeps the wish, so VSync() returns what was asked for and not what the driver accepted.
    vsync_ = on;
    // Adaptive sync first, plain sync when the driver lacks it.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::SetCursorVisible(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void Window::SetCursorLocked(bool locked) {
    // Relative mode hides the cursor and keeps reporting motion when it would otherwise stop at an
    // edge.
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

}  // namespace tv
