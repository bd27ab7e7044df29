// The input system of the browser build: the page's events (gathered by the window's html5
// callbacks) instead of SDL's queue; replays and recordings work as on the desktop.

#include "platform/input/InputSystem.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/web/WebPage.h"

namespace tv {

InputSystem::InputSystem(const Options& options) {
    if (!options.replayFile.empty()) script_.emplace(ReplayScript::Load(options.replayFile));
    if (!options.recordFile.empty())
        recorder_ = std::make_unique<InputRecorder>(options.recordFile);
}

InputSystem::~InputSystem() = default;

void InputSystem::PollSdl(std::vector<InputEvent>& out) {
    web::SyncCanvasSize();
    web::TakeInput(out);
}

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
