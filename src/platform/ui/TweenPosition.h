#pragma once

#include "platform/core/ClassMacros.h"
#include "platform/ui/UITweener.h"

namespace tv {

// Tweens its object's local position (its world position with worldSpace).
class TweenPosition : public UITweener {
    TV_CLASS(TweenPosition, UITweener)

public:
    Vector3 from{0.0f};
    Vector3 to{0.0f};
    bool worldSpace = false;

protected:
    void OnSample(float t) override;
};

}  // namespace tv
