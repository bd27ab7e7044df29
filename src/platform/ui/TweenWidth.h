#pragma once

#include "platform/core/ClassMacros.h"
#include "platform/ui/UITweener.h"

namespace tv {

// Tweens the width of its object's widget. A sliced sprite grown this way keeps its ends as
// drawn, where a scaled one would squash them.
class TweenWidth : public UITweener {
    TV_CLASS(TweenWidth, UITweener)

public:
    int from = 100;
    int to = 100;

protected:
    void OnSample(float t) override;
};

}  // namespace tv
