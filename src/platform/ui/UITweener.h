#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"
#include "platform/ui/TweenTimeline.h"

namespace tv {

class GameObject;

template <class E>
struct EnumNames;
template <>
struct EnumNames<TweenCurve> {
    static constexpr std::array<std::string_view, 4> names{"Linear", "EaseIn", "EaseOut",
                                                           "EaseInOut"};
};
template <>
struct EnumNames<TweenStyle> {
    static constexpr std::array<std::string_view, 3> names{"Once", "Loop", "PingPong"};
};

// A tween component: while enabled it moves a value from its "from" to its "to" over
// `duration` seconds after `delay`, along `curve`, once, looping or back and forth. It runs on
// real time unless ignoreTimeScale is off, so it also plays while the game is paused. A once
// tween that arrives disables itself and then sends `callWhenFinished` by name to
// `eventReceiver`, once; enabling it again resumes where it stood.
class UITweener : public Behaviour {
    TV_CLASS(UITweener, Behaviour)

public:
    float duration = 1.0f;
    float delay = 0.0f;
    TweenCurve curve = TweenCurve::Linear;
    TweenStyle style = TweenStyle::Once;
    bool ignoreTimeScale = true;
    Ref<GameObject> eventReceiver;
    std::string callWhenFinished;
    int tweenGroup = 0;

    // Enables the tween and runs it towards "to" (forward) or back towards "from".
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Plays the other way.
    void Toggle() { Play(!timeline_.IsForward()); }
    // Back to "from" (the delay counts again) and shows it.
    void ResetToBeginning();

    // Linear progress 0..1 and the curve applied to it.
    float tweenFactor() const { return timeline_.Progress(); }
    float curvedFactor() const { return timeline_.Value(); }
    bool isForward() const { return timeline_.IsForward(); }
    bool isFinished() const { return timeline_.IsFinished(); }
    // Shows the value of the present progress.
    void Sample();
    // Jumps to a linear progress (0..1) and shows it; an enabled once tween at 1 ends in its
    // next update and sends its finish message then.
    void SetFactor(float progress);

    // The tween whose finish message is being sent.
    static UITweener* current();

    void Update() override;

protected:
    // t: the curved progress, 0 at "from" and 1 at "to".
    virtual void OnSample(float t) = 0;

private:
    void Sync();
    TweenTimeline timeline_;
};

}  // namespace tv
