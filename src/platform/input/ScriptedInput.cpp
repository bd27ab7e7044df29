/*
 * Hands out a parsed script's events through a cursor that only moves forward, so each event is
 * given once, in the first call that finds it due.
 */
#include "platform/input/ScriptedInput.h"

namespace tv {

std::vector<InputEvent> ScriptedInput::TakeDue(long frame, double seconds) {
    std::vector<InputEvent> due;
    const auto& events = script_.events();
    while (next_ < events.size()) {
        const ScriptedEvent& next = events[next_];
        bool ready = false;
        switch (next.timing) {
            case ScriptedEvent::Timing::Frame:
                ready = next.frame <= frame;
                break;
            case ScriptedEvent::Timing::Seconds:
                // A little slack so that 0.1 s steps reach "0.3s" on the third frame.
                ready = next.seconds <= seconds + 1e-6;
                break;
            case ScriptedEvent::Timing::FrameAfterPrevious:
                // Each event taken stores its frame, so after a press taken at frame 20 this fails
                // for the rest of that call and holds from frame 21.
                ready = frame > lastTakenFrame_;
                break;
        }
        if (!ready) break;
        due.push_back(next.event);
        lastTakenFrame_ = frame;
        ++next_;
    }
    return due;
}

}  // namespace tv
