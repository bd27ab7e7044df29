/*
 * Translates a WindowChange into SDL events and puts them in SDL's own queue. Background and
 * Foreground become a pair of application events; the other changes become one window event that
 * carries the ID of the window whose GL context is current. The result is true only if each push
 * was accepted.
 */
#include "platform/render/WindowEvents.h"

#include <SDL.h>

#include "platform/render/Window.h"

namespace tv {

bool PushWindowEvent(WindowChange aChange) {
    if (!Window::Current() || SDL_WasInit(SDL_INIT_EVENTS) == 0) return false;
    // SDL tracks the current GL window per thread, so this is null on a thread without a current
    // context.
    SDL_Window* const tWindow = SDL_GL_GetCurrentWindow();
    if (!tWindow) return false;
    if (aChange == WindowChange::Background || aChange == WindowChange::Foreground) {
        // The phone's system announces the change and then reports it done.
        const bool tAway = aChange == WindowChange::Background;
        for (const Uint32 tType :
             {tAway ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_WILLENTERFOREGROUND,
              tAway ? SDL_APP_DIDENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND}) {
            SDL_Event tEvent{};
            tEvent.type = tType;
            tEvent.common.timestamp = SDL_GetTicks();
            // SDL_PushEvent returns 0 when an event filter drops the event and a negative number
            // on failure; both end the pair here.
            if (SDL_PushEvent(&tEvent) != 1) return false;
        }
        return true;
    }
    SDL_Event tEvent{};
    tEvent.type = SDL_WINDOWEVENT;
    // Window::HandleEvent ignores window events whose ID is not its own.
    tEvent.window.windowID = SDL_GetWindowID(tWindow);
    tEvent.window.timestamp = SDL_GetTicks();
    switch (aChange) {
        case WindowChange::FocusLost:
            tEvent.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            break;
        case WindowChange::FocusGained:
            tEvent.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
            break;
        case WindowChange::Minimized:
            tEvent.window.event = SDL_WINDOWEVENT_MINIMIZED;
            break;
        case WindowChange::Restored:
            tEvent.window.event = SDL_WINDOWEVENT_RESTORED;
            break;
        case WindowChange::Hidden:
            tEvent.window.event = SDL_WINDOWEVENT_HIDDEN;
            break;
        case WindowChange::Shown:
            tEvent.window.event = SDL_WINDOWEVENT_SHOWN;
            break;
        case WindowChange::Background:
        case WindowChange::Foreground:
            break;
    }
    return SDL_PushEvent(&tEvent) == 1;
}

}  // namespace tv
