#pragma once

#include "platform/core/ClassMacros.h"
#include "platform/ui/UITweener.h"

namespace tv {

// Tweens the colour (alpha included) of its object's widget, or of its renderer's material.
class TweenColor : public UITweener {
    TV_CLASS(TweenColor, UITweener)

public:
    Color from = Color::white;
    Color to = Color::white;

    Color value() const;
    void SetValue(const Color& color);

protected:
    void OnSample(float t) override;
};

}  // namespace tv
