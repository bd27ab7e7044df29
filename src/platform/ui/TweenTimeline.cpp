#include "platform/ui/TweenTimeline.h"

#include <algorithm>
#include <cmath>

namespace tv {

TweenTimeline::TweenTimeline(float duration, float delay, TweenCurve curve, TweenStyle style)
    : curve_(curve), style_(style) {
    set_duration(duration);
    set_delay(delay);
}

bool TweenTimeline::Update(float dt) {
    if (finished_ || dt < 0.0f) return false;
    if (!started_) {
        // The delay is read when the run starts, so settings made after construction count.
        started_ = true;
        delayLeft_ = delay_;
    }
    if (delayLeft_ > 0.0f) {
        if (dt < delayLeft_) {
            delayLeft_ -= dt;
            return false;
        }
        dt -= delayLeft_;
        delayLeft_ = 0.0f;
    }

    const float end = forward_ ? 1.0f : 0.0f;
    if (duration_ <= 0.0f) {
        // Nothing to animate: land on the end in the first update, whatever the style.
        progress_ = end;
        finished_ = style_ == TweenStyle::Once;
        return finished_;
    }

    float next = progress_ + (forward_ ? dt : -dt) / duration_;
    switch (style_) {
        case TweenStyle::Once:
            if ((forward_ && next >= 1.0f) || (!forward_ && next <= 0.0f)) {
                progress_ = end;
                finished_ = true;
                return true;
            }
            break;
        case TweenStyle::Loop:
            // A loop restarts at its own beginning, so the leftover time carries into the next lap.
            next -= std::floor(next);
            break;
        case TweenStyle::PingPong:
            // Bounce off either end. Folding the overshoot with a modulo keeps a huge dt
            // (a long hitch) from looping once per lap.
            if (next > 1.0f || next < 0.0f) {
                float phase = std::fmod(next, 2.0f);
                if (phase < 0.0f) phase += 2.0f;
                if (phase > 1.0f) {
                    next = 2.0f - phase;
                    forward_ = !forward_;
                } else {
                    next = phase;
                }
            }
            break;
    }
    progress_ = std::clamp(next, 0.0f, 1.0f);
    return false;
}

void TweenTimeline::Play(bool forward) {
    forward_ = forward;
    finished_ = false;
}

void TweenTimeline::ResetToBeginning() {
    progress_ = 0.0f;
    started_ = false;
    finished_ = false;
}

void TweenTimeline::SetProgress(float progress) {
    progress_ = std::clamp(progress, 0.0f, 1.0f);
    started_ = true;
    delayLeft_ = 0.0f;
}

float TweenTimeline::Evaluate(TweenCurve curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (curve) {
        case TweenCurve::Linear:
            return t;
        case TweenCurve::EaseIn:
            return t * t;
        case TweenCurve::EaseOut:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case TweenCurve::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
    }
    return t;
}

std::optional<TweenCurve> TweenTimeline::ParseCurve(std::string_view name) {
    if (name == "Linear") return TweenCurve::Linear;
    if (name == "EaseIn") return TweenCurve::EaseIn;
    if (name == "EaseOut") return TweenCurve::EaseOut;
    if (name == "EaseInOut") return TweenCurve::EaseInOut;
    return std::nullopt;
}

std::optional<TweenStyle> TweenTimeline::ParseStyle(std::string_view name) {
    if (name == "Once") return TweenStyle::Once;
    if (name == "Loop") return TweenStyle::Loop;
    if (name == "PingPong") return TweenStyle::PingPong;
    return std::nullopt;
}

}  // namespace tv
