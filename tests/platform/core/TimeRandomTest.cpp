/*
 * Checks the frame clock and the random generator, both of which keep static state. The clock
 * cases set a fixed step and a scale, begin two frames and compare the scaled and unscaled values.
 * The random test draws many values to check the ranges, then seeds twice to check that the
 * sequence repeats.
 */
#include <gtest/gtest.h>

#include <set>

#include "CoreFixture.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

using namespace tv;

namespace {

using Clocks = CoreFixture;

TEST_F(Clocks, FrameTimeIsCappedThenScaled) {
    struct Case {
        float step;
        float scale;
        float delta;
    };
    // The cap comes before the scale: a step of 1 s at scale 2 gives 1/3 * 2 = 2/3, where scaling
    // first would end at 1/3. The unscaled values keep the full step.
    const Case cases[] = {
        {0.1f, 1.0f, 0.1f},        {0.1f, 0.5f, 0.05f},
        {0.1f, 0.0f, 0.0f},        {1.0f, 1.0f, 1.0f / 3.0f},  // capped at maximumDeltaTime
        {1.0f, 2.0f, 2.0f / 3.0f},
    };
    for (const Case& c : cases) {
        Time::SetFixedStep(c.step);
        Time::Reset();
        Time::SetTimeScale(c.scale);
        Time::BeginFrame();
        Time::BeginFrame();
        EXPECT_FLOAT_EQ(Time::deltaTime(), c.delta);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.step);
        EXPECT_FLOAT_EQ(Time::time(), 2 * c.delta);
        EXPECT_FLOAT_EQ(Time::unscaledTime(), 2 * c.step);
        EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2 * c.step);
        EXPECT_EQ(Time::frameCount(), 2);
    }
}

TEST(Randomness, RangesAndSeeds) {
    Random::InitState(42);
    std::set<int> ints;
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        const int n = Random::Range(0, 4);
        ints.insert(n);
        const float f = Random::Range(2.0f, 3.0f);
        EXPECT_GE(f, 2.0f);
        EXPECT_LE(f, 3.0f);
        // An empty range returns its bound instead of failing.
        sawMin = sawMin || Random::Range(5, 5) == 5;
        EXPECT_LE(glm::length(Random::insideUnitSphere()), 1.0f);
        EXPECT_NEAR(glm::length(Random::onUnitSphere()), 1.0f, 1e-5f);
    }
    EXPECT_EQ(ints, (std::set<int>{0, 1, 2, 3}));  // the upper bound never comes out
    EXPECT_TRUE(sawMin);

    // The same seed repeats the sequence only if the calls come in the same order, so both passes
    // draw a value first and then an integer.
    Random::InitState(7);
    const float first = Random::value();
    const int second = Random::Range(0, 1000);
    Random::InitState(7);
    EXPECT_EQ(Random::value(), first);
    EXPECT_EQ(Random::Range(0, 1000), second);
}

}  // namespace
