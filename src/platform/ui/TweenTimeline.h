#pragma once

#include <optional>
#include <string_view>

namespace tv {

enum class TweenCurve { Linear, EaseIn, EaseOut, EaseInOut };
enum class TweenStyle { Once, Loop, PingPong };

// The clock of one tween, apart from what it animates: the alpha, scale, colour and position
// tweens each own one and interpolate from their "from" to their "to" by Value().
// Progress runs from 0 (the "from" end) to 1 (the "to" end); playing in reverse runs it back.
// The caller decides which clock feeds Update (the interface uses real time by default).
class TweenTimeline {
public:
    TweenTimeline() = default;
    TweenTimeline(float duration, float delay, TweenCurve curve, TweenStyle style);

    // Advances by dt seconds. True in the one update in which a once-tween reaches its end;
    // the owner then disables itself and sends its finish message. Loops never finish.
    bool Update(float dt);

    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    // Sets the direction and, if a once-tween had already finished, lets it run (or end) again.
    void Play(bool forward);
    // Back to the "from" end; the delay applies again. The direction is kept.
    void ResetToBeginning();
    // Jumps to a progress (clamped to 0..1) without waiting for the delay.
    void SetProgress(float progress);

    // Linear progress 0..1 and the curve applied to it.
    float Progress() const { return progress_; }
    float Value() const { return Evaluate(curve_, progress_); }
    bool IsForward() const { return forward_; }
    bool IsFinished() const { return finished_; }

    float duration() const { return duration_; }
    float delay() const { return delay_; }
    TweenCurve curve() const { return curve_; }
    TweenStyle style() const { return style_; }
    void set_duration(float seconds) { duration_ = seconds < 0.0f ? 0.0f : seconds; }
    void set_delay(float seconds) { delay_ = seconds < 0.0f ? 0.0f : seconds; }
    void set_curve(TweenCurve curve) { curve_ = curve; }
    void set_style(TweenStyle style) { style_ = style; }

    static float Evaluate(TweenCurve curve, float t);
    // Names as the scene files write them: "Linear", "EaseIn", "EaseOut", "EaseInOut";
    // "Once", "Loop", "PingPong".
    static std::optional<TweenCurve> ParseCurve(std::string_view name);
    static std::optional<TweenStyle> ParseStyle(std::string_view name);

private:
    float duration_ = 1.0f;
    float delay_ = 0.0f;
    TweenCurve curve_ = TweenCurve::Linear;
    TweenStyle style_ = TweenStyle::Once;

    float progress_ = 0.0f;
    float delayLeft_ = 0.0f;
    bool started_ = false;
    bool forward_ = true;
    bool finished_ = false;
};

}  // namespace tv
