#pragma once

#include "platform/core/ClassMacros.h"
#include "platform/physics/Collider.h"

namespace tv {

// A capsule along one local axis (0 x, 1 y, 2 z); `height` includes both rounded ends.
class CapsuleCollider : public Collider {
    TV_CLASS(CapsuleCollider, Collider)

public:
    Vector3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    // The world segment the capsule is rounded around, and its world radius.
    void WorldSegment(Vector3& a, Vector3& b, float& worldRadius) const;

    void GetHulls(std::vector<Hull>& out) const override;
    Bounds ComputeBounds() const override;

protected:
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace tv
