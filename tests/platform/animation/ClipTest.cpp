/*
 * Checks the animation data without any scene: mapping playing time into a clip, sampling
 * keyframes, turning Euler degrees into quaternions, and reading or refusing clip JSON. The tests
 * share no state, and their expected values can be worked out by hand from the small inputs. Euler
 * keys in a file end up in the track's rotation channel, so the Euler tests also support the file
 * tests.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/animation/ClipData.h"
#include "platform/animation/WrapMode.h"

namespace tv {
namespace {

TEST(WrapTimeTest, MapsPlayingTimeIntoTheClip) {
    struct Case {
        WrapMode mode;
        float time, expected;
    };
    // All rows use a length of 2. Loop brings negative time back into range, so -0.5 becomes 1.5.
    // PingPong repeats every 4: 2.5 is on the way back at 4 - 2.5 = 1.5, and 4.5 is forward again
    // at 0.5. Once, ClampForever and Default hold at the ends.
    const Case cases[] = {
        {WrapMode::Loop, 0.5f, 0.5f},         {WrapMode::Loop, 2.25f, 0.25f},
        {WrapMode::Loop, -0.5f, 1.5f},        {WrapMode::PingPong, 0.5f, 0.5f},
        {WrapMode::PingPong, 2.5f, 1.5f},     {WrapMode::PingPong, 4.5f, 0.5f},
        {WrapMode::Once, 3.0f, 2.0f},         {WrapMode::Once, -1.0f, 0.0f},
        {WrapMode::ClampForever, 9.0f, 2.0f}, {WrapMode::Default, 9.0f, 2.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(WrapTime(c.time, 2.0f, c.mode), c.expected)
            << WrapModeName(c.mode) << " at " << c.time;
    // Wrapping divides time by the length, so zero length needs an answer of its own.
    EXPECT_EQ(WrapTime(1.0f, 0.0f, WrapMode::Loop), 0.0f) << "a clip without length";
}

TEST(WrapTimeTest, NamesReadBackInAnyCase) {
    for (const WrapMode m : {WrapMode::Default, WrapMode::Once, WrapMode::Loop, WrapMode::PingPong,
                             WrapMode::ClampForever})
        EXPECT_EQ(ParseWrapMode(WrapModeName(m)), m);
    EXPECT_EQ(ParseWrapMode("pingpong"), WrapMode::PingPong);
    // A second spelling of Once, accepted for reading only; WrapModeName need not return it.
    EXPECT_EQ(ParseWrapMode("Clamp"), WrapMode::Once);
    EXPECT_EQ(ParseWrapMode("Bounce"), std::nullopt);
}

TEST(KeyframeTest, InterpolatesBetweenKeysAndHoldsOutside) {
    // The gaps between keys differ, so the fraction must come from the pair around the time: 3.0
    // is halfway from 2 to 4 and gives z = 4. Halves are exact in binary, which allows EXPECT_EQ.
    const std::vector<Keyframe<glm::vec3>> keys = {
        {1.0f, {0, 0, 0}}, {2.0f, {2, 4, 0}}, {4.0f, {2, 4, 8}}};
    EXPECT_EQ(SampleKeys(keys, 0.0f), glm::vec3(0, 0, 0));
    EXPECT_EQ(SampleKeys(keys, 1.5f), glm::vec3(1, 2, 0));
    EXPECT_EQ(SampleKeys(keys, 3.0f), glm::vec3(2, 4, 4));
    EXPECT_EQ(SampleKeys(keys, 5.0f), glm::vec3(2, 4, 8));
}

TEST(KeyframeTest, RotationsTurnAtConstantSpeedTheShortWay) {
    const glm::quat a = glm::angleAxis(glm::radians(10.0f), glm::vec3(0, 1, 0));
    // The same 80 degree turn with the opposite sign must not go round the long way.
    const glm::quat b = -glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
    const std::vector<Keyframe<glm::quat>> keys = {{0.0f, a}, {1.0f, b}};
    // A quarter of the way through 80 degrees adds 20 to the starting 10, hence 30.
    const glm::quat mid = SampleKeys(keys, 0.25f);
    // A unit quaternion's w is the cosine of half the angle. The absolute value is needed because
    // q and -q are the same rotation.
    const float angle = glm::degrees(2.0f * std::acos(std::abs(mid.w)));
    EXPECT_NEAR(angle, 30.0f, 0.01f);
}

TEST(EulerTest, AppliesZThenXThenY) {
    // (90, 90, 0): X first sends forward (0,0,1) down to (0,-1,0); Y then leaves it there.
    const glm::vec3 down = QuaternionFromEulerDegrees({90, 90, 0}) * glm::vec3(0, 0, 1);
    // In the other order Y would send (0,0,1) to (1,0,0) and X would leave it there, giving y = 0.
    EXPECT_NEAR(down.y, -1.0f, 1e-5f);
    // (0, 90, 90): Z turns right (1,0,0) to up (0,1,0); Y then leaves up alone.
    const glm::vec3 up = QuaternionFromEulerDegrees({0, 90, 90}) * glm::vec3(1, 0, 0);
    EXPECT_NEAR(up.y, 1.0f, 1e-5f);
}

TEST(ClipFileTest, ReadsTracksAndRoundTrips) {
    std::string error;
    ClipData clip;
    // Each key is its time followed by the values.
    const bool ok = ClipData::Parse(R"({
        "name": "Wave", "wrapMode": "Loop",
        "tracks": [
          {"path": "A/B", "position": [[0, 0, 0, 0], [1.5, 0, 1, 0]]},
          {"path": "A", "euler": [[0, 0, 0, 0], [0.5, 0, 90, 0]], "scale": [[0, 2, 2, 2]]}
        ]})",
                                    clip, error);
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(clip.name, "Wave");
    EXPECT_EQ(clip.wrapMode, WrapMode::Loop);
    // The last key over all tracks counts: 1.5 from "A/B", not 0.5 from "A".
    EXPECT_FLOAT_EQ(clip.length, 1.5f) << "length defaults to the last key";
    ASSERT_NE(clip.FindTrack("A"), nullptr);
    EXPECT_EQ(clip.FindTrack("A")->Channels(), kChannelRotation | kChannelScale);

    ClipData again;
    ASSERT_TRUE(ClipData::FromJson(clip.ToJson(), again, error)) << error;
    EXPECT_EQ(again.wrapMode, WrapMode::Loop);
    const glm::quat q = again.FindTrack("A")->rotation.back().value;
    // The dot product of two equal rotations is 1 or -1, depending on the sign each is stored
    // with.
    EXPECT_NEAR(std::abs(glm::dot(q, QuaternionFromEulerDegrees({0, 90, 0}))), 1.0f, 1e-5f);
    EXPECT_EQ(again.FindTrack("A/B")->position.back().value, glm::vec3(0, 1, 0));
}

TEST(ClipFileTest, BadFilesAreRefusedWithTheReason) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // A position key needs a time and three values, so [0, 1, 2] is one short. Two keys at time 0
    // fail because equal times are not increasing. "rotation" and "euler" fill the same channel,
    // so naming both is refused even when both are empty.
    const Case cases[] = {
        {"{not json", "not valid JSON"},
        {R"({"wrapMode": "Sideways"})", "wrapMode"},
        {R"({"length": -1})", "length"},
        {R"({"tracks": [{"position": []}]})", "track 0 has no \"path\""},
        {R"({"tracks": [{"path": "A", "position": [[0, 1, 2]]}]})", "(A) \"position\" key 0"},
        {R"({"tracks": [{"path": "A", "rotation": [[0, 0, 0, 0, 1], [0, 0, 0, 0, 1]]}]})",
         "times must increase"},
        {R"({"tracks": [{"path": "A", "scale": [[0, 1, "x", 1]]}]})", "not a number"},
        {R"({"tracks": [{"path": "A", "rotation": [], "euler": []}]})", "both"},
    };
    for (const Case& c : cases) {
        std::string error;
        ClipData clip;
        clip.name = "untouched";
        // The last argument names the clip in error messages, as these texts give no name of their
        // own.
        EXPECT_FALSE(ClipData::Parse(c.text, clip, error, "Bad")) << c.text;
        EXPECT_EQ(clip.name, "untouched") << "a refused file leaves the output alone";
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
        EXPECT_NE(error.find("clip 'Bad'"), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace tv
