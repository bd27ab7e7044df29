/*
 * Drives KeyInput frame by frame with made-up key events and checks taps, hold time, action edges,
 * axis values and Reset. The fixture's Frame method advances the clock, applies the events to the
 * shared input state, updates the axes and then calls the Update under test. Time moves in fixed
 * steps, so the limit between a tap and a hold can be tested to the exact frame. The fixture
 * replaces the input axes for the test and restores the defaults afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "input/KeyInput.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputAxis.h"

using namespace tabbyvale;

namespace {

using tv::InputEvent;
using tv::KeyCode;

// A power of two, so multiples such as 19 / 64 = 0.296875 are exact in a float and no rounding
// blurs the tap limit.
constexpr float kStep = 1.0f / 64.0f;

// Frames of 1/64 s through the engine's input state. The three axes follow their keys within
// the frame, so "held" means the key is down.
class KeyInputTest : public testing::Test {
protected:
    void SetUp() override {
        tv::Time::SetFixedStep(kStep);
        tv::Time::Reset();
        tv::Time::SetTimeScale(1.0f);
        // Rate of change of an axis per second. In one frame it could move 1000 / 64, about 15.6,
        // so it reaches its full value of 1 in the frame of the key press.
        constexpr float kInstant = 1000.0f;
        tv::Input::state().ReleaseAll();
        tv::Input::state().SetAxes({
            {"Horizontal",
             {KeyCode::RightArrow},
             {KeyCode::LeftArrow},
             kInstant,
             kInstant,
             true,
             -1,
             0.0f},
            {"Vertical",
             {KeyCode::UpArrow},
             {KeyCode::DownArrow},
             kInstant,
             kInstant,
             true,
             -1,
             0.0f},
            {"Fire1", {KeyCode::LeftControl}, {}, kInstant, kInstant, false, -1, 0.0f},
        });
    }
    void TearDown() override {
        // Input state and time scale are shared by the process; a key left down, the test axes or
        // a paused clock would carry over into later tests.
        tv::Input::state().ReleaseAll();
        tv::Input::state().SetAxes(tv::InputAxis::Defaults());
        tv::Time::SetTimeScale(1.0f);
    }

    // One frame as the engine runs it: time, input, then the owner's update.
    void Frame(const std::vector<InputEvent>& anEvents = {}) {
        // The order matters. The clock goes first because the later steps use this frame's delta;
        // BeginFrame drops the edges of the last frame before new events arrive; the axes must be
        // current when Update reads them. They use unscaled time, so they follow the keys even
        // when the game is paused.
        tv::Time::BeginFrame();
        tv::InputState& tState = tv::Input::state();
        tState.BeginFrame();
        for (const InputEvent& tEvent : anEvents) tState.Apply(tEvent);
        tState.UpdateAxes(tv::Time::unscaledDeltaTime());
        keys.Update();
    }

    KeyInput keys;
};

// One press: how many frames pass from key down to key up, and whether that still counts as a tap.
struct TapCase {
    int heldFrames;
    bool tapped;
};

// 19 frames (0.297 s) is the longest tap at this step, 20 (0.3125 s) already a hold.
const std::vector<TapCase> kTapCases = {
    {1, true}, {16, true}, {19, true}, {20, false}, {22, false}};

TEST_F(KeyInputTest, UpTapsEndOnReleaseWithinTheTapTime) {
    for (const TapCase& c : kTapCases) {
        SCOPED_TRACE(std::to_string(c.heldFrames) + " frames");
        Frame({InputEvent::KeyDown(KeyCode::UpArrow)});
        EXPECT_FALSE(keys.tappedUpKey);
        // Starts at 1 because the press was the first frame held. The release then falls exactly
        // heldFrames steps after the press.
        for (int i = 1; i < c.heldFrames; ++i) {
            Frame();
            EXPECT_FALSE(keys.tappedUpKey);
        }
        Frame({InputEvent::KeyUp(KeyCode::UpArrow)});
        EXPECT_EQ(keys.tappedUpKey, c.tapped);
        EXPECT_FALSE(keys.tappedDownKey);
        Frame();
        EXPECT_FALSE(keys.tappedUpKey);  // one frame only
    }
}

TEST_F(KeyInputTest, DownTapsAndHoldTime) {
    for (const TapCase& c : kTapCases) {
        SCOPED_TRACE(std::to_string(c.heldFrames) + " frames");
        Frame({InputEvent::KeyDown(KeyCode::DownArrow)});
        // The frame of the press adds nothing; counting starts with the next one, so after i more
        // frames the time is i steps.
        EXPECT_FLOAT_EQ(keys.downKeyDownTime, 0.0f);
        for (int i = 1; i < c.heldFrames; ++i) {
            Frame();
            EXPECT_FLOAT_EQ(keys.downKeyDownTime, i * kStep);
            EXPECT_FALSE(keys.tappedDownKey);
        }
        Frame({InputEvent::KeyUp(KeyCode::DownArrow)});
        EXPECT_EQ(keys.tappedDownKey, c.tapped);
        EXPECT_FALSE(keys.tappedUpKey);
        // The frame of release still counts.
        EXPECT_FLOAT_EQ(keys.downKeyDownTime, c.heldFrames * kStep);
        Frame();
        EXPECT_FALSE(keys.tappedDownKey);
        // The hold time outlives the release by no frame, so the next press in the loop starts
        // from zero.
        EXPECT_FLOAT_EQ(keys.downKeyDownTime, 0.0f);
    }
}

TEST_F(KeyInputTest, NothingCountsWhileTheGameIsPaused) {
    Frame({InputEvent::KeyDown(KeyCode::DownArrow)});
    tv::Time::SetTimeScale(0.0f);
    // At normal speed 40 frames would be 0.625 s, well past the tap limit. With the time scale at
    // zero, neither the hold time nor the tap window may advance.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_FLOAT_EQ(keys.downKeyDownTime, 0.0f);
    Frame({InputEvent::KeyUp(KeyCode::DownArrow)});
    EXPECT_TRUE(keys.tappedDownKey);  // 40 paused frames did not close the tap window
}

TEST_F(KeyInputTest, ActionEdgesAndAxisValues) {
    // One frame: the events fed in, then the state expected after Update. The fields down and up
    // are the edges of the action key.
    struct Step {
        std::vector<InputEvent> events;
        float action, leftRight;
        bool down, up;
    };
    // Idle, press, hold, release, idle. The axis values last through the hold, while the two edges
    // are true for a single frame, at the press and at the release.
    const std::vector<Step> steps = {
        {{}, 0.0f, 0.0f, false, false},
        {{InputEvent::KeyDown(KeyCode::LeftControl), InputEvent::KeyDown(KeyCode::LeftArrow)},
         1.0f,
         -1.0f,
         true,
         false},
        {{}, 1.0f, -1.0f, false, false},
        {{InputEvent::KeyUp(KeyCode::LeftControl), InputEvent::KeyUp(KeyCode::LeftArrow)},
         0.0f,
         0.0f,
         false,
         true},
        {{}, 0.0f, 0.0f, false, false},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        Frame(steps[i].events);
        EXPECT_FLOAT_EQ(keys.actionKey, steps[i].action);
        EXPECT_FLOAT_EQ(keys.leftRightKey, steps[i].leftRight);
        EXPECT_EQ(keys.actionKeyDown, steps[i].down);
        EXPECT_EQ(keys.actionKeyUp, steps[i].up);
    }
}

TEST_F(KeyInputTest, ResetClearsEveryKeyStateHeldOrTapped) {
    // Held down (hold time, axis, action) and a tap of each direction on the same frame.
    Frame({InputEvent::KeyDown(KeyCode::DownArrow), InputEvent::KeyDown(KeyCode::LeftControl),
           InputEvent::KeyDown(KeyCode::LeftArrow)});
    Frame();
    // Asserts, so that Reset is not credited with clearing state that was already clear.
    ASSERT_GT(keys.downKeyDownTime, 0.0f);
    ASSERT_NE(keys.leftRightKey, 0.0f);
    ASSERT_NE(keys.actionKey, 0.0f);
    // Set by hand, since real input would not give taps in both directions and both action edges
    // in one frame while the keys are held.
    keys.tappedUpKey = true;
    keys.tappedDownKey = true;
    keys.actionKeyUp = true;
    keys.actionKeyDown = true;

    keys.Reset();
    // The keys are still down in the input state; without another frame, these values show what
    // Reset alone did.
    EXPECT_EQ(keys.downKeyDownTime, 0.0f);
    EXPECT_EQ(keys.leftRightKey, 0.0f);
    EXPECT_EQ(keys.updownKey, 0.0f);
    EXPECT_EQ(keys.actionKey, 0.0f);
    EXPECT_FALSE(keys.tappedUpKey);
    EXPECT_FALSE(keys.tappedDownKey);
    EXPECT_FALSE(keys.actionKeyUp);
    EXPECT_FALSE(keys.actionKeyDown);
}

}  // namespace
