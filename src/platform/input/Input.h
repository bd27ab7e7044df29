#pragma once

#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/input/InputState.h"
#include "platform/input/KeyCode.h"

namespace tv {

// What the game asks about the player's input this frame. The input system fills the state at
// the start of every frame, from SDL or from a replay.
class Input {
public:
    static bool GetKey(KeyCode key) { return state().GetKey(key); }
    static bool GetKeyDown(KeyCode key) { return state().GetKeyDown(key); }
    static bool GetKeyUp(KeyCode key) { return state().GetKeyUp(key); }
    // By name ("a", "return", "left shift", "sys req"); an unknown name throws
    // std::invalid_argument.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKey() { return state().anyKey(); }
    static bool anyKeyDown() { return state().anyKeyDown(); }
    // The characters typed this frame, Enter included as "\n".
    static const std::string& inputString() { return state().inputString(); }

    // 0 primary, 1 secondary, 2 middle. A touch is the primary button.
    static bool GetMouseButton(int button) { return state().GetMouseButton(button); }
    static bool GetMouseButtonDown(int button) { return state().GetMouseButtonDown(button); }
    static bool GetMouseButtonUp(int button) { return state().GetMouseButtonUp(button); }
    // Window pixels, origin at the bottom left; z is 0.
    static Vector3 mousePosition() { return Vector3(state().mousePosition(), 0.0f); }

    // "Horizontal" and "Vertical" (arrows and WASD) walk towards the keys at 3 units per second
    // and fall back at 3 per second; "Fire1" (left control, primary button) follows at once.
    static float GetAxis(std::string_view name) { return state().GetAxis(name); }
    static float GetAxisRaw(std::string_view name) { return state().GetAxisRaw(name); }
    static bool GetButton(std::string_view name) { return state().GetButton(name); }
    static bool GetButtonDown(std::string_view name) { return state().GetButtonDown(name); }
    static bool GetButtonUp(std::string_view name) { return state().GetButtonUp(name); }

    // The engine's side: the one state the queries above read.
    static InputState& state();
};

}  // namespace tv
