#pragma once

#include <array>

#include "cat/Interactiveobject.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"

namespace tabbyvale {
// The toy mouse: it runs from point to point along six fixed points while the cat watches,
// chases it to just beside where it stopped and pounces, three times over.
class ToyMouse : public Interactiveobject {
    TV_CLASS(ToyMouse, Interactiveobject)

public:
    void Start() override;
    void SpecificObjectChanges() override;
    void ResetObject() override;

    // One frame of the mouse's run; arriving at the target advances the sequence.
    void MoveTowards(const tv::Vector3& aTarget);

    static constexpr int POINT_COUNT = 6;
    // The model's pitch correction, added to the shown rotation.
    static constexpr float MODEL_PITCH = 270.0f;

    float rotationTimer = 0.0f;
    std::array<tv::Vector3, POINT_COUNT> dummyPositions{};
    float movementSpeed = 1.0f;
    tv::Quaternion saveRotation = tv::kQuaternionIdentity;
    tv::Quaternion startRotation = tv::kQuaternionIdentity;

private:
    // Where the cat chases to: just beside the point the mouse actually stopped at.
    void pSetChaseTarget(int aStep, const tv::Vector3& anOffset);
};
}  // namespace tabbyvale
