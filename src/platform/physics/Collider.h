#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace tv {

class PhysicMaterial;
class Rigidbody;

// A shape that rays and trigger volumes see. It takes part in physics while it is enabled and
// its object is active; a trigger is found by rays like any other collider.
class Collider : public Behaviour {
    TV_CLASS(Collider, Behaviour)

public:
    ~Collider() override;

    bool isTrigger = false;
    // Friction and bounciness of the surface; none means the defaults. Scene files name the
    // asset by its resource path ("material": "BundleAssets/Shared/PhysicMaterials/Rubber").
    Ref<PhysicMaterial> sharedMaterial;

    // The world-space box around the shape.
    Bounds bounds() const { return ComputeBounds(); }
    // The rigid body on this object or the nearest parent that has one.
    Rigidbody* attachedRigidbody() const;
    // This collider alone, whatever its layer or trigger flag.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    // A convex piece in world space: the hull of the points grown by the radius.
    struct Hull {
        std::vector<Vector3> points;
        float radius = 0.0f;
    };
    // The shape as convex pieces, for overlap tests.
    virtual void GetHulls(std::vector<Hull>& out) const = 0;
    virtual Bounds ComputeBounds() const = 0;

protected:
    // The nearest hit on the shape within maxDistance: point, normal, distance and, for meshes,
    // texture coordinates and triangle.
    virtual bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

    void OnEnable() override;
    void OnDisable() override;

    friend class Physics;
};

}  // namespace tv
