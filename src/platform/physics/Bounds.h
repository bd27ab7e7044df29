#pragma once

#include <glm/vec3.hpp>

#include "platform/physics/Ray.h"

namespace tv {

// An axis-aligned box in world space, given by its centre and half size.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};

    Bounds() = default;
    Bounds(const glm::vec3& aCenter, const glm::vec3& aSize)
        : center(aCenter), extents(aSize * 0.5f) {}

    glm::vec3 size() const { return extents * 2.0f; }
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    void SetMinMax(const glm::vec3& aMin, const glm::vec3& aMax);

    void Encapsulate(const glm::vec3& point);
    void Encapsulate(const Bounds& other);
    void Expand(float amount) { extents += glm::vec3(amount * 0.5f); }

    bool Contains(const glm::vec3& point) const;
    // Touching counts: colliders that only share a face are treated as overlapping.
    bool Intersects(const Bounds& other) const;
    // Distance along the ray to the box, 0 when the origin is inside.
    bool IntersectRay(const Ray& ray, float& distance) const;
};

}  // namespace tv
