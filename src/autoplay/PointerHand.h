#pragma once

#include <deque>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/input/InputEvent.h"

namespace tabbyvale {
// The bot's hand on the pointer. A click is played the way a person makes one: the pointer moves
// there, rests a few frames (so the interface sees the hover and the room sees what lies under
// it), the button goes down, comes up in the next frame, and the hand waits one more frame so
// that the click's effect is visible before the next decision.
class PointerHand {
public:
    static constexpr int REST_FRAMES = 3;

    // Queues a click at a window point (pixels, origin bottom left), from the next frame taken.
    void Click(const tv::Vector2& aPoint);
    // Queues one frame of any events (an empty one waits a frame): drags, quick clicks, keys.
    void Frame(std::vector<tv::InputEvent> someEvents) { pFrames.push_back(std::move(someEvents)); }
    // The events of this frame, in order; call once per frame. Empty when idle.
    std::vector<tv::InputEvent> TakeFrame();
    bool busy() const { return !pFrames.empty(); }

private:
    std::deque<std::vector<tv::InputEvent>> pFrames;
};
}  // namespace tabbyvale
