#pragma once

#include "platform/core/Math.h"

namespace tv {

class Collider;
class Rigidbody;
class Transform;

// What a ray found. Texture coordinates and the triangle are only known for mesh colliders.
struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Collider* collider = nullptr;
    // The rigid body's transform when the collider belongs to one, else the collider's own.
    Transform* transform = nullptr;
    Rigidbody* rigidbody = nullptr;
    Vector2 textureCoord{0.0f};
    // The second set (light maps); the first set when the mesh has no second one.
    Vector2 textureCoord2{0.0f};
    Vector3 barycentricCoordinate{0.0f};
    int triangleIndex = -1;
};

}  // namespace tv
