/*
 * Feeds InputState hand-made events and checks the keys, buttons, text and axes a game would read.
 * The Frame helper plays one frame in the required order: BeginFrame, then the events, then
 * UpdateAxes with the frame time. Because a down or up edge lasts for one frame, most tests run
 * several frames on the same state and check after each. Axis tests also depend on the frame time
 * passed in.
 */
#include "platform/input/InputState.h"

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tv {
namespace {

using E = InputEvent;

// Runs one frame of events.
void Frame(InputState& state, const std::vector<InputEvent>& events, float dt = 0.1f) {
    // BeginFrame drops the edges, text and pointer movement of the last frame, so it must come
    // before the events; the axes follow last because they move according to the keys held now.
    state.BeginFrame();
    for (const auto& event : events) state.Apply(event);
    state.UpdateAxes(dt);
}

// One frame of input for a single key and what must be reported after it. The entries build on
// each other, since all frames run on one state.
struct KeyFrame {
    std::vector<InputEvent> events;
    bool held, down, up;
};

TEST(InputStateTest, KeyEdgesFrameByFrame) {
    const std::vector<KeyFrame> frames = {
        {{}, false, false, false},
        {{E::KeyDown(KeyCode::A)}, true, true, false},
        {{E::KeyDown(KeyCode::A)}, true, false, false},  // repeat: no new edge
        {{}, true, false, false},
        {{E::KeyUp(KeyCode::A)}, false, false, true},
        {{E::KeyUp(KeyCode::A)}, false, false, false},
        // A tap inside one frame is seen as held, down and up in that frame.
        {{E::KeyDown(KeyCode::A), E::KeyUp(KeyCode::A)}, true, true, true},
        {{}, false, false, false},
    };
    InputState state;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        Frame(state, frames[i].events);
        EXPECT_EQ(state.GetKey(KeyCode::A), frames[i].held);
        EXPECT_EQ(state.GetKeyDown(KeyCode::A), frames[i].down);
        EXPECT_EQ(state.GetKeyUp(KeyCode::A), frames[i].up);
        // A is the sole key in use, so the "any" queries must agree with it.
        EXPECT_EQ(state.anyKey(), frames[i].held);
        EXPECT_EQ(state.anyKeyDown(), frames[i].down);
        EXPECT_FALSE(state.GetKey(KeyCode::B));
    }
}

// One physical key reports two codes: events for Print also drive SysReq, both on press and on
// release.
TEST(InputStateTest, PrintScreenAlsoHoldsSysReq) {
    InputState state;
    Frame(state, {E::KeyDown(KeyCode::Print)});
    EXPECT_TRUE(state.GetKeyDown(KeyCode::SysReq));
    Frame(state, {E::KeyUp(KeyCode::Print)});
    EXPECT_TRUE(state.GetKeyUp(KeyCode::SysReq));
    EXPECT_FALSE(state.GetKey(KeyCode::SysReq));
}

TEST(InputStateTest, TypedTextKeepsEnterInOrder) {
    InputState state;
    Frame(state, {E::Typed("ab"), E::KeyDown(KeyCode::Return), E::Typed("c"),
                  E::KeyDown(KeyCode::KeypadEnter)});
    // Enter keys add their line break at the point where they occur among the typed text, and both
    // of them give the same "\n".
    EXPECT_EQ(state.inputString(), "ab\nc\n");
    Frame(state, {E::KeyDown(KeyCode::Return)});  // still held: no second line break
    EXPECT_EQ(state.inputString(), "");
    // Scripts may type without naming keys; typing still counts as a key.
    Frame(state, {E::KeyUp(KeyCode::Return), E::KeyUp(KeyCode::KeypadEnter)});
    Frame(state, {E::Typed("x")});
    EXPECT_TRUE(state.anyKey());
    EXPECT_TRUE(state.anyKeyDown());
}

TEST(InputStateTest, PointerButtonsAndPosition) {
    InputState state;
    Frame(state, {E::Move(10, 20), E::Press(0)});
    EXPECT_TRUE(state.GetMouseButtonDown(0));
    EXPECT_TRUE(state.GetMouseButton(0));
    EXPECT_TRUE(state.GetKey(KeyCode::Mouse0));
    EXPECT_FALSE(state.GetMouseButton(1));
    EXPECT_EQ(state.mousePosition(), glm::vec2(10, 20));
    EXPECT_TRUE(state.anyKey()) << "a held pointer button counts as a key";

    Frame(state, {E::Move(13, 16)});
    EXPECT_FALSE(state.GetMouseButtonDown(0));
    EXPECT_TRUE(state.GetMouseButton(0));
    // The pointer moved by 3 and -4 since the last frame, and the axes report a tenth of that.
    // They are not smoothed: without movement the next frame reads 0.
    EXPECT_FLOAT_EQ(state.GetAxis("Mouse X"), 0.3f);
    EXPECT_FLOAT_EQ(state.GetAxis("Mouse Y"), -0.4f);

    Frame(state, {E::Release(0), E::Press(7)});
    EXPECT_TRUE(state.GetMouseButtonUp(0));
    EXPECT_FALSE(state.GetMouseButton(0));
    EXPECT_FALSE(state.GetMouseButton(7)) << "unknown buttons are ignored";
    EXPECT_FLOAT_EQ(state.GetAxis("Mouse X"), 0.0f);
}

TEST(InputStateTest, HorizontalSmoothsWithSensitivityAndGravity) {
    // Sensitivity and gravity are 3 per second: 0.1 s frames move the value by 0.3.
    struct Step {
        std::vector<InputEvent> events;
        float axis;
        float raw;
    };
    // The fourth frame would reach 1.2 and is held at 1. The snap matters at LeftArrow: from 0.4 a
    // plain step would give 0.1, but the value restarts at 0 and reaches -0.3. The raw value
    // follows the held keys at once.
    const std::vector<Step> steps = {
        {{E::KeyDown(KeyCode::D)}, 0.3f, 1.0f},
        {{}, 0.6f, 1.0f},
        {{}, 0.9f, 1.0f},
        {{}, 1.0f, 1.0f},
        {{E::KeyUp(KeyCode::D)}, 0.7f, 0.0f},
        {{}, 0.4f, 0.0f},
        // Snap: the opposite direction starts from 0.
        {{E::KeyDown(KeyCode::LeftArrow)}, -0.3f, -1.0f},
        // Both directions cancel out and gravity pulls back.
        {{E::KeyDown(KeyCode::RightArrow)}, 0.0f, 0.0f},
        {{E::KeyUp(KeyCode::RightArrow), E::KeyUp(KeyCode::LeftArrow)}, 0.0f, 0.0f},
    };
    InputState state;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        Frame(state, steps[i].events);
        // Compared with a tolerance because the value is built up from repeated float steps.
        EXPECT_NEAR(state.GetAxis("Horizontal"), steps[i].axis, 1e-5f);
        EXPECT_FLOAT_EQ(state.GetAxisRaw("Horizontal"), steps[i].raw);
    }
}

TEST(InputStateTest, VerticalUsesArrowsAndWasd) {
    InputState state;
    Frame(state, {E::KeyDown(KeyCode::S)});
    EXPECT_FLOAT_EQ(state.GetAxisRaw("Vertical"), -1.0f);
    Frame(state, {E::KeyUp(KeyCode::S), E::KeyDown(KeyCode::UpArrow)});
    EXPECT_FLOAT_EQ(state.GetAxisRaw("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(state.GetAxisRaw("Horizontal"), 0.0f);
}

TEST(InputStateTest, Fire1FollowsControlAndPrimaryButton) {
    InputState state;
    // The short frame makes a ramp visible: at 3 per second the axis would reach just 0.05 here
    // instead of 1.
    Frame(state, {E::Press(0)}, 1.0f / 60.0f);
    EXPECT_TRUE(state.GetButton("Fire1"));
    EXPECT_TRUE(state.GetButtonDown("Fire1"));
    EXPECT_FLOAT_EQ(state.GetAxis("Fire1"), 1.0f) << "buttons do not ramp up";
    // The button is judged as a whole per frame. Although the release comes before the new key,
    // one input is held when the frame ends, so there is no up edge.
    Frame(state, {E::Release(0), E::KeyDown(KeyCode::LeftControl)}, 1.0f / 60.0f);
    EXPECT_TRUE(state.GetButton("Fire1"));
    EXPECT_FALSE(state.GetButtonUp("Fire1")) << "released one input, holds the other";
    Frame(state, {E::Press(0)}, 1.0f / 60.0f);
    EXPECT_FALSE(state.GetButtonDown("Fire1")) << "a second input while the first is held";
    Frame(state, {E::Release(0)}, 1.0f / 60.0f);
    Frame(state, {E::KeyUp(KeyCode::LeftControl)}, 1.0f / 60.0f);
    EXPECT_TRUE(state.GetButtonUp("Fire1"));
    EXPECT_FLOAT_EQ(state.GetAxis("Fire1"), 0.0f);
}

// An unknown name throws instead of reading as 0, so a misspelled axis cannot pass for one at
// rest.
TEST(InputStateTest, UnknownAxisThrows) {
    const InputState state;
    EXPECT_THROW(state.GetAxis("Sideways"), std::invalid_argument);
    EXPECT_THROW(state.GetButton("horizontal"), std::invalid_argument)
        << "names are case-sensitive";
}

TEST(InputStateTest, ReleaseAllReportsTheReleases) {
    InputState state;
    Frame(state, {E::KeyDown(KeyCode::W), E::Press(1)});
    // An empty frame lets the press edges pass, so the keys are simply held when they are
    // released.
    Frame(state, {});
    state.BeginFrame();
    // Called after BeginFrame, so that the releases count as edges of the current frame. Unlike a
    // tap within one frame, the keys no longer read as held.
    state.ReleaseAll();
    EXPECT_TRUE(state.GetKeyUp(KeyCode::W));
    EXPECT_TRUE(state.GetMouseButtonUp(1));
    EXPECT_FALSE(state.anyKey());
}

}  // namespace
}  // namespace tv
