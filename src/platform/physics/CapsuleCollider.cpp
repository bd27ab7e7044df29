/*
 * Reduces the capsule to a world segment and one radius through WorldSegment, on which hull,
 * bounds and ray test all build. The world shape therefore stays a true capsule even under uneven
 * scale.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/physics/Intersections.h"

namespace tv {

TV_DEFINE_CLASS(CapsuleCollider) {
    c.Field("center", &CapsuleCollider::center);
    c.Field("radius", &CapsuleCollider::radius);
    c.Field("height", &CapsuleCollider::height);
    c.Field("direction", &CapsuleCollider::direction);
}

void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& worldRadius) const {
    const int axis = std::clamp(direction, 0, 2);
    const Vector3 scale = glm::abs(transform()->lossyScale());
    const float axisScale = scale[axis];
    // The larger of the two sideways scales wins, since a capsule has a single radius. For axis 1
    // these are components 2 and 0.
    const float sideScale = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
    worldRadius = std::abs(radius) * sideScale;
    // The rounded ends are taken off the height: height 2 and radius 0.5 at scale 1 leave 0.5 on
    // each side of the centre. A height below twice the radius leaves 0, and the capsule becomes a
    // sphere.
    const float halfSegment = std::max(std::abs(height) * axisScale * 0.5f - worldRadius, 0.0f);
    Vector3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    const Vector3 worldAxis = SafeNormalize(transform()->TransformDirection(localAxis));
    const Vector3 worldCenter = transform()->TransformPoint(center);
    a = worldCenter - worldAxis * halfSegment;
    b = worldCenter + worldAxis * halfSegment;
}

void CapsuleCollider::GetHulls(std::vector<Hull>& out) const {
    Vector3 a, b;
    float r = 0.0f;
    WorldSegment(a, b, r);
    out.push_back({{a, b}, r});
}

Bounds CapsuleCollider::ComputeBounds() const {
    Vector3 a, b;
    float r = 0.0f;
    WorldSegment(a, b, r);
    Bounds bounds;
    bounds.SetMinMax(glm::min(a, b) - Vector3(r), glm::max(a, b) + Vector3(r));
    return bounds;
}

bool CapsuleCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 a, b;
    float r = 0.0f;
    WorldSegment(a, b, r);
    const auto found = geometry::RayCapsule(ray.origin, ray.direction, a, b, r);
    if (!found || found->distance > maxDistance) return false;
    hit.distance = found->distance;
    hit.point = ray.GetPoint(found->distance);
    hit.normal = found->normal;
    return true;
}

}  // namespace tv
