#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputEvent.h"

namespace tv {

// Timed input events read from text, one per line:
//
//   # a comment; blank lines are ignored
//   12 move 320 240          at frame 12 the pointer moves to (320, 240), origin bottom left
//   12 press                 primary button down (or "press 1" for the secondary button)
//   14 release
//   20 keydown left shift    key names as KeyFromName knows them
//   21 keyup left shift
//   30 text "hi\n"           typed characters; \n \r \t \\ \" escapes
//   1.5s click 100 200       at 1.5 s: move and press; release on the frame after
//
// Frame numbers are the engine's frame count (the first frame is 1; 0 also means the first);
// times ("1.5s") are seconds of unscaled time since the start. Events are applied in file order,
// each on the first frame its time has come; frame numbers may not go backwards.
struct ScriptedEvent {
    enum class Timing { Frame, Seconds, FrameAfterPrevious };

    Timing timing = Timing::Frame;
    long frame = 0;
    double seconds = 0.0;
    InputEvent event;
    int line = 0;
};

class ReplayScript {
public:
    // Throws ReplayError "<file>:<line>: expected ..., got ..." on the first malformed line.
    static ReplayScript Parse(std::string_view text, std::string_view fileName);
    static ReplayScript Load(const std::filesystem::path& path);

    // The line the recorder writes for one event; Parse reads it back to the same event.
    static std::string FormatLine(long frame, const InputEvent& event);

    const std::vector<ScriptedEvent>& events() const { return events_; }

private:
    std::vector<ScriptedEvent> events_;
};

}  // namespace tv
