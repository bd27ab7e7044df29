/*
 * Runs tween components inside a stepped world and checks what they write to the widget or
 * transform they share an object with. A test adds a tween, sets its fields, advances whole frames
 * of 1/64 s and then reads the value back. Finish messages go by method name to a counting
 * behaviour on the same object, so a test can tell how often a tween ended and which one reported
 * it. Frames must be stepped for time to pass; setting fields alone moves nothing.
 */
#include "UIFixture.h"

#include <cmath>

#include "platform/core/Behaviour.h"
#include "platform/core/Reflection.h"
#include "platform/ui/TweenAlpha.h"
#include "platform/ui/TweenColor.h"
#include "platform/ui/TweenPosition.h"
#include "platform/ui/TweenScale.h"
#include "platform/ui/TweenWidth.h"
#include "platform/ui/UIWidget.h"

using namespace tv;

namespace {

// Receives the finish message. It reads the current tweener inside the call, because that is when
// the sender is known, and keeps it for the test to compare.
class FinishCounter : public Behaviour {
    TV_CLASS(FinishCounter, Behaviour)
public:
    int count = 0;
    UITweener* last = nullptr;
    void Done() {
        ++count;
        last = UITweener::current();
    }
};

}  // namespace

TV_REGISTER_CLASS(FinishCounter) {
    // The message is looked up by this string, so it must match the callWhenFinished set in
    // Alpha().
    c.Method("Done", &FinishCounter::Done);
}

class TweenComponents : public UIFixture {
protected:
    void SetUp() override {
        // The base must run first: it clears the world and creates cameraObject, which Child()
        // dereferences as the parent.
        UIFixture::SetUp();
        object = Child(cameraObject, "Cloud");
        widget = object->AddComponent<UIWidget>();
        counter = object->AddComponent<FinishCounter>();
    }

    // An alpha tween from 0 to 1 over one second that reports "Done" to the counter.
    TweenAlpha* Alpha(TweenCurve curve = TweenCurve::Linear, TweenStyle style = TweenStyle::Once) {
        // Duration is left at the component's default, which the tests take to be one second.
        auto* tween = object->AddComponent<TweenAlpha>();
        tween->from = 0.0f;
        tween->to = 1.0f;
        tween->curve = curve;
        tween->style = style;
        tween->eventReceiver = object;
        tween->callWhenFinished = "Done";
        return tween;
    }

    // Turns seconds into whole frames: 0.25 s is 16 frames of 1/64 s. Rounding keeps a tiny float
    // error from dropping a frame.
    static void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kStep))); }

    GameObject* object = nullptr;
    UIWidget* widget = nullptr;
    FinishCounter* counter = nullptr;
};

TEST_F(TweenComponents, ValuesFollowTheCurveAndTheStyle) {
    struct Case {
        TweenCurve curve;
        TweenStyle style;
        float at;
        float alpha;
        bool stillRunning;
    };
    // Worked values: ease in at 0.5 gives 0.5 * 0.5 = 0.25 and ease out mirrors it to 0.75. Ease
    // in-out at 0.25 fits 3t² - 2t³ = 0.1875 - 0.03125 = 0.15625. Ping-pong at 1.25 is a quarter
    // of the way back, 0.75, and at 2.25 a quarter into the next way up. Only a Once tween past
    // its end switches off.
    const Case cases[] = {
        {TweenCurve::Linear, TweenStyle::Once, 0.25f, 0.25f, true},
        {TweenCurve::EaseIn, TweenStyle::Once, 0.5f, 0.25f, true},
        {TweenCurve::EaseOut, TweenStyle::Once, 0.5f, 0.75f, true},
        {TweenCurve::EaseInOut, TweenStyle::Once, 0.25f, 0.15625f, true},
        {TweenCurve::Linear, TweenStyle::Once, 1.5f, 1.0f, false},
        {TweenCurve::Linear, TweenStyle::Loop, 1.25f, 0.25f, true},
        {TweenCurve::Linear, TweenStyle::PingPong, 1.25f, 0.75f, true},
        {TweenCurve::Linear, TweenStyle::PingPong, 2.25f, 0.25f, true},
    };
    for (const Case& c : cases) {
        TweenAlpha* tween = Alpha(c.curve, c.style);
        Seconds(c.at);
        EXPECT_NEAR(widget->alpha(), c.alpha, 1e-4f)
            << static_cast<int>(c.curve) << "/" << static_cast<int>(c.style) << " at " << c.at;
        EXPECT_EQ(tween->enabled(), c.stillRunning) << c.at;
        // The rows share one widget, so a tween left alive would go on writing alpha during the
        // next row.
        Object::DestroyImmediate(tween);
    }
}

TEST_F(TweenComponents, AOnceTweenSendsItsFinishMessageOnceAndSwitchesOff) {
    TweenAlpha* tween = Alpha();
    Seconds(0.5f);
    EXPECT_EQ(counter->count, 0);
    // 1.5 s in all, half a second past the end: the extra frames must not send the message again.
    Seconds(1.0f);
    EXPECT_EQ(counter->count, 1);
    EXPECT_EQ(counter->last, tween);
    EXPECT_FALSE(tween->enabled());
    // Switched on again without a new play, it has nowhere to go and stays quiet.
    tween->SetEnabled(true);
    Seconds(1.0f);
    EXPECT_EQ(counter->count, 1);
    EXPECT_FLOAT_EQ(widget->alpha(), 1.0f);
}

TEST_F(TweenComponents, ADisabledTweenResumesWhereItStood) {
    TweenAlpha* tween = Alpha();
    Seconds(0.25f);
    tween->SetEnabled(false);
    // Time spent disabled must not count: the two later quarters add up to 0.5, not to a finished
    // tween.
    Seconds(2.0f);
    EXPECT_NEAR(widget->alpha(), 0.25f, 1e-4f);
    tween->SetEnabled(true);
    Seconds(0.25f);
    EXPECT_NEAR(widget->alpha(), 0.5f, 1e-4f);
    EXPECT_EQ(counter->count, 0);
}

TEST_F(TweenComponents, PlayingInReverseRunsBackAndFinishesAgain) {
    TweenAlpha* tween = Alpha();
    Seconds(1.5f);
    ASSERT_EQ(counter->count, 1);
    // The finished tween is switched off and stands at 1; playing in reverse switches it on again
    // and runs down from there.
    tween->PlayReverse();
    EXPECT_TRUE(tween->enabled());
    Seconds(0.25f);
    EXPECT_NEAR(widget->alpha(), 0.75f, 1e-4f);
    // Only 0.75 s of the way back is left, so this step reaches 0 and sends the second message.
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(widget->alpha(), 0.0f);
    EXPECT_EQ(counter->count, 2);
}

TEST_F(TweenComponents, ResetGoesBackToTheStartAndDelaysAgain) {
    TweenAlpha* tween = Alpha();
    tween->delay = 0.5f;
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(widget->alpha(), 0.0f);  // still waiting
    // 1.75 s have now passed, more than the 0.5 s delay plus the 1 s run.
    Seconds(1.5f);
    ASSERT_EQ(counter->count, 1);
    tween->ResetToBeginning();
    // Read before any frame is stepped: the reset itself writes the start value to the widget.
    EXPECT_FLOAT_EQ(widget->alpha(), 0.0f);
    tween->PlayForward();
    // This half second is used up by the delay, which the reset has armed again; the next one
    // moves alpha to 0.5.
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(widget->alpha(), 0.0f);
    Seconds(0.5f);
    EXPECT_NEAR(widget->alpha(), 0.5f, 1e-4f);
}

TEST_F(TweenComponents, TweensRunOnRealTimeUnlessToldOtherwise) {
    // With game time stopped, only a tween that ignores the time scale can move. TearDown() sets
    // the scale back to 1 for later tests.
    Time::SetTimeScale(0.0f);
    TweenAlpha* realTime = Alpha();
    GameObject* other = Child(cameraObject, "Other");
    auto* otherWidget = other->AddComponent<UIWidget>();
    auto* gameTime = other->AddComponent<TweenAlpha>();
    gameTime->from = 0.0f;
    gameTime->to = 1.0f;
    gameTime->ignoreTimeScale = false;
    Seconds(0.5f);
    EXPECT_NEAR(widget->alpha(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(otherWidget->alpha(), 0.0f);
    EXPECT_TRUE(realTime->enabled());
}

TEST_F(TweenComponents, ADurationOfZeroFinishesOnTheFirstUpdate) {
    TweenAlpha* tween = Alpha();
    tween->duration = 0.0f;
    // One frame must write the end value, send the message and switch the tween off, with no
    // division by the zero duration showing in the result.
    Frames(1);
    EXPECT_FLOAT_EQ(widget->alpha(), 1.0f);
    EXPECT_EQ(counter->count, 1);
    EXPECT_FALSE(tween->enabled());
}

TEST_F(TweenComponents, EachKindMovesItsOwnValue) {
    auto* scale = object->AddComponent<TweenScale>();
    scale->from = Vector3(0.0f);
    scale->to = Vector3(2.0f);
    auto* position = object->AddComponent<TweenPosition>();
    position->from = Vector3(0.0f);
    position->to = Vector3(100.0f, -50.0f, 0.0f);
    auto* color = object->AddComponent<TweenColor>();
    color->from = Color(1, 0, 0, 1);
    color->to = Color(0, 0, 1, 0);
    auto* width = object->AddComponent<TweenWidth>();
    width->from = 30;
    width->to = 130;
    widget->height = 30;
    // Halfway, each value is the mean of its ends: width (30 + 130) / 2 = 80, position (50, -25).
    // The tweens can share one object because each writes a different property; height has no
    // tween and must keep its 30.
    Seconds(0.5f);
    EXPECT_EQ(widget->width, 80);
    EXPECT_EQ(widget->height, 30);
    EXPECT_NEAR(object->transform()->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(object->transform()->localPosition().x, 50.0f, 1e-3f);
    EXPECT_NEAR(object->transform()->localPosition().y, -25.0f, 1e-3f);
    EXPECT_NEAR(widget->color.r, 0.5f, 1e-4f);
    EXPECT_NEAR(widget->color.b, 0.5f, 1e-4f);
    EXPECT_NEAR(widget->color.a, 0.5f, 1e-4f);
}

TEST_F(TweenComponents, TheFirstColourTweenOfAnObjectIsTheColourTween) {
    auto* first = object->AddComponent<TweenColor>();
    auto* second = object->AddComponent<TweenColor>();
    // Lookup by type follows the order of adding, so code that wants the second tween has to go
    // through the full list.
    EXPECT_EQ(object->GetComponent<TweenColor>(), first);
    EXPECT_EQ(object->GetComponents<TweenColor>().back(), second);
}

TEST_F(TweenComponents, AlphaOfAWidgetMultipliesIntoItsChildren) {
    GameObject* child = Child(object, "Icon");
    auto* icon = child->AddComponent<UIWidget>();
    icon->SetAlpha(0.5f);
    Alpha();
    Seconds(0.5f);
    // 0.5 of its own times 0.5 from the parent; the icon's own alpha stays as it was set.
    EXPECT_NEAR(icon->finalAlpha(), 0.25f, 1e-4f);
    EXPECT_FLOAT_EQ(icon->alpha(), 0.5f);
}
