/*
 * Plays input back from a queue of per-frame event lists: clicks are appended at the back and one
 * list is taken from the front per call.
 */
#include "autoplay/PointerHand.h"

namespace tabbyvale {
void PointerHand::Click(const tv::Vector2& aPoint) {
    pFrames.push_back({tv::InputEvent::Move(aPoint.x, aPoint.y)});
    // The move's own frame is the first rest, so 3 rest frames add two empty ones.
    for (int i = 1; i < REST_FRAMES; ++i) pFrames.emplace_back();
    pFrames.push_back({tv::InputEvent::Press(0)});
    pFrames.push_back({tv::InputEvent::Release(0)});
    pFrames.emplace_back();
}

std::vector<tv::InputEvent> PointerHand::TakeFrame() {
    if (pFrames.empty()) return {};
    std::vector<tv::InputEvent> tEvents = std::move(pFrames.front());
    pFrames.pop_front();
    return tEvents;
}
}  // namespace tabbyvale
