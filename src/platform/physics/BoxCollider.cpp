/*
 * Gives a local box its world hull, bounds and ray hits. Hull and bounds both come from the eight
 * corners moved by the object's matrix, whereas a ray is taken into local space and tested against
 * the unrotated box. Negative sizes count by their absolute value in all three.
 */
#include "platform/physics/BoxCollider.h"

#include <array>
#include <cmath>

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/physics/Intersections.h"

namespace tv {

TV_DEFINE_CLASS(BoxCollider) {
    c.Field("center", &BoxCollider::center);
    c.Field("size", &BoxCollider::size);
}

namespace {

std::array<Vector3, 8> WorldCorners(const Matrix4& toWorld, const Vector3& center,
                                    const Vector3& half) {
    std::array<Vector3, 8> corners;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks the sign on one axis: i = 5 gives (1, -1, 1).
        const Vector3 sign(i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f);
        corners[static_cast<size_t>(i)] = Vector3(toWorld * Vector4(center + sign * half, 1.0f));
    }
    return corners;
}

}  // namespace

void BoxCollider::GetHulls(std::vector<Hull>& out) const {
    const auto corners =
        WorldCorners(transform()->localToWorldMatrix(), center, glm::abs(size) * 0.5f);
    out.push_back({std::vector<Vector3>(corners.begin(), corners.end()), 0.0f});
}

Bounds BoxCollider::ComputeBounds() const {
    BoundsCache& cache = boundsCache_;
    if (cache.takenAt != 0 && transform()->lastChangeAbove() <= cache.takenAt &&
        cache.center == center && cache.size == size) {
        return cache.bounds;
    }
    // The counter is read before the matrix, so a transform change counted after this point makes
    // the kept bounds stale instead of current.
    const uint64_t now = Transform::changeCount();
    const auto corners =
        WorldCorners(transform()->localToWorldMatrix(), center, glm::abs(size) * 0.5f);
    Bounds bounds(corners[0], Vector3(0.0f));
    for (const Vector3& corner : corners) bounds.Encapsulate(corner);
    cache = {now, center, size, bounds};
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
    // Normals go through the transposed inverse, which keeps them perpendicular to the faces under
    // uneven scale. The translation ends up in w and is dropped.
    hit.normal = SafeNormalize(Vector3(glm::transpose(toLocal) * Vector4(found->normal, 0.0f)));
    return true;
}

}  // namespace tv
