#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Math.h"

using namespace tv;

namespace {
void ExpectVec(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation, either sign of the quaternion.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-4f);
}
}  // namespace

// Pins the conventions: left-handed axes, Euler degrees applied Z, then X, then Y, and angles
// read back in [0, 360).
TEST(Rotations, EulerAnglesMoveAxesAsTheGameExpects) {
    struct Case {
        Vector3 euler;
        Vector3 forward;  // where +z ends up
        Vector3 up;       // where +y ends up
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},    // yaw right
        {{0, -90, 0}, {-1, 0, 0}, {0, 1, 0}},  // yaw left
        {{0, 180, 0}, {0, 0, -1}, {0, 1, 0}},
        {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}},   // pitch down
        {{-90, 0, 0}, {0, 1, 0}, {0, 0, -1}},  // pitch up
        {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll: up turns to the left
        // Z first, then X, then Y; another order gives other axes for these.
        {{0, 90, 90}, {1, 0, 0}, {0, 0, 1}},
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}},
        {{30, 0, 90}, {0, -0.5f, 0.8660254f}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "euler " << c.euler.x << "," << c.euler.y << "," << c.euler.z);
        const Quaternion q = EulerToQuaternion(c.euler);
        ExpectVec(q * kVectorForward, c.forward);
        ExpectVec(q * kVectorUp, c.up);
    }
}

TEST(Rotations, EulerReadBackIsInZeroTo360AndRoundTrips) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 450, 0}, {0, 90, 0}},
        {{45, 180, 0}, {45, 180, 0}},
        {{0, -140, 0}, {0, 220, 0}},
        // Past the pole: the same rotation comes back with x in range.
        {{120, 0, 0}, {60, 180, 180}},
        // At the poles z folds into y.
        {{90, 30, 20}, {90, 10, 0}},
        {{270, 30, 0}, {270, 30, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "in " << c.in.x << "," << c.in.y << "," << c.in.z);
        const Vector3 out = QuaternionToEuler(EulerToQuaternion(c.in));
        ExpectVec(out, c.out, 2e-3f);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(out[i], 0.0f);
            EXPECT_LT(out[i], 360.0f);
        }
        ExpectSameRotation(EulerToQuaternion(out), EulerToQuaternion(c.in));
    }
}

TEST(Rotations, LookRotationIsSafeAndKeepsUpright) {
    ExpectSameRotation(LookRotation(Vector3(0.0f)), kQuaternionIdentity);
    ExpectSameRotation(LookRotation({0, 0, 5}), kQuaternionIdentity);

    const Quaternion right = LookRotation({1, 0, 0});
    ExpectVec(QuaternionToEuler(right), {0, 90, 0});

    // Looking down along the up vector still gives a rotation whose forward is the direction.
    const Quaternion down = LookRotation({0, -1, 0});
    ExpectVec(down * kVectorForward, {0, -1, 0});
    EXPECT_FALSE(std::isnan(down.w));

    // A diagonal look keeps the camera's right vector horizontal.
    const Quaternion q = LookRotation({1, -1, 1});
    EXPECT_NEAR((q * kVectorRight).y, 0.0f, 1e-5f);
    ExpectVec(q * kVectorForward, SafeNormalize(Vector3{1, -1, 1}));

    // A custom up vector rolls the rotation.
    ExpectVec(LookRotation({0, 0, 1}, {1, 0, 0}) * kVectorUp, {1, 0, 0});
}

TEST(Rotations, InterpolationTakesTheShortPathAndClamps) {
    const Quaternion a = EulerToQuaternion({0, 10, 0});
    const Quaternion b = EulerToQuaternion({0, 350, 0});
    ExpectVec(QuaternionToEuler(Slerp(a, b, 0.5f)), {0, 0, 0});
    ExpectSameRotation(Slerp(a, b, 2.0f), b);
    ExpectSameRotation(Slerp(a, b, -1.0f), a);
    ExpectSameRotation(Lerp(a, -b, 1.0f), b);  // the sign of a quaternion does not matter
    EXPECT_NEAR(Angle(a, b), 20.0f, 1e-3f);
    ExpectSameRotation(RotateTowards(a, b, 5.0f), EulerToQuaternion({0, 5, 0}));
}

TEST(Vectors, ZeroInputsGiveZeroNotNaN) {
    ExpectVec(SafeNormalize(Vector3(0.0f)), {0, 0, 0});
    ExpectVec(SafeNormalize(Vector3{0, 3, 4}), {0, 0.6f, 0.8f});
    EXPECT_EQ(Angle(Vector3(0.0f), kVectorUp), 0.0f);
    ExpectSameRotation(AngleAxis(45.0f, Vector3(0.0f)), kQuaternionIdentity);
    ExpectSameRotation(FromToRotation(Vector3(0.0f), kVectorUp), kQuaternionIdentity);
    ExpectVec(FromToRotation(kVectorUp, kVectorDown) * kVectorUp, kVectorDown);
    ExpectSameRotation(SafeNormalize(Quaternion(0, 0, 0, 0)), kQuaternionIdentity);
    ExpectVec(Slerp(Vector3{1, 0, 0}, Vector3{0, 0, 2}, 0.5f),
              Vector3{std::sqrt(0.5f), 0, std::sqrt(0.5f)} * 1.5f);
}

TEST(Scalars, HelpersAtTheirEdges) {
    EXPECT_EQ(Lerp(0.0f, 10.0f, 1.5f), 10.0f);
    EXPECT_EQ(InverseLerp(3.0f, 3.0f, 5.0f), 0.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_FLOAT_EQ(DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Repeat(-1.0f, 360.0f), 359.0f);
    EXPECT_FLOAT_EQ(PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_EQ(MoveTowards(0.0f, 1.0f, 5.0f), 1.0f);
    EXPECT_FLOAT_EQ(MoveTowards(0.0f, -1.0f, 0.25f), -0.25f);
}

TEST(Colors, LerpClampsAndBytesScale) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.0f), Color::white);
    const Color half = Color::Lerp(Color::clear, Color::white, 0.5f);
    EXPECT_FLOAT_EQ(half.a, 0.5f);
    EXPECT_FLOAT_EQ(Color::FromBytes(255, 102, 0).g, 0.4f);
}
