#pragma once

#include <unordered_map>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"

namespace tv {
class Transform;
class UIWidget;
}  // namespace tv

namespace tabbyvale {
// On a screen narrower than `narrowerThan` interface pixels the rows tied to the screen's
// bottom edge under this object stand `lift` pixels higher, clear of the buttons in the bottom
// corners that then reach under them, and the object's other children move up by `liftOthers`
// to make room; on a wider screen everything stands where it was authored.
class NarrowLift : public tv::Behaviour {
    TV_CLASS(NarrowLift, tv::Behaviour)

public:
    float narrowerThan = 1200.0f;
    float lift = 100.0f;
    float liftOthers = 60.0f;

    void Update() override;

private:
    std::unordered_map<tv::UIWidget*, float> pAnchored;
    std::unordered_map<tv::Transform*, float> pPlaced;
};
}  // namespace tabbyvale
