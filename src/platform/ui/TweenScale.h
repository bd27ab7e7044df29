#pragma once

#include "platform/core/ClassMacros.h"
#include "platform/ui/UITweener.h"

namespace tv {

// Tweens its object's local scale.
class TweenScale : public UITweener {
    TV_CLASS(TweenScale, UITweener)

public:
    Vector3 from{1.0f};
    Vector3 to{1.0f};

protected:
    void OnSample(float t) override;
};

}  // namespace tv
