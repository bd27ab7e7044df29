/*
 * Tests the text format for recorded input: reading it, reporting errors and writing it. Parse
 * turns each command line into one or more scripted events that carry a timing, the input event
 * and the source line. FormatLine goes the other way, and its output must parse back to equal
 * events. Bad text and unreadable files both end in a ReplayError whose message tells where the
 * problem lies.
 */
#include "platform/input/ReplayScript.h"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/ReplayError.h"

namespace tv {
namespace {

using E = InputEvent;
using Timing = ScriptedEvent::Timing;

TEST(ReplayScriptTest, ReadsEveryCommand) {
    const auto script = ReplayScript::Parse(
        "# a tour of the commands\n"
        "\n"
        "0 move 320 240.5\n"
        "  2 press\r\n"
        "2 release 1\n"
        "3 keydown left shift\n"
        "3 keyup   TAB  \n"
        "4 text \"hi \\\"cat\\\"\\n\\x01\"\n"
        "1.25s click 10 -5 2\n",
        "tour.txt");
    const std::vector<std::tuple<Timing, long, double, InputEvent, int>> expected = {
        {Timing::Frame, 0, 0.0, E::Move(320, 240.5f), 3},
        {Timing::Frame, 2, 0.0, E::Press(0), 4},
        {Timing::Frame, 2, 0.0, E::Release(1), 5},
        {Timing::Frame, 3, 0.0, E::KeyDown(KeyCode::LeftShift), 6},
        {Timing::Frame, 3, 0.0, E::KeyUp(KeyCode::Tab), 7},
        {Timing::Frame, 4, 0.0, E::Typed("hi \"cat\"\n\x01"), 8},
        {Timing::Seconds, 0, 1.25, E::Move(10, -5), 9},
        {Timing::Seconds, 0, 1.25, E::Press(2), 9},
        {Timing::FrameAfterPrevious, 0, 1.25, E::Release(2), 9},
    };
    ASSERT_EQ(script.events().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        const ScriptedEvent& e = script.events()[i];
        const auto& [timing, frame, seconds, event, line] = expected[i];
        EXPECT_EQ(e.timing, timing);
        // A frame or a time is compared just where the timing uses it; the other number in the
        // table is a filler.
        if (timing == Timing::Frame) {
            EXPECT_EQ(e.frame, frame);
        }
        if (timing == Timing::Seconds) {
            EXPECT_DOUBLE_EQ(e.seconds, seconds);
        }
        EXPECT_EQ(e.event, event);
        EXPECT_EQ(e.line, line);
    }
}

TEST(ReplayScriptTest, MalformedLinesNameFileLineAndExpectation) {
    struct Case {
        std::string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"soon press",
         "bad.txt:1: expected a frame number such as 12 or a time such as 1.5s, got 'soon'"},
        {"-3 press", "bad.txt:1: expected a frame number"},
        {"xs press", "bad.txt:1: expected a frame number"},
        {"# ok\n5",
         "bad.txt:2: expected one of move, press, release, click, keydown, keyup, text, got the "
         "end of the line"},
        {"5 jump",
         "bad.txt:1: expected one of move, press, release, click, keydown, keyup, text, got "
         "'jump'"},
        {"5 move 10", "bad.txt:1: expected a y coordinate after 'move', got the end of the line"},
        {"5 move ten 10", "bad.txt:1: expected an x coordinate after 'move', got 'ten'"},
        {"5 move 1 2 3", "bad.txt:1: expected nothing more after 'move x y', got '3'"},
        {"5 press 4", "bad.txt:1: expected a pointer button 0, 1 or 2, got '4'"},
        {"5 click 1 2 0 0", "bad.txt:1: expected nothing more after 'click x y button', got '0'"},
        {"5 keydown", "bad.txt:1: expected a key name after 'keydown', got the end of the line"},
        {"5 keyup hyperspace",
         "bad.txt:1: expected a key name such as a, return or left shift, got 'hyperspace'"},
        {"5 text hello", "bad.txt:1: expected a quoted text such as \"hello\\n\", got 'hello'"},
        {"5 text \"open", "bad.txt:1: expected a closing '\"' before the end of the line"},
        {"5 text \"a\\q\"", "bad.txt:1: unknown escape '\\q'"},
        {"5 text \"\\x4\"", "bad.txt:1: expected two hexadecimal digits after '\\x'"},
        {"5 text \"a\" b", "bad.txt:1: expected nothing more after the quoted text, got 'b'"},
        {"7 press\n\n3 release",
         "bad.txt:3: expected a frame number of at least 7 (the frame of line 1), got 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            ReplayScript::Parse(c.text, "bad.txt");
            ADD_FAILURE() << "no error";
        } catch (const ReplayError& error) {
            // rfind with position 0 can match only at the start, so this is a prefix test.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
}

TEST(ReplayScriptTest, RecordedLinesReadBackToTheSameEvents) {
    // The coordinates must come back exactly equal, so they have to be written with enough digits.
    // The texts cover quotes, backslashes, control characters, a non-ASCII letter and the empty
    // string. Hash must read back as a key even though '#' opens a comment line.
    const std::vector<InputEvent> events = {
        E::Move(0.1f, 719),
        E::Move(-3.75f, 1e-3f),
        E::Press(0),
        E::Release(2),
        E::KeyDown(KeyCode::SysReq),
        E::KeyUp(KeyCode::Keypad7),
        E::KeyDown(KeyCode::Hash),
        E::Typed("quote \" back \\ tab \t cr \r nl \n bell \x07 é"),
        E::Typed(""),
    };
    std::string text;
    // The index serves as the frame number, which keeps the frames in the rising order that Parse
    // demands.
    for (std::size_t i = 0; i < events.size(); ++i)
        text += ReplayScript::FormatLine(static_cast<long>(i), events[i]) + "\n";
    const auto script = ReplayScript::Parse(text, "recorded.txt");
    ASSERT_EQ(script.events().size(), events.size()) << text;
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(script.events()[i].event, events[i]) << ReplayScript::FormatLine(0, events[i]);
        EXPECT_EQ(script.events()[i].frame, static_cast<long>(i));
    }
}

TEST(ReplayScriptTest, MissingFileIsAnError) {
    const auto path = std::filesystem::path(TV_BUILD_DIR) / "no-such-replay.txt";
    try {
        ReplayScript::Load(path);
        ADD_FAILURE() << "no error";
    } catch (const ReplayError& error) {
        // Searches within the message because the directory stands in front of the file name.
        EXPECT_NE(std::string(error.what()).find("no-such-replay.txt: cannot open"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace tv
