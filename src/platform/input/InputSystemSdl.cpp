// The desktop side of the input system: SDL's queue, and the window and phone lifecycle events
// that come with it.
#include "platform/input/InputSystem.h"

#include <SDL.h>

#include "platform/app/Application.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/Window.h"

namespace tv {

// Drains SDL's queue in order, appending to out without clearing it. Each event goes to the
// translator first. One that the translator claims goes no further, and the rest pass on to
// NoteLifecycle and then the window, if there is one.
void InputSystem::PollSdl(std::vector<InputEvent>& out) {
    // Without SDL's event subsystem there is no queue to read, so out stays as it was.
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    Window* window = Window::Current();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The phones' system ending the app counts as a quit too.
        if (event.type == SDL_QUIT || event.type == SDL_APP_TERMINATING) quitRequested_ = true;
        if (translator_.Translate(event, out)) continue;
        // A pointer button let go outside the window would otherwise stay down for good.
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // The held state starts from Input and is then replayed over the events already in
            // out, so a press from this same poll counts too. With button 0 up in Input and
            // Press(0) in out, held ends true and a release is added; with Press(0), Release(0)
            // nothing is added.
            for (int button = 0; button < 3; ++button) {
                bool held = Input::state().GetMouseButton(button);
                for (const InputEvent& e : out) {
                    if (e.button != button) continue;
                    if (e.type == InputEvent::Type::PointerPress) held = true;
                    if (e.type == InputEvent::Type::PointerRelease) held = false;
                }
                // The push waits until the loop over out has ended, because growing the vector
                // would invalidate that loop's iterators.
                if (held) out.push_back(InputEvent::Release(button));
            }
        }
        NoteLifecycle(event, window);
        if (window) window->HandleEvent(event);
    }
}

// Works on copies of the two flags and stores them at the end, so that one comparison decides
// whether the pause state has changed.
void InputSystem::NoteLifecycle(const SDL_Event& event, const Window* window) {
    bool hidden = windowHidden_;
    bool background = inBackground_;
    switch (event.type) {
        case SDL_WINDOWEVENT:
            // Events of other windows must not touch focus or pause. With no current window the
            // check is skipped.
            if (window && event.window.windowID != SDL_GetWindowID(window->Handle())) return;
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Application::SetFocused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Application::SetFocused(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    hidden = true;
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    hidden = false;
                    break;
                default:
                    break;
            }
            break;
        // The phones' lifecycle: SDL reports the application leaving and regaining the screen.
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            background = true;
            Application::SetFocused(false);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
            background = false;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            background = false;
            Application::SetFocused(true);
            break;
        default:
            return;
    }
    // Either flag alone means paused, and only a change of the combination is sent on. A minimized
    // window that then goes to the background sends one pause, and coming to the foreground still
    // minimized sends no resume.
    const bool wasPaused = windowHidden_ || inBackground_;
    windowHidden_ = hidden;
    inBackground_ = background;
    const bool paused = windowHidden_ || inBackground_;
    if (paused != wasPaused) World::Get().SendApplicationPause(paused);
}

}  // namespace tv
