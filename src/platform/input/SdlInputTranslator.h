#pragma once

#include <cstdint>
#include <vector>

#include "platform/input/InputEvent.h"

union SDL_Event;

namespace tv {

// Turns SDL's keyboard, mouse, text and touch events into the game's input events. The first
// finger down plays the primary pointer until it lifts; SDL's own mouse events made from touches
// are dropped so that a touch counts once.
class SdlInputTranslator {
public:
    // Appends the event's input events; returns false when it is not an input event at all.
    // The size of the event's window turns SDL's top-left origin into the game's bottom-left
    // one; pointer events without a window keep SDL's numbers.
    bool Translate(const SDL_Event& event, std::vector<InputEvent>& out);

    static KeyCode KeyFromSdl(int32_t sdlKey);

private:
    int64_t finger_ = -1;
    bool fingerDown_ = false;
};

}  // namespace tv
