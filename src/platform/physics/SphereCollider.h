#pragma once

#include "platform/core/ClassMacros.h"
#include "platform/physics/Collider.h"

namespace tv {

// A sphere around a local point. It stays round under non-uniform scale: the radius grows with
// the largest scale axis.
class SphereCollider : public Collider {
    TV_CLASS(SphereCollider, Collider)

public:
    Vector3 center{0.0f};
    float radius = 0.5f;

    Vector3 worldCenter() const;
    float worldRadius() const;

    void GetHulls(std::vector<Hull>& out) const override;
    Bounds ComputeBounds() const override;

protected:
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace tv
