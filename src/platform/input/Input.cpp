/*
 * Answers key queries made by name: the name becomes a KeyCode, which is then looked up in the one
 * shared InputState.
 */
#include "platform/input/Input.h"

#include <stdexcept>

namespace tv {

namespace {

KeyCode NamedKey(std::string_view name) {
    const auto key = KeyFromName(name);
    if (!key) throw std::invalid_argument("Input Key named: " + std::string(name) + " is unknown");
    return *key;
}

}  // namespace

// Built on first use, so it is ready whatever order other statics are initialised in.
InputState& Input::state() {
    static InputState state;
    return state;
}

bool Input::GetKey(std::string_view name) {
    return state().GetKey(NamedKey(name));
}

bool Input::GetKeyDown(std::string_view name) {
    return state().GetKeyDown(NamedKey(name));
}

bool Input::GetKeyUp(std::string_view name) {
    return state().GetKeyUp(NamedKey(name));
}

}  // namespace tv
