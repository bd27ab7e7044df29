/*
 * Supplies the sphere's shape to the collider queries. The world center and radius are derived
 * from the transform on each call, and the hull, the bounds and the ray test all build on those
 * two, so they agree with one another.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/physics/Intersections.h"

namespace tv {

TV_DEFINE_CLASS(SphereCollider) {
    c.Field("center", &SphereCollider::center);
    c.Field("radius", &SphereCollider::radius);
}

Vector3 SphereCollider::worldCenter() const {
    return transform()->TransformPoint(center);
}

float SphereCollider::worldRadius() const {
    const Vector3 scale = glm::abs(transform()->lossyScale());
    // Mirrored axes and a negative radius count by their size: radius 0.5 under scale (1, -3, 2)
    // gives 1.5.
    return std::abs(radius) * std::max({scale.x, scale.y, scale.z});
}

void SphereCollider::GetHulls(std::vector<Hull>& out) const {
    // One point with a radius around it is the whole sphere.
    out.push_back({{worldCenter()}, worldRadius()});
}

Bounds SphereCollider::ComputeBounds() const {
    return Bounds(worldCenter(), Vector3(worldRadius() * 2.0f));
}

bool SphereCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const auto found = geometry::RaySphere(ray.origin, ray.direction, worldCenter(), worldRadius());
    if (!found || found->distance > maxDistance) return false;
    hit.distance = found->distance;
    hit.point = ray.GetPoint(found->distance);
    hit.normal = found->normal;
    return true;
}

}  // namespace tv
