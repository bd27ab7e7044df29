/*
 * Grows, tests and ray-casts boxes kept as centre and half size. Growing and point tests go
 * through the derived corners, while box overlap compares centre distances with summed half sizes.
 */
#include "platform/physics/Bounds.h"

#include <glm/common.hpp>

#include "platform/physics/Intersections.h"

namespace tv {

void Bounds::SetMinMax(const glm::vec3& aMin, const glm::vec3& aMax) {
    center = (aMin + aMax) * 0.5f;
    extents = (aMax - aMin) * 0.5f;
}

void Bounds::Encapsulate(const glm::vec3& point) {
    SetMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

bool Bounds::Contains(const glm::vec3& point) const {
    const glm::vec3 lo = min();
    const glm::vec3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
           point.z >= lo.z && point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const glm::vec3 d = glm::abs(center - other.center);
    const glm::vec3 e = extents + other.extents;
    return d.x <= e.x && d.y <= e.y && d.z <= e.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    if (Contains(ray.origin)) {
        distance = 0.0f;
        return true;
    }
    // RayBox takes a box centred on the origin, hence the shift by the centre. It also reports a
    // miss for an origin inside the box, so Contains must answer that case first.
    const auto hit = geometry::RayBox(ray.origin - center, ray.direction, extents);
    if (!hit) return false;
    distance = hit->distance;
    return true;
}

}  // namespace tv
