/*
 * Runs a one-shot scale change: Initialize takes the present scale as the start and resets the
 * clock, Update advances it and removes the component at the end.
 */
#include "interface/ScalerScript.h"

#include <limits>

#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace tabbyvale {
TV_DEFINE_CLASS(ScalerScript) {
    c.Field("pStartScale", &ScalerScript::pStartScale);
    c.Field("pEndScale", &ScalerScript::pEndScale);
    c.Field("pInvDuration", &ScalerScript::pInvDuration);
    c.Field("pTime", &ScalerScript::pTime);
}

void ScalerScript::Initialize(float anEndScale, float aDuration) {
    pStartScale = transform()->localScale();
    pEndScale = tv::Vector3(anEndScale, anEndScale, anEndScale);
    pTime = 0.0f;
    if (aDuration > 0.0f) {
        // A duration of 0.5 gives 2, so after 0.25 seconds the factor is 0.5, halfway.
        pInvDuration = 1.0f / aDuration;
    } else {
        // Makes the next Update take its ending branch, which removes the component.
        pInvDuration = std::numeric_limits<float>::infinity();
        transform()->SetLocalScale(pEndScale);
    }
}

void ScalerScript::Update() {
    pTime += tv::Time::deltaTime();
    const float factor = pTime * pInvDuration;
    // Written so that an endless factor (no duration) and 0 times endless both end it.
    if (!(factor <= 1.0f)) {
        transform()->SetLocalScale(pEndScale);
        // Removes this component only; the object stays, at its end scale.
        tv::Object::Destroy(this);
        return;
    }
    transform()->SetLocalScale(tv::LerpUnclamped(pStartScale, pEndScale, factor));
}
}  // namespace tabbyvale
