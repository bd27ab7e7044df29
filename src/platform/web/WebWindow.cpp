// tv::Window in the browser: the page's canvas with a WebGL 2 context, and the html5 event
// callbacks (mouse, touch, keys, focus, visibility) that feed the input system.

#include "platform/render/Window.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <string>

#include "platform/app/HostPage.h"
#include "platform/core/Log.h"
#include "platform/render/gl/GLHandle.h"
#include "platform/web/WebPage.h"

namespace tv {

namespace {

// Selector for the html5 calls. SetCursorVisible finds the same element by its id, so the two must
// change together.
constexpr const char* kCanvas = "#canvas";

// Null while no window is open; the constructor uses it to refuse a second one.
Window* gCurrent = nullptr;
// Events in order of arrival: the callbacks append to it and web::TakeInput empties it.
std::vector<InputEvent> gQueue;
// True while the page is hidden; PageHidden returns it as it is.
bool gHidden = false;
long gTouch = -1;  // the finger that plays the pointer, or -1

// One text shared by SetClipboardText and GetClipboardText, created empty on first use.
std::string& Clipboard() {
    static std::string text;
    return text;
}

// glGetString can return null, from which a std::string must not be built.
std::string GLString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "";
}

// Height in CSS pixels, the unit of the event coordinates, and not the canvas's own pixel count.
// Asked anew for each event, so a changed page layout is followed.
double CanvasHeight() {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    return h;
}

// Pixel rows count up from the bottom, as on the desktop.
InputEvent MoveTo(double x, double yFromTop) {
    // Flips the row: on a canvas 600 high, row 0 from the top becomes 599 and row 599 becomes 0.
    return InputEvent::Move(static_cast<float>(x),
                            static_cast<float>(CanvasHeight() - 1.0 - yFromTop));
}

// The browser numbers the middle button 1 and the right one 2; the game has them the other way
// round. Further buttons give -1, for which OnMouse queues a move but no press or release.
int ButtonIndex(unsigned short button) {
    switch (button) {
        case 0:
            return 0;
        case 1:
            return 2;
        case 2:
            return 1;
        default:
            return -1;
    }
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
    // The move goes in before the press or release, so the button acts at the place where it was
    // clicked.
    gQueue.push_back(MoveTo(e->targetX, e->targetY));
    const int button = ButtonIndex(e->button);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && button >= 0)
        gQueue.push_back(InputEvent::Press(button));
    if (type == EMSCRIPTEN_EVENT_MOUSEUP && button >= 0)
        gQueue.push_back(InputEvent::Release(button));
    // Returning true cancels the browser's default action. Presses and releases are consumed,
    // while plain moves are left to the page.
    return type != EMSCRIPTEN_EVENT_MOUSEMOVE;
}

// The first finger down plays the primary pointer until it lifts.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that did not change in this event; they are skipped.
        if (!t.isChanged) continue;
        // With finger 5 as the pointer, a second finger matches neither branch and is ignored.
        // After finger 5 lifts, the second still does nothing: a new touchstart is needed to claim
        // the pointer.
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && gTouch < 0) {
            gTouch = t.identifier;
            gQueue.push_back(MoveTo(t.targetX, t.targetY));
            gQueue.push_back(InputEvent::Press(0));
        } else if (t.identifier == gTouch) {
            // Also runs for the lifting touch, so the release lands at the finger's last position.
            gQueue.push_back(MoveTo(t.targetX, t.targetY));
            if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
                gQueue.push_back(InputEvent::Release(0));
                gTouch = -1;
            }
        }
    }
    return EM_TRUE;  // no mouse events made up from the touch
}

// Maps the browser's key name to a KeyCode. A one-byte name is the character itself, and longer
// names are looked up in the table.
KeyCode KeyFromName(const char* key) {
    const std::size_t length = std::strlen(key);
    if (length == 1) {
        char c = key[0];
        // Shift or Caps Lock turns "a" into "A". Folding the case keeps one KeyCode for the key,
        // so its down and up events match even if Shift is let go in between.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        const auto code = static_cast<KeyCode>(static_cast<unsigned char>(c));
        // A character whose code KeyName calls "none" yields None instead of a KeyCode outside the
        // known ones.
        return KeyName(code) == "none" ? KeyCode::None : code;
    }
    struct Named {
        const char* name;
        KeyCode code;
    };
    static const Named kNamed[] = {
        {"Backspace", KeyCode::Backspace},
        {"Tab", KeyCode::Tab},
        {"Enter", KeyCode::Return},
        {"Escape", KeyCode::Escape},
        {"Delete", KeyCode::Delete},
        {"ArrowUp", KeyCode::UpArrow},
        {"ArrowDown", KeyCode::DownArrow},
        {"ArrowLeft", KeyCode::LeftArrow},
        {"ArrowRight", KeyCode::RightArrow},
        {"Insert", KeyCode::Insert},
        {"Home", KeyCode::Home},
        {"End", KeyCode::End},
        {"PageUp", KeyCode::PageUp},
        {"PageDown", KeyCode::PageDown},
        {"F1", KeyCode::F1},
        {"F2", KeyCode::F2},
        {"F3", KeyCode::F3},
        {"F4", KeyCode::F4},
        {"F5", KeyCode::F5},
        {"F6", KeyCode::F6},
        {"F7", KeyCode::F7},
        {"F8", KeyCode::F8},
        {"F9", KeyCode::F9},
        {"F10", KeyCode::F10},
        {"F11", KeyCode::F11},
        {"F12", KeyCode::F12},
        {"CapsLock", KeyCode::CapsLock},
        {"PrintScreen", KeyCode::Print},
        {"Pause", KeyCode::Pause},
        {"ContextMenu", KeyCode::Menu},
    };
    for (const Named& n : kNamed)
        if (std::strcmp(n.name, key) == 0) return n.code;
    // Letters such as "é" end here too, as they take two bytes in UTF-8; OnKey still queues them
    // as typed text.
    return KeyCode::None;
}

// Both keys of a modifier pair report the same name, so the location tells them apart. Any
// location other than right counts as left.
KeyCode KeyFromEvent(const EmscriptenKeyboardEvent* e) {
    const bool right = e->location == DOM_KEY_LOCATION_RIGHT;
    if (std::strcmp(e->key, "Shift") == 0) return right ? KeyCode::RightShift : KeyCode::LeftShift;
    if (std::strcmp(e->key, "Control") == 0)
        return right ? KeyCode::RightControl : KeyCode::LeftControl;
    if (std::strcmp(e->key, "Alt") == 0) return right ? KeyCode::RightAlt : KeyCode::LeftAlt;
    if (std::strcmp(e->key, "Meta") == 0)
        return right ? KeyCode::RightCommand : KeyCode::LeftCommand;
    if (std::strcmp(e->key, "AltGraph") == 0) return KeyCode::AltGr;
    return KeyFromName(e->key);
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    // Auto-repeat is dropped, so a held key queues one KeyDown and its text once.
    if (e->repeat) return EM_FALSE;
    const KeyCode key = KeyFromEvent(e);
    if (key != KeyCode::None)
        gQueue.push_back(type == EMSCRIPTEN_EVENT_KEYDOWN ? InputEvent::KeyDown(key)
                                                          : InputEvent::KeyUp(key));
    // Printable keys are typed text too, unless a shortcut modifier is held.
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && std::strlen(e->key) >= 1 && !e->ctrlKey &&
        !e->metaKey && (static_cast<unsigned char>(e->key[0]) >= 0x80 || std::strlen(e->key) == 1))
        gQueue.push_back(InputEvent::Typed(e->key));
    // Tab and the arrows would move the page's focus or scroll it.
    return key == KeyCode::Tab || key == KeyCode::Space || key == KeyCode::UpArrow ||
           key == KeyCode::DownArrow;
}

// Losing focus releases all three buttons, whether or not they were down. Gaining it queues
// nothing.
EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void*) {
    if (type == EMSCRIPTEN_EVENT_BLUR) {
        // A button let go outside the page would otherwise stay down for good.
        for (int button = 0; button < 3; ++button) gQueue.push_back(InputEvent::Release(button));
        // Forgets the finger as well: its later moves no longer match, and the next touchstart can
        // claim the pointer.
        gTouch = -1;
    }
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    gHidden = e->hidden != 0;
    return EM_FALSE;
}

void Listen() {
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    // Heard on the whole document, so a drag that ends off the canvas still queues its release.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
    emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
    // Keys are taken from the window, so the canvas needs no keyboard focus.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnFocus);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, OnVisibility);
    // The change event fires only on later changes, so a page that starts out hidden must be asked
    // for its state here.
    EmscriptenVisibilityChangeEvent state{};
    if (emscripten_get_visibility_status(&state) == EMSCRIPTEN_RESULT_SUCCESS)
        gHidden = state.hidden != 0;
}

}  // namespace

namespace web {

// Appends to out and keeps what the caller already had in it. Clearing the queue ensures that each
// event is delivered once.
void TakeInput(std::vector<InputEvent>& out) {
    out.insert(out.end(), gQueue.begin(), gQueue.end());
    gQueue.clear();
}

void SyncCanvasSize() {
    double w = 0, h = 0;
    // A canvas with no layout yet, or collapsed below one pixel, keeps its former pixel size.
    if (emscripten_get_element_css_size(kCanvas, &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w < 1 ||
        h < 1)
        return;
    int pw = 0, ph = 0;
    emscripten_get_canvas_element_size(kCanvas, &pw, &ph);
    // Setting the size clears the canvas even when the numbers are the same, so it is done only on
    // a real change. Fractions are cut: a width of 800.6 gives 800.
    if (pw != static_cast<int>(w) || ph != static_cast<int>(h))
        emscripten_set_canvas_element_size(kCanvas, static_cast<int>(w), static_cast<int>(h));
}

bool PageHidden() {
    return gHidden;
}

bool OpenWindow(const std::string& url) {
    // JavaScript: a C++ formatter breaks its operators and regular expressions apart.
    // clang-format off
    return EM_ASM_INT({
        const address = UTF8ToString($0);
        if (!/^https?:/i.test(address)) return 0;
        return window.open(address, "_blank", "noopener") ? 1 : 0;
    }, url.c_str()) != 0;
    // clang-format on
}

}  // namespace web

Window* Window::Current() {
    return gCurrent;
}

// The browser lets a page read the clipboard only with the player's permission, so the game
// reads back what it wrote; writing also goes to the system's clipboard through the page.
void Window::SetClipboardText(const std::string& text) {
    Clipboard() = text;
    HostPage::CopyToClipboard(text);
}
std::string Window::GetClipboardText() {
    return Clipboard();
}

// The order matters: the canvas gets its size before the context is created, and the GL strings
// are read once that context is current. gCurrent is set after the last check that can throw
// DisplayError, so a failed attempt does not block another.
Window::Window(const WindowOptions& options) : vsync_(options.vsync) {
    if (gCurrent) throw DisplayError("a window is already open");
    web::SyncCanvasSize();
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_TRUE;
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_TRUE;  // screenshots and the page's test read it back
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(kCanvas, &attributes);
    // Valid handles are positive; zero or a negative value means that creation failed.
    if (context <= 0) throw DisplayError("this browser offers no WebGL 2 on the page's canvas");
    emscripten_webgl_make_context_current(context);
    // The handle is a number, carried in a pointer-sized field and cast back in the destructor.
    context_ = reinterpret_cast<void*>(context);
    glVersion_ = GLString(GL_VERSION);
    glRenderer_ = GLString(GL_RENDERER);
    glVendor_ = GLString(GL_VENDOR);
    Log::Info("WebGL: {} ({}, {})", glVersion_, glRenderer_, glVendor_);
    gl::SetContextAlive(true);
    gCurrent = this;
    Listen();
}

Window::~Window() {
    // The flag is cleared while the context still exists, the reverse of the constructor's order.
    gl::SetContextAlive(false);
    if (gCurrent == this) gCurrent = nullptr;
    emscripten_webgl_destroy_context(reinterpret_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

// Takes no SDL events: input arrives through the html5 callbacks and web::TakeInput.
bool Window::HandleEvent(const SDL_Event&) {
    return false;
}

// The browser shows the frame when the main loop's callback returns.
void Window::SwapBuffers() {}

// Size on the page in CSS pixels, cut to whole numbers just as SyncCanvasSize does, so it equals
// DrawableSize once the two are in step.
glm::ivec2 Window::Size() const {
    double w = 0, h = 0;
    emscripten_get_element_css_size(kCanvas, &w, &h);
    return {static_cast<int>(w), static_cast<int>(h)};
}

// Size of the canvas's own pixel buffer, which is what GL draws into.
glm::ivec2 Window::DrawableSize() const {
    int w = 0, h = 0;
    emscripten_get_canvas_element_size(kCanvas, &w, &h);
    return {w, h};
}

glm::ivec2 Window::DisplayResolution() const {
    const int w = EM_ASM_INT({ return screen.width; });
    const int h = EM_ASM_INT({ return screen.height; });
    return {w, h};
}

float Window::Dpi() const {
    // CSS counts 96 pixels to the inch, so a device pixel ratio of 2 gives 192.
    return static_cast<float>(96.0 * emscripten_get_device_pixel_ratio());
}

bool Window::FullScreen() const {
    EmscriptenFullscreenChangeEvent state{};
    return emscripten_get_fullscreen_status(&state) == EMSCRIPTEN_RESULT_SUCCESS &&
           state.isFullscreen;
}

// The page keeps the canvas's size; full screen is asked of the browser, which grants it only
// during a player's click or key press.
void Window::SetResolution(int, int, bool fullScreen) {
    if (fullScreen) {
        // EM_TRUE lets Emscripten hold the request until the next input event handler when it
        // cannot be made right away.
        emscripten_request_fullscreen(kCanvas, EM_TRUE);
    } else {
        emscripten_exit_fullscreen();
    }
}

// The browser paces frames to the display; there is no other setting.
void Window::SetVSync(bool on) {
    vsync_ = on;
}

void Window::SetCursorVisible(bool visible) {
    EM_ASM({ document.getElementById("canvas").style.cursor = $0 ? "auto" : "none"; }, visible);
}

void Window::SetCursorLocked(bool locked) {
    if (locked) {
        // Deferred in the same way as the full screen request, since pointer lock may also need a
        // player's action.
        emscripten_request_pointerlock(kCanvas, EM_TRUE);
    } else {
        emscripten_exit_pointerlock();
    }
}

}  // namespace tv
