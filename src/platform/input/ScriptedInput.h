#pragma once

#include <cstddef>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/input/ReplayScript.h"

namespace tv {

// Hands out a script's events frame by frame.
class ScriptedInput {
public:
    explicit ScriptedInput(ReplayScript script) : script_(std::move(script)) {}

    // The events due at this frame (engine frame count, seconds of unscaled time), in file order.
    // An event that is not due yet holds back the ones after it.
    std::vector<InputEvent> TakeDue(long frame, double seconds);
    bool finished() const { return next_ >= script_.events().size(); }

private:
    ReplayScript script_;
    std::size_t next_ = 0;
    long lastTakenFrame_ = -1;
};

}  // namespace tv
