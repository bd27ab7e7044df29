#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tv {
class TweenColor;
}

namespace tabbyvale {
// Holds a fade overlay still for `time` seconds: before its colour tween runs ("In": the
// screen stays at the fade's first colour), or after it ("Out": the screen stays at the last
// colour, then the fade's own finish message goes out and the overlay is removed).
class HoldFade : public tv::Behaviour {
    TV_CLASS(HoldFade, tv::Behaviour)

public:
    // What is left after the held message goes out, before the overlay is removed.
    static constexpr float REMOVE_AFTER_HOLD = 0.1f;

    std::string type = "In";
    float time = 1.0f;
    tv::Ref<tv::TweenColor> fadeTween;
    tv::Color fadeTweenFromColor;
    tv::Color fadeTweenToColor;
    std::string fadeTweenCall;
    tv::Ref<tv::GameObject> fadeTweenTarget;
    tv::Ref<tv::TweenColor> holdTween;

    void Start() override;
    void HoldDone();
    void FadeDone();
};
}  // namespace tabbyvale
