/*
 * Drives a tween component from a timeline and hands the curved progress to the subclass through
 * OnSample. Update and Sample both copy the public fields into the timeline first, so edits made
 * while it runs take effect.
 */
#include "platform/ui/UITweener.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace tv {

TV_REGISTER_CLASS(UITweener) {
    c.Field("duration", &UITweener::duration);
    c.Field("delay", &UITweener::delay);
    c.Field("curve", &UITweener::curve);
    c.Field("style", &UITweener::style);
    c.Field("ignoreTimeScale", &UITweener::ignoreTimeScale);
    c.Field("eventReceiver", &UITweener::eventReceiver);
    c.Field("callWhenFinished", &UITweener::callWhenFinished);
    c.Field("tweenGroup", &UITweener::tweenGroup);
    c.Method("PlayForward", &UITweener::PlayForward);
    c.Method("PlayReverse", &UITweener::PlayReverse);
    c.Method("Toggle", &UITweener::Toggle);
    c.Method("ResetToBeginning", &UITweener::ResetToBeginning);
}

namespace {
// Held as a Ref inside a function, so it is built on first use.
Ref<UITweener>& Current() {
    static Ref<UITweener> tween;
    return tween;
}
}  // namespace

UITweener* UITweener::current() {
    return Current().get();
}

void UITweener::Sync() {
    // Fields may change at any time (a fade is configured after it was copied).
    timeline_.set_duration(duration);
    timeline_.set_delay(delay);
    timeline_.set_curve(curve);
    timeline_.set_style(style);
}

void UITweener::Play(bool forward) {
    timeline_.Play(forward);
    SetEnabled(true);
    // Shows the present value at once instead of waiting for the next Update.
    Sample();
}

void UITweener::ResetToBeginning() {
    timeline_.ResetToBeginning();
    Sample();
}

void UITweener::Sample() {
    Sync();
    OnSample(timeline_.Value());
}

void UITweener::SetFactor(float progress) {
    timeline_.SetProgress(progress);
    Sample();
}

void UITweener::Update() {
    Sync();
    const float dt = ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime();
    const bool finished = timeline_.Update(dt);
    OnSample(timeline_.Value());
    if (!finished) return;
    // Disabled before the message goes out: a receiver that calls Play again leaves the tween
    // enabled. Current is also set first, so the receiver can ask which tween finished.
    SetEnabled(false);
    Current() = this;
    if (GameObject* receiver = eventReceiver.get(); receiver && !callWhenFinished.empty()) {
        receiver->SendMessage(callWhenFinished);
    }
}

}  // namespace tv
