#pragma once

#include <optional>
#include <span>

#include <glm/vec3.hpp>

// The exact shape tests behind the colliders: ray casts against primitives and triangles, and
// the distance between convex point hulls that the trigger overlaps are built on.
namespace tv::geometry {

struct ShapeHit {
    float distance = 0.0f;
    glm::vec3 normal{0.0f};
};

struct TriangleHit {
    float distance = 0.0f;
    float u = 0.0f;  // barycentric weight of the second corner
    float v = 0.0f;  // barycentric weight of the third corner
    bool frontFace = true;
};

// A box centred on the origin with half size `halfExtents`. `direction` need not be unit
// length; the distance is measured in multiples of it. A ray starting inside the box misses,
// as for every solid shape below: a ray cast from within a collider does not see it.
std::optional<ShapeHit> RayBox(const glm::vec3& origin, const glm::vec3& direction,
                               const glm::vec3& halfExtents);

std::optional<ShapeHit> RaySphere(const glm::vec3& origin, const glm::vec3& unitDirection,
                                  const glm::vec3& center, float radius);

// A capsule around the segment a-b.
std::optional<ShapeHit> RayCapsule(const glm::vec3& origin, const glm::vec3& unitDirection,
                                   const glm::vec3& a, const glm::vec3& b, float radius);

// The front face is the side cross(v1 - v0, v2 - v0) points to, as for the renderer's meshes.
std::optional<TriangleHit> RayTriangle(const glm::vec3& origin, const glm::vec3& direction,
                                       const glm::vec3& v0, const glm::vec3& v1,
                                       const glm::vec3& v2, bool hitBackfaces);

glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);

// Distance between the convex hulls of two point sets, 0 when they overlap.
float HullDistance(std::span<const glm::vec3> a, std::span<const glm::vec3> b);

// Each shape is the hull of its points grown by a radius: a sphere is one point, a capsule two,
// a box eight corners, a triangle three with radius 0. Touching counts as overlapping.
bool HullsOverlap(std::span<const glm::vec3> a, float radiusA, std::span<const glm::vec3> b,
                  float radiusB);

}  // namespace tv::geometry
