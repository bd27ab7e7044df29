/*
 * Checks the value helpers for colours, plain float arrays, quaternions and vectors by their
 * results alone. The tests share nothing but a NaN constant, so they can run in any order. Tests
 * with a table walk it in a loop and print the case when one fails. The last test works on random
 * output, so it checks bounds that hold for each draw instead of fixed values.
 */
#include "extensions/ArrayExtensions.h"
#include "extensions/ColorExtensions.h"
#include "extensions/QuaternionExtensions.h"
#include "extensions/Vector3Extensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace tabbyvale;

namespace {

using tv::Color;
using tv::Quaternion;
using tv::Vector3;

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();

TEST(ColorExtensions, ToHexUsesEngineBytesAndDropsAlpha) {
    const Color unused;
    struct Case {
        const char* name;
        Color color;
        const char* hex;
    };
    // Channels are scaled by 255 and rounded: 0.5 gives 127.5, which goes to the even 128 (80 in
    // hex), 0.5 / 255 goes down to 0 and 1.5 / 255 up to 2. NaN has to be caught as well as the
    // range, because converting it to an integer has no defined result.
    const Case cases[] = {
        {"orange", ColorExtensions::RGB(unused, 252, 189, 90), "#FCBD5A"},
        {"blue", ColorExtensions::RGB(unused, 0, 156, 255), "#009CFF"},
        {"alpha ignored", Color(1, 0, 0, 0), "#FF0000"},
        {"out of range clamps", Color(-0.5f, 2.0f, 1.0f, 1.0f), "#00FFFF"},
        {"not a number", Color(kNan, 0, 0, 1), "#000000"},
        {"half rounds to even", Color(0.5f, 0.5f / 255.0f, 1.5f / 255.0f, 1.0f), "#800002"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColorExtensions::ToHex(c.color), c.hex) << c.name;
    }
}

TEST(ColorExtensions, RgbCapsAtTheTopOnlyAndIgnoresTheColourItIsCalledOn) {
    const Color called(0.3f, 0.3f, 0.3f, 0.2f);
    // 300 / 255 is above one and is cut to 1. The alpha comes out as 1, not as the 0.2 of the
    // colour it is called on.
    EXPECT_EQ(ColorExtensions::RGB(called, 300, 0, 255), Color(1, 0, 1, 1));
    // There is no lower cap: -51 / 255 stays -0.2.
    EXPECT_EQ(ColorExtensions::RGB(called, -51, 51, 0), Color(-0.2f, 0.2f, 0, 1));
    EXPECT_EQ(ColorExtensions::RGBA(called, 0, 0, 0, 1000), Color(0, 0, 0, 1));
    EXPECT_EQ(ColorExtensions::RGBA(called, 0, 0, 0, 51), Color(0, 0, 0, 0.2f));
}

TEST(ArrayExtensions, PlainArraysRoundTripEveryValueType) {
    const Vector3 v(1, 2, 3);
    const Color c(0.1f, 0.2f, 0.3f, 0.4f);
    const Quaternion q(0.4f, 0.1f, 0.2f, 0.3f);  // w, x, y, z
    EXPECT_EQ(ArrayExtensions::ToVector3(Vector3Extensions::ToArray(v)), v);
    EXPECT_EQ(ArrayExtensions::ToColor(ColorExtensions::ToArray(c)), c);
    // The constructor takes w first but the array holds it last, so 0.4 moves from the front to
    // the end. The round trip below could not show a wrong order that both directions share.
    EXPECT_EQ(QuaternionExtensions::ToArray(q), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(ArrayExtensions::ToQuaternion(QuaternionExtensions::ToArray(q)), q);
    // Longer arrays are read from the front.
    const std::vector<float> five = {5, 6, 7, 8, 9};
    EXPECT_EQ(ArrayExtensions::ToVector3(five), Vector3(5, 6, 7));
}

TEST(ArrayExtensions, ShortArraysRaise) {
    // Three floats are enough for a vector but one short for a colour or a quaternion, so size 3
    // skips the first check only.
    for (std::size_t size = 0; size < 4; ++size) {
        const std::vector<float> a(size, 1.0f);
        SCOPED_TRACE(size);
        if (size < 3) {
            EXPECT_THROW(ArrayExtensions::ToVector3(a), std::out_of_range);
        }
        EXPECT_THROW(ArrayExtensions::ToColor(a), std::out_of_range);
        EXPECT_THROW(ArrayExtensions::ToQuaternion(a), std::out_of_range);
    }
}

TEST(Vector3Extensions, ClampAngleMovesByATurnThenToTheNearerBound) {
    struct Case {
        float angle, min, max, expected;
    };
    // In the second row a turn takes -10 to 350, which is still outside 10 to 80. Around the
    // circle it is 20 degrees from 10 but 90 from 80, so 10 is the result.
    const Case cases[] = {
        {350, -30, 30, -10},                        // a turn down brings it inside
        {-10, 10, 80, 10},                          // a turn up is still outside: the nearer bound
        {40, 0, 30, 30},                            // min 0: plain clamp
        {-10, -30, 30, -10},                        // inside
        {-30, -30, 30, -30},                        // on the bound
        {200, -30, 30, -30},                        // -160 is nearer to -30
        {540, -30, 30, 30},                         // 180: a tie goes to max
        {10, 20, 80, 20},    {-50, -30, -10, -30},  // both bounds negative: plain clamp
        {5, -30, -10, -10},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Vector3Extensions::ClampAngle(c.angle, c.min, c.max), c.expected)
            << c.angle << " in [" << c.min << ", " << c.max << "]";
    }
    EXPECT_EQ(Vector3Extensions::ClampYAsAngle({1, 350, 2}, -30, 30), Vector3(1, -10, 2));
}

TEST(Vector3Extensions, ComponentHelpers) {
    EXPECT_EQ(Vector3Extensions::MaxComponent({1, 3, 2}), 3);
    // The result is the signed value, not the largest magnitude, which would be -3 here.
    EXPECT_EQ(Vector3Extensions::MaxComponent({-1, -3, -2}), -1);
    EXPECT_EQ(Vector3Extensions::MinComponent({1, 3, 0.5f}), 0.5f);
    EXPECT_EQ(Vector3Extensions::MinComponent({-1, -3, -2}), -3);
    EXPECT_TRUE(Vector3Extensions::IsNan({0, kNan, 0}));
    // Infinity is a number to this check; only NaN counts.
    EXPECT_FALSE(Vector3Extensions::IsNan({0, std::numeric_limits<float>::infinity(), 0}));
    // The engine's clamp tests min first, so an inverted range gives min.
    EXPECT_EQ(Vector3Extensions::ClampX({3, 0, 0}, 5, 1), Vector3(5, 0, 0));
    EXPECT_EQ(Vector3Extensions::ClampZ({0, 0, 9}, 1, 5), Vector3(0, 0, 5));
    EXPECT_EQ(Vector3Extensions::AbsY({-1, -2, -3}), Vector3(-1, 2, -3));
    EXPECT_EQ(Vector3Extensions::SwitchYZ({1, 2, 3}), Vector3(1, 3, 2));
}

TEST(Vector3Extensions, RandomAngleOffsetTurnsAboutForwardThenRight) {
    // One draw could pass by luck, so the bounds are tried on a hundred.
    for (int i = 0; i < 100; ++i) {
        // Forward is unmoved by the first turn, so the second keeps it in the y-z plane.
        const Vector3 forward = Vector3Extensions::RandomAngleOffset({0, 0, 2}, 40);
        EXPECT_NEAR(forward.x, 0.0f, 1e-5f);
        EXPECT_NEAR(glm::length(forward), 2.0f, 1e-4f);
        // Right only moves in the first turn's x-y plane; the second leaves x alone.
        const Vector3 right = Vector3Extensions::RandomAngleOffset({1, 0, 0}, 40);
        // After a first turn of at most 40 degrees either way, x is the cosine of the angle, so it
        // is never below cos 40, about 0.766. The small margin allows for float rounding.
        EXPECT_GE(right.x, std::cos(40 * tv::kDeg2Rad) - 1e-5f);
        EXPECT_NEAR(glm::length(right), 1.0f, 1e-4f);
    }
    // With a range of 0 both turns are zero and the vector has to come back unchanged.
    EXPECT_EQ(Vector3Extensions::RandomAngleOffset({1, 2, 3}, 0), Vector3(1, 2, 3));
}

}  // namespace
