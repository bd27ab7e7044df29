#pragma once

#include "platform/core/ClassMacros.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace tv {

// Marks the colliders on its object and below as one body. Nothing integrates its velocities:
// bodies move only when their transforms are moved, which is all triggers need.
class Rigidbody : public Component {
    TV_CLASS(Rigidbody, Component)

public:
    bool isKinematic = false;
    bool useGravity = true;
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    Vector3 velocity{0.0f};
    Vector3 angularVelocity{0.0f};

    Vector3 position() const;
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);
};

}  // namespace tv
