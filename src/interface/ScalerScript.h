#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"

namespace tabbyvale {
// Scales its object linearly from its present scale to a uniform end scale, then removes
// itself.
class ScalerScript : public tv::Behaviour {
    TV_CLASS(ScalerScript, tv::Behaviour)

public:
    tv::Vector3 pStartScale{1.0f, 1.0f, 1.0f};
    tv::Vector3 pEndScale{0.0f, 0.0f, 0.0f};
    float pInvDuration = 1.0f;
    float pTime = 0.0f;

    // A duration of 0 (or less) puts the end scale on at once.
    void Initialize(float anEndScale, float aDuration);
    void Update() override;
};
}  // namespace tabbyvale
