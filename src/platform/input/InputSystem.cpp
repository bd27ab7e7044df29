/*
 * Runs the per-frame input step on the shared InputState: clear the last frame's changes, apply
 * this frame's events, then advance the axes, which need the keys up to date. Live and replayed
 * events pass through the same Apply, so the recorder writes them in the order the state received
 * them.
 */
#include "platform/input/InputSystem.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace tv {

InputSystem::InputSystem(const Options& options) {
    // Loaded before the record file is opened, so a malformed replay throws without truncating an
    // earlier recording.
    if (!options.replayFile.empty()) script_.emplace(ReplayScript::Load(options.replayFile));
    if (!options.recordFile.empty())
        recorder_ = std::make_unique<InputRecorder>(options.recordFile);
}

InputSystem::~InputSystem() = default;

void InputSystem::Apply(const std::vector<InputEvent>& events, long frame) {
    for (const InputEvent& event : events) {
        Input::state().Apply(event);
        if (recorder_) recorder_->Record(frame, event);
    }
}

void InputSystem::OnFrameStart() {
    InputState& state = Input::state();
    state.BeginFrame();
    const long frame = Time::frameCount();

    std::vector<InputEvent> live;
    PollSdl(live);
    // During a replay the player's own input is ignored, so the run repeats exactly.
    if (script_) {
        Apply(script_->TakeDue(frame, Time::unscaledTimeAsDouble()), frame);
    } else {
        Apply(live, frame);
    }
    if (recorder_) recorder_->Flush();
    state.UpdateAxes(Time::unscaledDeltaTime());
}

void InputSystem::OnShutdown() {
    if (recorder_) recorder_->Flush();
}

}  // namespace tv
