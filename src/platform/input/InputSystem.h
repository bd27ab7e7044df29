#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/SdlInputTranslator.h"

union SDL_Event;

namespace tv {

class Window;

// Fills the input state at the start of every frame. SDL's queue is drained whenever SDL is up:
// window events go to the window, input events to the state. With a replay, the player's own
// input is ignored and the script's events are played instead; with a record file, every event
// that reached the state is written to it. Focus, minimising and the phones' background and
// foreground events reach the application and the components from here too.
class InputSystem : public EngineSystem {
public:
    struct Options {
        std::filesystem::path replayFile;  // --replay
        std::filesystem::path recordFile;  // --record
    };

    // Reads the replay at once, so that a malformed one stops the run before the first frame:
    // throws ReplayError (the message names file, line and what was expected), or
    // std::runtime_error when the record file cannot be created.
    explicit InputSystem(const Options& options);
    ~InputSystem() override;

    std::string_view Name() const override { return "input"; }
    void OnFrameStart() override;
    void OnShutdown() override;

    // SDL asked the program to end (window closed, signal, a phone's system ending the app).
    bool quitRequested() const { return quitRequested_; }
    // Minimised, hidden, or (phones) sent to the background.
    bool applicationPaused() const { return windowHidden_ || inBackground_; }
    bool replaying() const { return script_.has_value(); }
    bool replayFinished() const { return !script_ || script_->finished(); }

    // The SDL-facing step of OnFrameStart: drains SDL's queue into `out`.
    void PollSdl(std::vector<InputEvent>& out);

private:
    void Apply(const std::vector<InputEvent>& events, long frame);
    // Focus changes go to the application; the window leaving the screen (or the phone app
    // the foreground) and coming back go to every component as a pause and a resume.
    void NoteLifecycle(const SDL_Event& event, const Window* window);

    std::optional<ScriptedInput> script_;
    std::unique_ptr<InputRecorder> recorder_;
    SdlInputTranslator translator_;
    bool quitRequested_ = false;
    bool windowHidden_ = false;
    bool inBackground_ = false;
};

}  // namespace tv
