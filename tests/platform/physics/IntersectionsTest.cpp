/*
 * Tests the geometry functions on bare vectors, without a world or colliders. Rays against boxes,
 * spheres and capsules run through tables of PrimitiveCase checked by ExpectHit, while the
 * triangle test looks at the barycentrics and the facing as well. The overlap and distance tests
 * describe a convex shape by its corner points, which BoxCorners supplies for boxes. The overlap
 * function also takes a radius for each shape, and it is asked in both orders because the answer
 * must not depend on which shape comes first.
 */
#include "platform/physics/Intersections.h"

#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

namespace tv::geometry {
namespace {

constexpr float kTol = 1e-4f;

// The distance is counted in lengths of the direction vector, so it is a world distance only when
// that vector has length 1. The normal is not looked at for a miss.
struct PrimitiveCase {
    std::string name;
    glm::vec3 origin;
    glm::vec3 direction;
    std::optional<float> distance;  // nullopt: miss
    glm::vec3 normal{0.0f};
};

// A failed assertion leaves only this function, so the caller's loop goes on to the remaining
// cases. Past the early return both optionals are known to hold a value.
void ExpectHit(const std::optional<ShapeHit>& hit, const PrimitiveCase& c) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(hit.has_value(), c.distance.has_value());
    if (!hit) return;
    EXPECT_NEAR(hit->distance, *c.distance, kTol);
    EXPECT_NEAR(hit->normal.x, c.normal.x, kTol);
    EXPECT_NEAR(hit->normal.y, c.normal.y, kTol);
    EXPECT_NEAR(hit->normal.z, c.normal.z, kTol);
}

TEST(RayBoxTest, SlabsFacesAndMisses) {
    // Half sizes of a box around the origin, so its faces lie at x = 1, y = 2, z = 0.5 and their
    // opposites.
    const glm::vec3 half(1.0f, 2.0f, 0.5f);
    // The diagonal ray goes down 2 and along 2 before it meets y = 2, hence sqrt(8). With a
    // direction of length 2, 5 - 2t = 1 gives t = 2, not 4. A ray that starts inside counts as a
    // miss.
    const std::vector<PrimitiveCase> cases = {
        {"from +x", {5, 0, 0}, {-1, 0, 0}, 4.0f, {1, 0, 0}},
        {"from -y", {0.5f, -6, 0.2f}, {0, 1, 0}, 4.0f, {0, -1, 0}},
        {"from +z", {0, 0, 3}, {0, 0, -1}, 2.5f, {0, 0, 1}},
        {"diagonal onto the top",
         {0, 4, -2},
         glm::normalize(glm::vec3(0, -2, 2)),
         std::sqrt(8.0f),
         {0, 1, 0}},
        {"pointing away", {5, 0, 0}, {1, 0, 0}, std::nullopt},
        {"passes beside", {5, 2.1f, 0}, {-1, 0, 0}, std::nullopt},
        {"parallel outside a slab", {0, 0, 0.6f}, {1, 0, 0}, std::nullopt},
        {"starts inside", {0, 0, 0}, {1, 0, 0}, std::nullopt},
        {"direction of length 2 counts in its own units", {5, 0, 0}, {-2, 0, 0}, 2.0f, {1, 0, 0}},
    };
    for (const auto& c : cases) ExpectHit(RayBox(c.origin, c.direction, half), c);
}

TEST(RaySphereTest, HitsNearSideOnly) {
    const glm::vec3 center(0, 1, 0);
    // Off centre at x = 0.6 the surface is sqrt(1 - 0.36) = 0.8 in front of the centre, so the
    // distance is 5 - 0.8 and the normal is (0.6, 0, 0.8). A ray starting inside does not report
    // the far side.
    const std::vector<PrimitiveCase> cases = {
        {"head on", {0, 1, 5}, {0, 0, -1}, 4.0f, {0, 0, 1}},
        {"off centre", {0.6f, 1, 5}, {0, 0, -1}, 5.0f - 0.8f, {0.6f, 0, 0.8f}},
        {"just past the rim", {1.01f, 1, 5}, {0, 0, -1}, std::nullopt},
        {"behind", {0, 1, 5}, {0, 0, 1}, std::nullopt},
        {"starts inside", {0, 1.5f, 0}, {0, 1, 0}, std::nullopt},
    };
    for (const auto& c : cases) ExpectHit(RaySphere(c.origin, c.direction, center, 1.0f), c);
}

TEST(RayCapsuleTest, BodyAndCaps) {
    // Upright capsule: segment from y = -1 to y = 1, radius 0.5, total height 3.
    const glm::vec3 a(0, -1, 0), b(0, 1, 0);
    // The caps end at y = 1.5 and y = -1.5, so from y = 5 the hit is at 3.5. At the shoulder, y =
    // 1.3 is 0.3 above the cap's centre, which leaves x = sqrt(0.25 - 0.09) = 0.4. Dividing that
    // offset by the radius gives the normal.
    const std::vector<PrimitiveCase> cases = {
        {"body from the side", {3, 0.5f, 0}, {-1, 0, 0}, 2.5f, {1, 0, 0}},
        {"top cap from above", {0, 5, 0}, {0, -1, 0}, 3.5f, {0, 1, 0}},
        {"bottom cap from below", {0, -4, 0}, {0, 1, 0}, 2.5f, {0, -1, 0}},
        {"cap shoulder", {3, 1.3f, 0}, {-1, 0, 0}, 3.0f - 0.4f, {0.4f / 0.5f, 0.3f / 0.5f, 0}},
        {"above the top cap", {3, 1.6f, 0}, {-1, 0, 0}, std::nullopt},
        {"starts inside the body", {0.2f, 0, 0}, {1, 0, 0}, std::nullopt},
        {"starts inside a cap", {0, 1.4f, 0}, {0, 1, 0}, std::nullopt},
    };
    for (const auto& c : cases) ExpectHit(RayCapsule(c.origin, c.direction, a, b, 0.5f), c);
}

TEST(RayTriangleTest, BarycentricsAndFaces) {
    // Counter-clockwise seen from +z.
    const glm::vec3 v0(0, 0, 0), v1(2, 0, 0), v2(0, 2, 0);
    // u and v are the weights of v1 and v2: 0.5 / 2 = 0.25 and 0.25 / 2 = 0.125. The last argument
    // says whether back faces may be hit.
    const auto front = RayTriangle({0.5f, 0.25f, 3}, {0, 0, -1}, v0, v1, v2, false);
    ASSERT_TRUE(front);
    EXPECT_NEAR(front->distance, 3.0f, kTol);
    EXPECT_NEAR(front->u, 0.25f, kTol);
    EXPECT_NEAR(front->v, 0.125f, kTol);
    EXPECT_TRUE(front->frontFace);

    EXPECT_FALSE(RayTriangle({0.5f, 0.25f, -3}, {0, 0, 1}, v0, v1, v2, false))
        << "back face culled";
    // The same ray that was culled above now hits, and frontFace tells the caller which side it
    // was.
    const auto back = RayTriangle({0.5f, 0.25f, -3}, {0, 0, 1}, v0, v1, v2, true);
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->frontFace);
    // Here u and v are 0.75 each; their sum of 1.5 is over 1, although neither is out of range
    // alone.
    EXPECT_FALSE(RayTriangle({1.5f, 1.5f, 3}, {0, 0, -1}, v0, v1, v2, true))
        << "beyond the hypotenuse";
    EXPECT_FALSE(RayTriangle({0.5f, 0.25f, 3}, {0, 0, 1}, v0, v1, v2, true)) << "behind the origin";
    // The ray runs within the triangle's plane, so there is no single crossing point to report.
    EXPECT_FALSE(RayTriangle({-1, 0.5f, 0}, {1, 0, 0}, v0, v1, v2, true)) << "edge-on";
}

// The default quaternion is the identity, as glm takes w first.
std::vector<glm::vec3> BoxCorners(const glm::vec3& center, const glm::vec3& half,
                                  const glm::quat& rotation = glm::quat(1, 0, 0, 0)) {
    std::vector<glm::vec3> corners;
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the side on x, y and z; i = 5 gives (1, -1, 1). The rotation
        // is applied before the centre is added, so the box turns about its own middle.
        const glm::vec3 sign(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
        corners.push_back(center + rotation * (sign * half));
    }
    return corners;
}

// A shape is the hull of its points grown by a radius: one point makes a sphere, two a capsule,
// three a triangle and eight a box.
struct OverlapCase {
    std::string name;
    std::vector<glm::vec3> a;
    float radiusA;
    std::vector<glm::vec3> b;
    float radiusB;
    bool overlap;
};

TEST(HullsOverlapTest, ConvexPairs) {
    // Turned like this, a box of half size 1 reaches sqrt(2) along x with its vertical edge.
    const glm::quat turned45 = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    const glm::vec3 one(1.0f);
    // Touching counts as overlapping. The turned box's edge ends at x = 1.05 or 0.95 against a
    // face at 1. The sphere near the corner is sqrt(0.75), about 0.866, away from it, so radius
    // 0.8 misses and 0.9 hits. The crossed capsules have radii adding up to 0.4, between the axis
    // gaps of 0.3 and 0.5.
    const std::vector<OverlapCase> cases = {
        {"boxes overlapping", BoxCorners({0, 0, 0}, one), 0, BoxCorners({1.5f, 0.5f, 0}, one), 0,
         true},
        {"boxes apart", BoxCorners({0, 0, 0}, one), 0, BoxCorners({2.1f, 0, 0}, one), 0, false},
        {"boxes sharing a face", BoxCorners({0, 0, 0}, one), 0, BoxCorners({2, 0, 0}, one), 0,
         true},
        {"box inside box", BoxCorners({0, 0, 0}, one * 3.0f), 0,
         BoxCorners({0.5f, 0, 0}, one * 0.1f), 0, true},
        // Their world bounds overlap, the turned box's corner still stops short of the face.
        {"turned box short of a face", BoxCorners({0, 0, 0}, one), 0,
         BoxCorners({1 + std::sqrt(2.0f) + 0.05f, 0, 0}, one, turned45), 0, false},
        {"turned box corner into a face", BoxCorners({0, 0, 0}, one), 0,
         BoxCorners({1 + std::sqrt(2.0f) - 0.05f, 0, 0}, one, turned45), 0, true},
        {"spheres touching", {{0, 0, 0}}, 1, {{0, 2, 0}}, 1, true},
        {"spheres apart", {{0, 0, 0}}, 1, {{0, 2.01f, 0}}, 1, false},
        // Near a box corner the sphere must reach the corner, not just the bounding box.
        {"sphere off a box corner",
         BoxCorners({0, 0, 0}, one),
         0,
         {{1.5f, 1.5f, 1.5f}},
         0.8f,
         false},
        {"sphere over a box corner",
         BoxCorners({0, 0, 0}, one),
         0,
         {{1.5f, 1.5f, 1.5f}},
         0.9f,
         true},
        {"capsule beside a sphere", {{0, -1, 0}, {0, 1, 0}}, 0.5f, {{1.2f, 0.3f, 0}}, 0.5f, false},
        {"capsule touching a sphere", {{0, -1, 0}, {0, 1, 0}}, 0.5f, {{0.9f, 0.3f, 0}}, 0.5f, true},
        {"crossed capsules",
         {{-1, 0, 0}, {1, 0, 0}},
         0.2f,
         {{0, -1, 0.3f}, {0, 1, 0.3f}},
         0.2f,
         true},
        {"crossed capsules apart",
         {{-1, 0, 0}, {1, 0, 0}},
         0.2f,
         {{0, -1, 0.5f}, {0, 1, 0.5f}},
         0.2f,
         false},
        {"sphere on a triangle",
         {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}},
         0,
         {{0.5f, 0.4f, 0.5f}},
         0.5f,
         true},
        {"sphere above a triangle",
         {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}},
         0,
         {{0.5f, 0.6f, 0.5f}},
         0.5f,
         false},
        {"sphere past the hypotenuse",
         {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}},
         0,
         {{1.6f, 0, 1.6f}},
         0.5f,
         false},
        {"triangle through a box",
         {{-3, 0, -3}, {3, 0, -3}, {0, 0, 3}},
         0,
         BoxCorners({0, 0.5f, 0}, one),
         0,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HullsOverlap(c.a, c.radiusA, c.b, c.radiusB), c.overlap);
        EXPECT_EQ(HullsOverlap(c.b, c.radiusB, c.a, c.radiusA), c.overlap) << "swapped";
    }
}

TEST(HullDistanceTest, MeasuresTheGap) {
    const auto a = BoxCorners({0, 0, 0}, glm::vec3(1.0f));
    // Centres 3 and 6 apart, less a half size of 1 from each box, leave 1 along x and 4 along y,
    // so the distance is sqrt(1 + 16).
    const auto b = BoxCorners({3, 4 + 2, 0}, glm::vec3(1.0f));  // gap of (1, 4, 0)
    EXPECT_NEAR(HullDistance(a, b), std::sqrt(17.0f), 1e-3f);
    // Hulls that overlap have distance zero, not a negative depth.
    EXPECT_FLOAT_EQ(HullDistance(a, BoxCorners({0.5f, 0, 0}, glm::vec3(1.0f))), 0.0f);
}

}  // namespace
}  // namespace tv::geometry
