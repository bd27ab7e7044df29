#pragma once

#include <array>

#include "cat/Interactiveobject.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"

namespace tabbyvale {
// The woollen ball: the cat paws it, it rolls to one of three points, the cat runs after it,
// paws it again and it rolls home.
class ToyWoolenBall : public Interactiveobject {
    TV_CLASS(ToyWoolenBall, Interactiveobject)

public:
    void Start() override;
    void SpecificObjectChanges() override;
    void ResetObject() override;

    // One frame of the ball's roll, spinning by aRotation degrees; arriving advances the sequence.
    void MoveTowards(const tv::Vector3& aTarget, float aRotation);

    static constexpr int POINT_COUNT = 4;
    // Per frame, so the spin follows the frame rate.
    static constexpr float SPIN_DEGREES = 10.0f;
    // Where the ball comes to rest beside the point the cat runs to.
    static inline const tv::Vector3 REST_OFFSET{0.0f, 0.15f, 0.4f};

    std::array<tv::Vector3, POINT_COUNT> dummyPositions{};
    float rotationTimer = 0.0f;
    int randomDummy = 0;
    float movementSpeed = 1.0f;
    tv::Quaternion startRotation = tv::kQuaternionIdentity;
    tv::Vector3 startPosition{0.0f};
    float currentRotationValue = 0.0f;
};
}  // namespace tabbyvale
