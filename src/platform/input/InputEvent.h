#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "platform/input/KeyCode.h"

namespace tv {

// One thing the player did, already in the game's terms: pointer positions have their origin at
// the bottom left of the window. Both the SDL reader and the scripted source produce these, so
// a replay goes through exactly the code a live run does.
struct InputEvent {
    enum class Type { PointerMove, PointerPress, PointerRelease, KeyDown, KeyUp, Text };

    Type type = Type::PointerMove;
    glm::vec2 position{0.0f};  // PointerMove
    int button = 0;            // PointerPress, PointerRelease: 0 primary, 1 secondary, 2 middle
    KeyCode key = KeyCode::None;
    std::string text;

    static InputEvent Move(float x, float y) {
        return {Type::PointerMove, {x, y}, 0, KeyCode::None, {}};
    }
    static InputEvent Press(int button) {
        return {Type::PointerPress, {}, button, KeyCode::None, {}};
    }
    static InputEvent Release(int button) {
        return {Type::PointerRelease, {}, button, KeyCode::None, {}};
    }
    static InputEvent KeyDown(KeyCode key) { return {Type::KeyDown, {}, 0, key, {}}; }
    static InputEvent KeyUp(KeyCode key) { return {Type::KeyUp, {}, 0, key, {}}; }
    static InputEvent Typed(std::string text) {
        return {Type::Text, {}, 0, KeyCode::None, std::move(text)};
    }

    bool operator==(const InputEvent&) const = default;
};

}  // namespace tv
