#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/TweenTimeline.h"

namespace {

using tv::TweenCurve;
using tv::TweenStyle;
using tv::TweenTimeline;

constexpr float kEps = 1e-5f;

// Steps in quarters of a second (exact in binary) and records the curve value after each.
std::vector<float> Step(TweenTimeline& tween, int steps, float dt = 0.25f) {
    std::vector<float> values;
    for (int i = 0; i < steps; ++i) {
        tween.Update(dt);
        values.push_back(tween.Value());
    }
    return values;
}

void ExpectValues(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], kEps) << i;
}

struct CurveCase {
    TweenCurve curve;
    float at25, at50, at75;
};

class TweenCurves : public ::testing::TestWithParam<CurveCase> {};

TEST_P(TweenCurves, ShapeTheProgress) {
    const CurveCase& c = GetParam();
    TweenTimeline tween(1.0f, 0.0f, c.curve, TweenStyle::Once);
    ExpectValues(Step(tween, 4), {c.at25, c.at50, c.at75, 1.0f});
    EXPECT_NEAR(TweenTimeline::Evaluate(c.curve, 0.0f), 0.0f, kEps);
    EXPECT_NEAR(TweenTimeline::Evaluate(c.curve, 1.0f), 1.0f, kEps);
}

INSTANTIATE_TEST_SUITE_P(Table, TweenCurves,
                         ::testing::Values(CurveCase{TweenCurve::Linear, 0.25f, 0.5f, 0.75f},
                                           // Ease in starts slowly, ease out ends slowly.
                                           CurveCase{TweenCurve::EaseIn, 0.0625f, 0.25f, 0.5625f},
                                           CurveCase{TweenCurve::EaseOut, 0.4375f, 0.75f, 0.9375f},
                                           CurveCase{TweenCurve::EaseInOut, 0.15625f, 0.5f,
                                                     0.84375f}));

struct StyleCase {
    const char* name;
    TweenStyle style;
    bool reverse;
    std::vector<float> values;  // after each 0.25 s step of a 1 s linear tween
    std::vector<bool> finished;
};

class TweenStyles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(TweenStyles, RunOverTime) {
    const StyleCase& c = GetParam();
    TweenTimeline tween(1.0f, 0.0f, TweenCurve::Linear, c.style);
    if (c.reverse) {
        tween.SetProgress(1.0f);
        tween.PlayReverse();
    }
    std::vector<bool> finished;
    std::vector<float> values;
    for (size_t i = 0; i < c.values.size(); ++i) {
        finished.push_back(tween.Update(0.25f));
        values.push_back(tween.Value());
    }
    ExpectValues(values, c.values);
    EXPECT_EQ(finished, c.finished);
}

INSTANTIATE_TEST_SUITE_P(Table, TweenStyles,
                         ::testing::Values(
                             // Once reports its end in exactly one update and then holds.
                             StyleCase{"OnceForward",
                                       TweenStyle::Once,
                                       false,
                                       {0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f},
                                       {false, false, false, true, false, false}},
                             StyleCase{"OnceReverse",
                                       TweenStyle::Once,
                                       true,
                                       {0.75f, 0.5f, 0.25f, 0.0f, 0.0f},
                                       {false, false, false, true, false}},
                             StyleCase{"LoopForward",
                                       TweenStyle::Loop,
                                       false,
                                       {0.25f, 0.5f, 0.75f, 0.0f, 0.25f, 0.5f},
                                       {false, false, false, false, false, false}},
                             StyleCase{"LoopReverse",
                                       TweenStyle::Loop,
                                       true,
                                       {0.75f, 0.5f, 0.25f, 0.0f, 0.75f},
                                       {false, false, false, false, false}},
                             StyleCase{
                                 "PingPong",
                                 TweenStyle::PingPong,
                                 false,
                                 {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f},
                                 {false, false, false, false, false, false, false, false, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TweenTimeline, LeftoverTimeCarriesAcrossEndsAndDelay) {
    // Loop: 1.25 laps in one step lands a quarter into the next lap.
    TweenTimeline loop(1.0f, 0.0f, TweenCurve::Linear, TweenStyle::Loop);
    loop.Update(1.25f);
    EXPECT_NEAR(loop.Progress(), 0.25f, kEps);

    // Ping-pong: 1.5 in one step bounces back to the middle and now runs backwards.
    TweenTimeline pingPong(1.0f, 0.0f, TweenCurve::Linear, TweenStyle::PingPong);
    pingPong.Update(1.5f);
    EXPECT_NEAR(pingPong.Progress(), 0.5f, kEps);
    EXPECT_FALSE(pingPong.IsForward());
    // Several laps in one step: down, then three times up and down, then 0.75 up.
    pingPong.Update(7.25f);
    EXPECT_NEAR(pingPong.Progress(), 0.75f, kEps);
    EXPECT_TRUE(pingPong.IsForward());

    // Delay: nothing moves until it has passed; the rest of that step counts.
    TweenTimeline delayed(1.0f, 0.5f, TweenCurve::Linear, TweenStyle::Once);
    delayed.Update(0.25f);
    EXPECT_EQ(delayed.Progress(), 0.0f);
    delayed.Update(0.5f);
    EXPECT_NEAR(delayed.Progress(), 0.25f, kEps);

    // A delay set after construction, as a scene file sets it, holds the first run too.
    TweenTimeline configured;
    configured.set_delay(1.0f);
    configured.Update(0.75f);
    EXPECT_EQ(configured.Progress(), 0.0f);
    configured.Update(0.5f);
    EXPECT_NEAR(configured.Progress(), 0.25f, kEps);
}

TEST(TweenTimeline, ZeroDurationFinishesOnTheFirstUpdate) {
    TweenTimeline forward(0.0f, 0.0f, TweenCurve::EaseIn, TweenStyle::Once);
    EXPECT_TRUE(forward.Update(0.0f));
    EXPECT_EQ(forward.Value(), 1.0f);
    EXPECT_FALSE(forward.Update(0.1f));

    TweenTimeline reverse(0.0f, 0.0f, TweenCurve::Linear, TweenStyle::Once);
    reverse.SetProgress(1.0f);
    reverse.PlayReverse();
    EXPECT_TRUE(reverse.Update(0.016f));
    EXPECT_EQ(reverse.Value(), 0.0f);

    // A looping tween without duration sits at its end instead of spinning.
    TweenTimeline loop(0.0f, 0.0f, TweenCurve::Linear, TweenStyle::Loop);
    EXPECT_FALSE(loop.Update(0.016f));
    EXPECT_EQ(loop.Value(), 1.0f);

    // Negative settings are clamped rather than running backwards in time.
    TweenTimeline negative(-1.0f, -2.0f, TweenCurve::Linear, TweenStyle::Once);
    EXPECT_EQ(negative.duration(), 0.0f);
    EXPECT_EQ(negative.delay(), 0.0f);
    EXPECT_TRUE(negative.Update(0.016f));
}

TEST(TweenTimeline, ReverseResetAndReplay) {
    // The cloud: fade in, fade out from where it is, then restart and fade in again.
    TweenTimeline tween(1.0f, 0.25f, TweenCurve::Linear, TweenStyle::Once);
    Step(tween, 6);  // 0.25 s delay, then the full second
    ASSERT_TRUE(tween.IsFinished());
    EXPECT_EQ(tween.Value(), 1.0f);

    tween.PlayReverse();  // no reset: starts from 1, and the delay does not apply again
    EXPECT_FALSE(tween.IsFinished());
    ExpectValues(Step(tween, 2), {0.75f, 0.5f});

    tween.ResetToBeginning();
    tween.PlayForward();
    EXPECT_EQ(tween.Progress(), 0.0f);
    ExpectValues(Step(tween, 3), {0.0f, 0.25f, 0.5f});  // the delay holds the first step

    // Reversing half-way turns around at once.
    tween.PlayReverse();
    ExpectValues(Step(tween, 1), {0.25f});

    // Playing forward a tween that has already finished forward ends it again: one more
    // finish report, so a finish message would be sent again.
    TweenTimeline done(1.0f, 0.0f, TweenCurve::Linear, TweenStyle::Once);
    EXPECT_TRUE(done.Update(2.0f));
    done.PlayForward();
    EXPECT_TRUE(done.Update(0.01f));
}

TEST(TweenTimeline, ParsesSceneNames) {
    EXPECT_EQ(TweenTimeline::ParseCurve("EaseInOut"), TweenCurve::EaseInOut);
    EXPECT_EQ(TweenTimeline::ParseCurve("EaseIn"), TweenCurve::EaseIn);
    EXPECT_EQ(TweenTimeline::ParseCurve("easein"), std::nullopt);
    EXPECT_EQ(TweenTimeline::ParseStyle("PingPong"), TweenStyle::PingPong);
    EXPECT_EQ(TweenTimeline::ParseStyle("Forever"), std::nullopt);
}

}  // namespace
