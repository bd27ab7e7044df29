/*
 * Turns SDL's keyboard, text, mouse and touch events into the engine's input events. Translate
 * picks a branch by event type; keys go through KeyFromSdl, and pointer positions through MoveTo,
 * which flips them to count from the bottom. A single finger plays the part of the primary button
 * and is remembered between calls, so events have to be passed in the order SDL delivers them.
 * Mouse events that SDL makes up from touches are dropped, or one tap would count twice.
 */
#include "platform/input/SdlInputTranslator.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <glm/vec2.hpp>

namespace tv {

namespace {

// SDL numbers the middle button 2 and the right one 3, while here right is 1 and middle 2, so the
// value cannot just be shifted. Other buttons give -1, which Translate drops.
int ButtonIndex(uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

// Gives (0, 0) when SDL knows no window by this id. Callers must expect that: MoveTo then skips
// the flip, and the touch branch tries another window.
glm::ivec2 WindowSize(uint32_t windowId) {
    glm::ivec2 size(0);
    if (SDL_Window* window = SDL_GetWindowFromID(windowId))
        SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

// Pixel rows count up from the bottom: the top row of a window 720 high is 719.
InputEvent MoveTo(float x, float yFromTop, int windowHeight) {
    // Without a height there is nothing to flip against, so y goes through still counted from the
    // top.
    if (windowHeight <= 0) return InputEvent::Move(x, yFromTop);
    return InputEvent::Move(x, static_cast<float>(windowHeight - 1) - yFromTop);
}

}  // namespace

// Small codes are cast directly and all others looked up one by one. A key without a counterpart
// gives None, for which Translate produces no event.
KeyCode SdlInputTranslator::KeyFromSdl(int32_t sdlKey) {
    // Printable keys share their character codes with KeyCode; upper case never comes from SDL.
    if (sdlKey > 0 && sdlKey < 128) {
        // The cast may give a value that is no listed key, so the name table decides: 97 is the
        // letter a and passes, while code 1 has no name and becomes None.
        const auto key = static_cast<KeyCode>(sdlKey);
        return KeyName(key) == "none" ? KeyCode::None : key;
    }
    // SDL builds the codes of keys without a character from the scancode with a high bit set, far
    // above the character range, so they need a table of their own.
    switch (sdlKey) {
        case SDLK_KP_0:
            return KeyCode::Keypad0;
        case SDLK_KP_1:
            return KeyCode::Keypad1;
        case SDLK_KP_2:
            return KeyCode::Keypad2;
        case SDLK_KP_3:
            return KeyCode::Keypad3;
        case SDLK_KP_4:
            return KeyCode::Keypad4;
        case SDLK_KP_5:
            return KeyCode::Keypad5;
        case SDLK_KP_6:
            return KeyCode::Keypad6;
        case SDLK_KP_7:
            return KeyCode::Keypad7;
        case SDLK_KP_8:
            return KeyCode::Keypad8;
        case SDLK_KP_9:
            return KeyCode::Keypad9;
        case SDLK_KP_PERIOD:
            return KeyCode::KeypadPeriod;
        case SDLK_KP_DIVIDE:
            return KeyCode::KeypadDivide;
        case SDLK_KP_MULTIPLY:
            return KeyCode::KeypadMultiply;
        case SDLK_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDLK_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_KP_EQUALS:
            return KeyCode::KeypadEquals;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_F2:
            return KeyCode::F2;
        case SDLK_F3:
            return KeyCode::F3;
        case SDLK_F4:
            return KeyCode::F4;
        case SDLK_F5:
            return KeyCode::F5;
        case SDLK_F6:
            return KeyCode::F6;
        case SDLK_F7:
            return KeyCode::F7;
        case SDLK_F8:
            return KeyCode::F8;
        case SDLK_F9:
            return KeyCode::F9;
        case SDLK_F10:
            return KeyCode::F10;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_F12:
            return KeyCode::F12;
        case SDLK_F13:
            return KeyCode::F13;
        case SDLK_F14:
            return KeyCode::F14;
        case SDLK_F15:
            return KeyCode::F15;
        case SDLK_NUMLOCKCLEAR:
            return KeyCode::Numlock;
        case SDLK_CAPSLOCK:
            return KeyCode::CapsLock;
        case SDLK_SCROLLLOCK:
            return KeyCode::ScrollLock;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RGUI:
            return KeyCode::RightCommand;
        case SDLK_LGUI:
            return KeyCode::LeftCommand;
        case SDLK_MODE:
            return KeyCode::AltGr;
        case SDLK_HELP:
            return KeyCode::Help;
        case SDLK_PRINTSCREEN:
            return KeyCode::Print;
        case SDLK_SYSREQ:
            return KeyCode::SysReq;
        case SDLK_PAUSE:
            return KeyCode::Pause;
        case SDLK_MENU:
            return KeyCode::Menu;
        // Both SDL keys end up as Menu, so later code cannot tell them apart.
        case SDLK_APPLICATION:
            return KeyCode::Menu;
        case SDLK_CLEAR:
            return KeyCode::Clear;
        default:
            return KeyCode::None;
    }
}

// Returns true when the event is of a kind handled here, even if nothing was added to out; PollSdl
// then keeps it from the lifecycle code and the window. False means the event is left to them.
bool SdlInputTranslator::Translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat is swallowed, so a held key gives one KeyDown until it is let go.
            if (event.key.repeat) return true;
            const KeyCode key = KeyFromSdl(event.key.keysym.sym);
            if (key == KeyCode::None) return true;
            out.push_back(event.type == SDL_KEYDOWN ? InputEvent::KeyDown(key)
                                                    : InputEvent::KeyUp(key));
            return true;
        }
        case SDL_TEXTINPUT:
            out.push_back(InputEvent::Typed(event.text.text));
            return true;
        case SDL_MOUSEMOTION:
            // SDL marks the mouse events it derives from touches with this id. The finger branch
            // below already reports the same movement.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            out.push_back(MoveTo(static_cast<float>(event.motion.x),
                                 static_cast<float>(event.motion.y),
                                 WindowSize(event.motion.windowID).y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return true;
            const int button = ButtonIndex(event.button.button);
            if (button < 0) return true;
            // The move goes ahead of the button event, so the pointer is at the place of the click
            // even if no motion event came before it.
            out.push_back(MoveTo(static_cast<float>(event.button.x),
                                 static_cast<float>(event.button.y),
                                 WindowSize(event.button.windowID).y));
            out.push_back(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Press(button)
                                                            : InputEvent::Release(button));
            return true;
        }
        // Claimed without producing anything, so the window does not see wheel events either.
        case SDL_MOUSEWHEEL:
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const auto finger = static_cast<int64_t>(event.tfinger.fingerId);
            if (event.type == SDL_FINGERDOWN && fingerDown_) return true;  // a second finger
            // Only the finger that started the touch may move or release the pointer. Once it
            // lifts, another finger still on the screen does not take over; the next
            // SDL_FINGERDOWN starts a new touch.
            if (event.type != SDL_FINGERDOWN && (!fingerDown_ || finger != finger_)) return true;
            // Finger positions are fractions of the window.
            glm::ivec2 size = WindowSize(event.tfinger.windowID);
            // If the event names no known window, the window with mouse focus supplies the size.
            // If that fails too, the clamps below turn the position into 0.
            if (size.x <= 0 || size.y <= 0) {
                SDL_Window* focus = SDL_GetMouseFocus();
                if (focus) SDL_GetWindowSize(focus, &size.x, &size.y);
            }
            // At a width of 1280, 0.5 gives pixel 640, and 1.0 gives 1280, which is clamped to the
            // last pixel, 1279. The inner max keeps the upper bound from falling below the lower
            // one, which std::clamp does not allow.
            const float x = std::clamp(std::floor(event.tfinger.x * static_cast<float>(size.x)),
                                       0.0f, static_cast<float>(std::max(size.x - 1, 0)));
            const float y = std::clamp(std::floor(event.tfinger.y * static_cast<float>(size.y)),
                                       0.0f, static_cast<float>(std::max(size.y - 1, 0)));
            // The y value still counts from the top here. At a height of 720, 0.25 gives row 180,
            // and MoveTo makes it 719 - 180 = 539.
            out.push_back(MoveTo(x, y, size.y));
            if (event.type == SDL_FINGERDOWN) {
                fingerDown_ = true;
                finger_ = finger;
                out.push_back(InputEvent::Press(0));
            } else if (event.type == SDL_FINGERUP) {
                // Cleared so that the next finger to touch down is accepted as the pointer.
                fingerDown_ = false;
                out.push_back(InputEvent::Release(0));
            }
            return true;
        }
        default:
            return false;
    }
}

}  // namespace tv
