#include "platform/physics/BoxCollider.h"

#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/physics/Intersections.h"

namespace tv {

TV_REGISTER_CLASS(BoxCollider) {
    c.Field("center", &BoxCollider::center);
    c.Field("size", &BoxCollider::size);
}

namespace {

std::vector<Vector3> WorldCorners(const Matrix4& toWorld, const Vector3& center,
                                  const Vector3& half) {
    std::vector<Vector3> corners;
    corners.reserve(8);
    for (int i = 0; i < 8; ++i) {
        const Vector3 sign(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
        corners.push_back(Vector3(toWorld * Vector4(center + sign * half, 1.0f)));
    }
    return corners;
}

}  // namespace

void BoxCollider::GetHulls(std::vector<Hull>& out) const {
    out.push_back(
        {WorldCorners(transform()->localToWorldMatrix(), center, glm::abs(size) * 0.5f), 0.0f});
}

Bounds BoxCollider::ComputeBounds() const {
    const auto corners =
        WorldCorners(transform()->localToWorldMatrix(), center, glm::abs(size) * 0.5f);
    Bounds bounds(corners[0], Vector3(0.0f));
    for (const Vector3& corner : corners) bounds.Encapsulate(corner);
    return bounds;
}

bool BoxCollider::RaycastShape(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const Matrix4 toWorld = transform()->localToWorldMatrix();
    if (std::abs(glm::determinant(glm::mat3(toWorld))) < 1e-12f)
        return false;  // flattened to nothing
    const Matrix4 toLocal = glm::inverse(toWorld);
    // The local direction is not normalised, so distances along it stay world distances.
    const Vector3 origin = Vector3(toLocal * Vector4(ray.origin, 1.0f)) - center;
    const Vector3 direction(toLocal * Vector4(ray.direction, 0.0f));
    const auto found = geometry::RayBox(origin, direction, glm::abs(size) * 0.5f);
    if (!found || found->distance > maxDistance) return false;
    hit.distance = found->distance;
    hit.point = ray.GetPoint(found->distance);
    hit.normal = SafeNormalize(Vector3(glm::transpose(toLocal) * Vector4(found->normal, 0.0f)));
    return true;
}

}  // namespace tv
