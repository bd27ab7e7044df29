#pragma once

#include <cstdint>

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

private:
    // Rays and trigger checks ask for the bounds many times a frame; they are kept for as long
    // as neither the box nor its transform chain has changed.
    struct BoundsCache {
        uint64_t takenAt = 0;  // Transform::changeCount() then; 0: nothing kept
        Vector3 center{0.0f};
        Vector3 size{0.0f};
        Bounds bounds;
    };
    mutable BoundsCache boundsCache_;
};

}  // namespace tv
