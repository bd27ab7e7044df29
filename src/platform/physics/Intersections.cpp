/*
 * Computes ray hits on boxes, spheres, capsules and triangles, and the distance between convex
 * point hulls. The ray tests return the nearest entry point or nothing. HullDistance is the GJK
 * algorithm: it walks a simplex of up to four points of the Minkowski difference towards the
 * origin, with Support proposing points and ReduceSimplex dropping those no longer needed.
 * HullsOverlap adds the radii on top, so rounded shapes need no code of their own.
 */
#include "platform/physics/Intersections.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

namespace tv::geometry {

namespace {

constexpr float kParallel = 1e-12f;

std::optional<ShapeHit> FromSphereDistance(const glm::vec3& origin, const glm::vec3& dir,
                                           const glm::vec3& center, float radius, float t) {
    const glm::vec3 normal = (origin + dir * t - center) / radius;
    return ShapeHit{t, normal};
}

}  // namespace

// Slab test: each axis gives the interval of t in which the ray lies between two faces, and the
// box is hit where all three intervals overlap. From x = -3 with direction 1 and half size 1 the x
// interval is 2 to 4.
std::optional<ShapeHit> RayBox(const glm::vec3& origin, const glm::vec3& direction,
                               const glm::vec3& halfExtents) {
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int nearAxis = -1;
    bool inside = true;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        const float e = halfExtents[axis];
        if (o < -e || o > e) inside = false;
        // A ray parallel to the slab would divide by nearly zero. It misses when it starts outside
        // the slab, and otherwise this axis sets no limit.
        if (std::abs(d) < kParallel) {
            if (o < -e || o > e) return std::nullopt;
            continue;
        }
        float t1 = (-e - o) / d;
        float t2 = (e - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        // The latest entry over the axes is where the ray gets into the box, and its axis names
        // the face that was hit.
        if (t1 > tNear) {
            tNear = t1;
            nearAxis = axis;
        }
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return std::nullopt;
    }
    // No near axis means that every direction component was near zero; a negative tNear means the
    // box was entered behind the origin.
    if (inside || nearAxis < 0 || tNear < 0.0f) return std::nullopt;
    glm::vec3 normal(0.0f);
    // The normal faces against the ray: moving towards +x it enters through the -x face.
    normal[nearAxis] = direction[nearAxis] > 0.0f ? -1.0f : 1.0f;
    return ShapeHit{tNear, normal};
}

std::optional<ShapeHit> RaySphere(const glm::vec3& origin, const glm::vec3& unitDirection,
                                  const glm::vec3& center, float radius) {
    if (radius <= 0.0f) return std::nullopt;
    const glm::vec3 oc = origin - center;
    const float c = glm::dot(oc, oc) - radius * radius;
    if (c < 0.0f) return std::nullopt;  // starts inside
    // With a unit direction the quadratic's leading factor is 1, so the halved form is enough.
    // From 5 units away, aimed at the centre of a sphere of radius 1, b = -5, c = 24 and h = 1,
    // which gives t = 4.
    const float b = glm::dot(oc, unitDirection);
    const float h = b * b - c;
    if (h < 0.0f) return std::nullopt;
    const float t = -b - std::sqrt(h);
    if (t < 0.0f) return std::nullopt;
    return FromSphereDistance(origin, unitDirection, center, radius, t);
}

std::optional<ShapeHit> RayCapsule(const glm::vec3& origin, const glm::vec3& unitDirection,
                                   const glm::vec3& a, const glm::vec3& b, float radius) {
    if (radius <= 0.0f) return std::nullopt;
    // An origin closer to the segment than the radius is inside the capsule and misses, as with
    // the other solids.
    const glm::vec3 startAxis = ClosestPointOnSegment(origin, a, b);
    if (glm::dot(origin - startAxis, origin - startAxis) < radius * radius) return std::nullopt;

    float best = std::numeric_limits<float>::infinity();
    // The cylinder around the segment, between its end planes.
    const glm::vec3 ba = b - a;
    const glm::vec3 oa = origin - a;
    const float baba = glm::dot(ba, ba);
    const float bard = glm::dot(ba, unitDirection);
    const float baoa = glm::dot(ba, oa);
    // The cylinder's quadratic is multiplied through by the squared segment length, which avoids
    // normalising the axis. For a unit direction qa shrinks to 0 as the ray turns parallel to the
    // axis; then the side is skipped and the caps alone decide. A zero-length segment skips it
    // too.
    const float qa = baba - bard * bard;
    if (baba > 0.0f && qa > kParallel * baba) {
        const float qb = baba * glm::dot(unitDirection, oa) - baoa * bard;
        const float qc = baba * glm::dot(oa, oa) - baoa * baoa - radius * radius * baba;
        const float h = qb * qb - qa * qc;
        if (h >= 0.0f) {
            const float t = (-qb - std::sqrt(h)) / qa;
            // y is the hit's position along the axis times the squared length, so 0 to baba spans
            // the segment. Hits beyond that belong to the infinite cylinder and not to the
            // capsule.
            const float y = baoa + t * bard;
            if (t >= 0.0f && y >= 0.0f && y <= baba) best = t;
        }
    }
    // The two end caps; the nearer valid one wins against the body.
    for (const glm::vec3& cap : {a, b}) {
        if (const auto hit = RaySphere(origin, unitDirection, cap, radius))
            best = std::min(best, hit->distance);
    }
    if (!std::isfinite(best)) return std::nullopt;
    const glm::vec3 point = origin + unitDirection * best;
    // Measuring from the closest segment point gives the right normal for both side and caps.
    const glm::vec3 normal = glm::normalize(point - ClosestPointOnSegment(point, a, b));
    return ShapeHit{best, normal};
}

// Möller–Trumbore test: u and v are solved first and reject most misses before t is needed. The
// direction need not be unit length; t counts in multiples of it.
std::optional<TriangleHit> RayTriangle(const glm::vec3& origin, const glm::vec3& direction,
                                       const glm::vec3& v0, const glm::vec3& v1,
                                       const glm::vec3& v2, bool hitBackfaces) {
    const glm::vec3 e1 = v1 - v0;
    const glm::vec3 e2 = v2 - v0;
    const glm::vec3 p = glm::cross(direction, e2);
    const float det = glm::dot(e1, p);
    // The tolerance grows with the edge and direction lengths, so small triangles are not mistaken
    // for degenerate ones.
    const float scale = glm::length(e1) * glm::length(e2) * glm::length(direction);
    if (std::abs(det) <= 1e-9f * scale) return std::nullopt;  // edge-on or degenerate
    // det is the negated dot product of the direction and cross(e1, e2), so it is positive when
    // the ray runs against the face normal.
    const bool front = det > 0.0f;
    if (!front && !hitBackfaces) return std::nullopt;
    const float inv = 1.0f / det;
    const glm::vec3 s = origin - v0;
    const float u = glm::dot(s, p) * inv;
    if (u < 0.0f || u > 1.0f) return std::nullopt;
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(direction, q) * inv;
    if (v < 0.0f || u + v > 1.0f) return std::nullopt;
    const float t = glm::dot(e2, q) * inv;
    if (t < 0.0f) return std::nullopt;
    return TriangleHit{t, u, v, front};
}

glm::vec3 ClosestPointOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float lengthSq = glm::dot(ab, ab);
    // Both ends coincide, and dividing by the length would give NaN.
    if (lengthSq <= 0.0f) return a;
    const float t = std::clamp(glm::dot(p - a, ab) / lengthSq, 0.0f, 1.0f);
    return a + ab * t;
}

namespace {

// Closest point to the origin of the simplex `points` (1 to 4 points of the Minkowski
// difference). Keeps in `points` only the smallest face that holds it. Brute force over the
// faces is plenty for four points and has none of the case analysis that goes wrong on
// degenerate simplices.
struct SimplexResult {
    glm::vec3 closest{0.0f};
    bool containsOrigin = false;
};

// Projects the origin onto a point, line or triangle and fails when the projection falls outside
// it, because a smaller face then holds the closest point. Degenerate faces fail for the same
// reason.
bool ProjectOnFace(const glm::vec3* p, int count, glm::vec3& out) {
    if (count == 1) {
        out = p[0];
        return true;
    }
    if (count == 2) {
        const glm::vec3 d = p[1] - p[0];
        const float dd = glm::dot(d, d);
        if (dd <= 1e-20f) return false;
        // For (-1, 1, 0) and (3, 1, 0), t = 4 / 16 = 0.25 and the closest point is (0, 1, 0).
        const float t = -glm::dot(p[0], d) / dd;
        if (t < 0.0f || t > 1.0f) return false;
        out = p[0] + d * t;
        return true;
    }
    // Triangle: solve the 2x2 normal equations for the barycentric weights.
    const glm::vec3 e1 = p[1] - p[0];
    const glm::vec3 e2 = p[2] - p[0];
    const float a11 = glm::dot(e1, e1), a12 = glm::dot(e1, e2), a22 = glm::dot(e2, e2);
    const float b1 = -glm::dot(p[0], e1), b2 = -glm::dot(p[0], e2);
    const float det = a11 * a22 - a12 * a12;
    if (det <= 1e-12f * a11 * a22 || det <= 0.0f) return false;
    const float s = (b1 * a22 - b2 * a12) / det;
    const float t = (a11 * b2 - a12 * b1) / det;
    if (s < 0.0f || t < 0.0f || s + t > 1.0f) return false;
    out = p[0] + e1 * s + e2 * t;
    return true;
}

// The origin is inside when, for each of the four faces, it lies on the same side as the opposite
// corner. A product of 0 puts it on the face's plane, which passes.
bool TetrahedronContainsOrigin(const std::array<glm::vec3, 4>& p) {
    const auto side = [&](int i, int j, int k, int opposite) {
        const glm::vec3 n = glm::cross(p[j] - p[i], p[k] - p[i]);
        const float toOrigin = glm::dot(n, -p[i]);
        const float toOpposite = glm::dot(n, p[opposite] - p[i]);
        return toOrigin * toOpposite >= 0.0f;
    };
    const glm::vec3 volume = glm::cross(p[1] - p[0], p[2] - p[0]);
    // In a flat tetrahedron the side products are all near 0 and would pass for any origin in its
    // plane.
    if (std::abs(glm::dot(volume, p[3] - p[0])) <= 1e-12f) return false;  // flat
    return side(1, 2, 3, 0) && side(0, 2, 3, 1) && side(0, 1, 3, 2) && side(0, 1, 2, 3);
}

SimplexResult ReduceSimplex(std::array<glm::vec3, 4>& points, int& count) {
    if (count == 4 && TetrahedronContainsOrigin(points)) return {glm::vec3(0.0f), true};
    float bestSq = std::numeric_limits<float>::infinity();
    glm::vec3 best(0.0f);
    std::array<glm::vec3, 4> bestPoints{};
    int bestCount = 0;
    // Each mask is one subset of the points: mask 5 takes points 0 and 2. Single points always
    // project, so finite input leaves at least one point, and the full set of four is skipped, so
    // at most three remain.
    for (int mask = 1; mask < (1 << count); ++mask) {
        std::array<glm::vec3, 4> face{};
        int size = 0;
        for (int i = 0; i < count; ++i) {
            if (mask & (1 << i)) face[size++] = points[i];
        }
        if (size > 3) continue;
        glm::vec3 candidate;
        if (!ProjectOnFace(face.data(), size, candidate)) continue;
        const float distSq = glm::dot(candidate, candidate);
        if (distSq < bestSq) {
            bestSq = distSq;
            best = candidate;
            bestPoints = face;
            bestCount = size;
        }
    }
    points = bestPoints;
    count = bestCount;
    return {best, false};
}

// Returns the point farthest along the direction, the first one on a tie. The set must not be
// empty.
glm::vec3 Support(std::span<const glm::vec3> points, const glm::vec3& direction) {
    const glm::vec3* best = &points[0];
    float bestDot = glm::dot(points[0], direction);
    for (const glm::vec3& p : points) {
        const float d = glm::dot(p, direction);
        if (d > bestDot) {
            bestDot = d;
            best = &p;
        }
    }
    return *best;
}

}  // namespace

float HullDistance(std::span<const glm::vec3> a, std::span<const glm::vec3> b) {
    if (a.empty() || b.empty()) return std::numeric_limits<float>::infinity();
    std::array<glm::vec3, 4> simplex{a[0] - b[0]};
    int count = 1;
    glm::vec3 v = simplex[0];
    float scale = 0.0f;
    // The zero threshold follows the largest squared coordinate length, as rounding error grows
    // with distance from the world origin.
    for (const glm::vec3& p : a) scale = std::max(scale, glm::dot(p, p));
    for (const glm::vec3& p : b) scale = std::max(scale, glm::dot(p, p));
    const float tolerance = 1e-10f * std::max(scale, 1.0f);
    for (int iteration = 0; iteration < 64; ++iteration) {
        const float vv = glm::dot(v, v);
        if (vv <= tolerance) return 0.0f;
        // The point of the difference farthest towards the origin comes from the extreme of a
        // along -v and of b along v.
        const glm::vec3 w = Support(a, -v) - Support(b, v);
        // No support point gets meaningfully closer to the origin: v is the closest point.
        if (vv - glm::dot(v, w) <= 1e-6f * vv) break;
        // A support point already in the simplex brings no progress and would only make it
        // degenerate.
        bool known = false;
        for (int i = 0; i < count; ++i) known = known || simplex[i] == w;
        if (known) break;
        // There is room for this point because the simplex holds at most three here.
        simplex[count++] = w;
        const SimplexResult result = ReduceSimplex(simplex, count);
        if (result.containsOrigin) return 0.0f;
        v = result.closest;
    }
    return glm::length(v);
}

bool HullsOverlap(std::span<const glm::vec3> a, float radiusA, std::span<const glm::vec3> b,
                  float radiusB) {
    // Negative radii count as 0. The slack added below lets touching shapes pass despite rounding,
    // and an empty hull is infinitely far away and overlaps nothing.
    const float reach = std::max(radiusA, 0.0f) + std::max(radiusB, 0.0f);
    return HullDistance(a, b) <= reach + 1e-5f * std::max(reach, 1.0f);
}

}  // namespace tv::geometry
