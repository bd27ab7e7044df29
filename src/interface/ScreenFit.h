#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"

namespace tabbyvale {
// Shrinks its object, evenly, when the screen is narrower than the object was laid out for:
// `designWidth` interface pixels, plus `reserve` pixels that other widgets keep for themselves
// (the buttons in a corner). It never grows past the scale it was authored with, so on a wide
// screen nothing changes. Anchored widgets stay anchored: their anchors allow for the scale.
class ScreenFit : public tv::Behaviour {
    TV_CLASS(ScreenFit, tv::Behaviour)

public:
    float designWidth = 1280.0f;
    float reserve = 0.0f;

    // The scale for a screen this many interface pixels wide.
    float ScaleFor(float aScreenWidth) const;

    void Awake() override;
    void Update() override;

private:
    float pAuthored = 1.0f;
};
}  // namespace tabbyvale
