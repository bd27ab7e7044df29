#pragma once

#include <string>

namespace tabbyvale {
// One input device as a player sees it: polled once a frame, then asked for named actions.
// A game on the framework supplies the concrete getters.
class InputGetter {
public:
    virtual ~InputGetter() = default;

    // Polls the device; called once per frame.
    virtual void UpdateInput() = 0;
    // How strongly the action is pressed now; 0 when idle.
    virtual float GetAction(const std::string& anAction) const = 0;
    // Forgets every held state.
    virtual void Reset() = 0;
};
}  // namespace tabbyvale
