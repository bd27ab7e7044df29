#pragma once

#include "platform/core/ClassMacros.h"
#include "platform/ui/UITweener.h"

namespace tv {

// Tweens the alpha of its object's widget (else of its panel, else of its renderer's material
// colour).
class TweenAlpha : public UITweener {
    TV_CLASS(TweenAlpha, UITweener)

public:
    float from = 1.0f;
    float to = 1.0f;

    float value() const;
    void SetValue(float alpha);

protected:
    void OnSample(float t) override;
};

}  // namespace tv
