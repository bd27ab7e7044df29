#pragma once

#include "platform/core/ClassMacros.h"
#include "platform/physics/Collider.h"

namespace tv {

// A box in the object's local space, turned and scaled with it.
class BoxCollider : public Collider {
    TV_CLASS(BoxCollider, Collider)

public:
    Vector3 center{0.0f};
    Vector3 size{1.0f};

    void GetHulls(std::vector<Hull>& out) const override;
    Bounds ComputeBounds() const override;

protected:
    bool RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace tv
