/*
 * Casts rays into a world of real game objects and checks which collider is reported, where and
 * with what data. Make builds an object with one collider, and BuildRow lays out a fixed scene
 * that the first two tests share. The later tests build small scenes of their own for layers,
 * texture coordinates, broken meshes, parent transforms and removal. The world and the query
 * switches in Physics are static, so the fixture clears the world around each test and a test that
 * flips a switch sets it back.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace tv {
namespace {

constexpr float kTol = 1e-4f;
// Layer numbers, not masks: a query needs 1u << kLayerA to select the layer.
constexpr int kLayerA = 8;
constexpr int kLayerB = 9;

// A quad in the x-z plane facing +y: 4 x 4 units around the origin, uv 0-1 across it and a
// second set that covers only its lower-left quarter, as a light map atlas would.
std::shared_ptr<Mesh> FloorQuad() {
    auto mesh = std::make_shared<Mesh>();
    // The two texture sets below run parallel to this list, one entry per vertex.
    mesh->vertices = {{-2, 0, -2}, {2, 0, -2}, {2, 0, 2}, {-2, 0, 2}};
    mesh->uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh->uv2 = {{0, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0.5f}};
    // Front faces are where cross(b - a, c - a) points: +y.
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    return mesh;
}

class RaycastTest : public ::testing::Test {
protected:
    // Clearing the world does not stand in for resetting the trigger bookkeeping in Physics, so
    // both are done.
    void SetUp() override {
        World::Get().Clear();
        Physics::ResetTriggers();
    }
    void TearDown() override { World::Get().Clear(); }

    // Returns the collider with its default shape; callers set the size, radius or mesh
    // afterwards, and the queries must pick that up.
    template <class C>
    C* Make(const std::string& name, const Vector3& position, int layer = 0) {
        GameObject* object = GameObject::Create(name);
        object->transform()->SetPosition(position);
        object->SetLayer(layer);
        return object->AddComponent<C>();
    }

    // A row of shapes down the -z axis, seen from the origin:
    //   "Box" at z = -5 (size 2), "Sphere" at x = 3 (radius 1), "Capsule" at x = -3 (upright,
    //   height 3, radius 0.5), "Floor" mesh at y = -1, "Trigger" box at z = -2 on layer B,
    //   "Off" a disabled box at z = -1, "Far" box at z = -50 on layer A.
    void BuildRow() {
        Make<BoxCollider>("Box", {0, 0, -5})->size = Vector3(2.0f);
        Make<SphereCollider>("Sphere", {3, 0, -5})->radius = 1.0f;
        auto* capsule = Make<CapsuleCollider>("Capsule", {-3, 0, -5});
        capsule->height = 3.0f;
        capsule->radius = 0.5f;
        Make<MeshCollider>("Floor", {0, -1, -5})->sharedMesh = FloorQuad();
        auto* trigger = Make<BoxCollider>("Trigger", {0, 0, -2}, kLayerB);
        trigger->isTrigger = true;
        trigger->size = Vector3(0.5f);
        // Sits nearest on the path of the rays cast from the origin down -z, so it would be the
        // first hit if disabling it had no effect.
        Make<BoxCollider>("Off", {0, 0, -1})->SetEnabled(false);
        // Keeps the default size of 1, which puts its front face at z = -49.5.
        Make<BoxCollider>("Far", {0, 0, -50}, kLayerA);
    }
};

// Without a collider name the ray must miss, and the distance and normal are not checked.
struct RayCase {
    std::string name;
    Ray ray;
    float maxDistance;
    uint32_t mask;
    std::optional<std::string> collider;
    float distance = 0.0f;
    Vector3 normal{0.0f};
};

TEST_F(RaycastTest, NearestHitPerShapeMaskAndDistance) {
    BuildRow();
    const uint32_t everything = Physics::kAllLayers;
    // Selects all layers but one by inverting that layer's bit.
    const uint32_t notB = ~(1u << kLayerB);
    // Distances go to the surface, not the centre: the trigger's face is at 2 - 0.25 = 1.75 and
    // the box's at 5 - 1 = 4. The limit is inclusive, so 4.0 reaches the box and 3.9 does not.
    // From above, the capsule's top at y = 1.5 gives 10 - 1.5 = 8.5, and the floor at y = -1 gives
    // 5 + 1 = 6.
    const std::vector<RayCase> cases = {
        {"the trigger is in front of the box",
         Ray({0, 0, 0}, {0, 0, -1}),
         100,
         everything,
         "Trigger",
         1.75f,
         {0, 0, 1}},
        {"masking the trigger's layer reaches the box",
         Ray({0, 0, 0}, {0, 0, -1}),
         100,
         notB,
         "Box",
         4.0f,
         {0, 0, 1}},
        {"too short for the box", Ray({0, 0, 0}, {0, 0, -1}), 3.9f, notB, std::nullopt},
        {"exactly long enough", Ray({0, 0, 0}, {0, 0, -1}), 4.0f, notB, "Box", 4.0f, {0, 0, 1}},
        {"only layer A: the far box",
         Ray({0, 0, 0}, {0, 0, -1}),
         100,
         1u << kLayerA,
         "Far",
         49.5f,
         {0, 0, 1}},
        {"sphere", Ray({3, 0, 0}, {0, 0, -1}), 100, everything, "Sphere", 4.0f, {0, 0, 1}},
        {"capsule from above",
         Ray({-3, 10, -5}, {0, -1, 0}),
         100,
         everything,
         "Capsule",
         8.5f,
         {0, 1, 0}},
        {"floor mesh from above",
         Ray({1.5f, 5, -3.5f}, {0, -1, 0}),
         100,
         everything,
         "Floor",
         6.0f,
         {0, 1, 0}},
        {"floor mesh from below is its back face", Ray({1.5f, -5, -3.5f}, {0, 1, 0}), 100,
         everything, std::nullopt},
        {"the box's top, beside the mesh",
         Ray({0.5f, 5, -5}, {0, -1, 0}),
         100,
         everything,
         "Box",
         4.0f,
         {0, 1, 0}},
        {"nothing to the side", Ray({0, 0, 0}, {1, 0, 0}), 100, everything, std::nullopt},
        {"the disabled box is not there", Ray({-5, 0, -1}, {1, 0, 0}), 100, everything,
         std::nullopt},
        {"a negative length finds nothing", Ray({0, 0, 0}, {0, 0, -1}), -1, everything,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found = Physics::Raycast(c.ray, hit, c.maxDistance, c.mask);
        // Stops the test on a mismatch, so hit.collider is read only after a reported hit.
        ASSERT_EQ(found, c.collider.has_value());
        if (!found) continue;
        EXPECT_EQ(hit.collider->name(), *c.collider);
        EXPECT_EQ(hit.transform, hit.collider->transform());
        EXPECT_NEAR(hit.distance, c.distance, kTol);
        // The point must lie on the ray at the expected distance, not merely somewhere on the
        // collider.
        EXPECT_NEAR(glm::length(hit.point - c.ray.GetPoint(c.distance)), 0.0f, kTol);
        EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, kTol);
    }
}

TEST_F(RaycastTest, AllHitsNearestFirstAndLinecast) {
    BuildRow();
    // The sphere and capsule are off to the sides, and the disabled box must not be listed.
    const auto hits = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, -1}), 100, Physics::kAllLayers);
    std::vector<std::string> names;
    for (const auto& hit : hits) names.push_back(hit.collider->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Trigger", "Box", "Far"}));

    // The trigger's near face is at z = -1.75, so a segment to -1.8 just reaches it and one to
    // -1.7 ends short.
    EXPECT_TRUE(Physics::Linecast({0, 0, 0}, {0, 0, -1.8f}, Physics::kAllLayers));
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, -1.7f}, Physics::kAllLayers));
    RaycastHit hit;
    // Starts between the two boxes and heads for the origin, so it meets the back of "Box" at z =
    // -6. The distance is 4 world units, not a fraction of the segment.
    ASSERT_TRUE(Physics::Linecast({0, 0, -10}, {0, 0, 0}, hit, ~(1u << kLayerB)));
    EXPECT_EQ(hit.collider->name(), "Box");
    EXPECT_NEAR(hit.distance, 4.0f, kTol);
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {0, 0, 0}, Physics::kAllLayers))
        << "an empty segment";

    // The mask still lets the trigger's layer through, so this switch alone makes the ray pass it.
    // The switch is static and would carry over into later tests if left off.
    Physics::queriesHitTriggers = false;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1}), hit, 100, Physics::kAllLayers));
    Physics::queriesHitTriggers = true;
    EXPECT_EQ(hit.collider->name(), "Box");
}

TEST_F(RaycastTest, DefaultMaskSkipsIgnoreRaycastLayer) {
    // Layer 2 is left out of the default mask, so the object is found only when a mask is given
    // that includes it.
    Make<BoxCollider>("Hidden", {0, 0, -3}, 2);
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1})));
    EXPECT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1}), 100, Physics::kAllLayers));
}

TEST_F(RaycastTest, MeshHitReportsTriangleAndBothTextureSets) {
    // Placed away from the origin, so the hit must be brought into the mesh's own space before the
    // texture coordinates come out right.
    auto* floor = Make<MeshCollider>("Floor", {10, 0, 0});
    floor->sharedMesh = FloorQuad();
    struct UvCase {
        Vector3 from;
        Vector2 uv;
        Vector2 uv2;
        int triangle;
    };
    // The first set is (x + 2) / 4 and (z + 2) / 4 in local space: (1, 0.5) gives (0.75, 0.625),
    // and the second set is half of that. The last row hits a corner that both triangles share,
    // where the first one is expected to be reported.
    const std::vector<UvCase> cases = {
        {{10 + 1.0f, 3, 0.5f}, {0.75f, 0.625f}, {0.375f, 0.3125f}, 0},  // x > z: first triangle
        {{10 - 1.0f, 3, 1.5f}, {0.25f, 0.875f}, {0.125f, 0.4375f}, 1},
        {{10 - 2.0f, 3, -2.0f}, {0, 0}, {0, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.triangle);
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray(c.from, {0, -1, 0}), hit));
        EXPECT_EQ(hit.triangleIndex, c.triangle);
        EXPECT_NEAR(hit.textureCoord.x, c.uv.x, kTol);
        EXPECT_NEAR(hit.textureCoord.y, c.uv.y, kTol);
        EXPECT_NEAR(hit.textureCoord2.x, c.uv2.x, kTol);
        EXPECT_NEAR(hit.textureCoord2.y, c.uv2.y, kTol);
    }

    // Without a second set the first one stands in; back faces are hit when asked.
    auto plain = FloorQuad();
    plain->uv2.clear();
    // Swapping the mesh on a collider that has already been queried must take effect at once.
    floor->sharedMesh = plain;
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({11, 3, 0.5f}, {0, -1, 0}), hit));
    EXPECT_NEAR(hit.textureCoord2.x, 0.75f, kTol);
    Physics::queriesHitBackfaces = true;
    // The result is kept so that the switch can be set back before an assertion may end the test.
    const bool fromBelow = Physics::Raycast(Ray({11, -3, 0.5f}, {0, 1, 0}), hit);
    Physics::queriesHitBackfaces = false;
    ASSERT_TRUE(fromBelow);
    EXPECT_NEAR(glm::length(hit.normal - Vector3(0, -1, 0)), 0.0f, kTol) << "faces the ray";
}

TEST_F(RaycastTest, MeshWithBadIndicesSkipsThoseTriangles) {
    auto mesh = FloorQuad();
    // The quad has four vertices, so index 99 spoils the first triangle. The second must still
    // work: (1, 0.5) lies in the broken half and (-1, 1.5) in the good one.
    mesh->triangles = {0, 2, 99, 0, 3, 2};
    Make<MeshCollider>("Broken", {0, 0, 0})->sharedMesh = mesh;
    EXPECT_FALSE(Physics::Raycast(Ray({1, 3, 0.5f}, {0, -1, 0}))) << "the broken triangle";
    EXPECT_TRUE(Physics::Raycast(Ray({-1, 3, 1.5f}, {0, -1, 0}))) << "the good one";
}

TEST_F(RaycastTest, ShapesFollowParentRotationAndScale) {
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition({0, 0, -10});
    parent->transform()->SetLocalScale({2, 2, 2});
    // The angle is chosen so that an edge, not a face, points at the ray; ignoring the rotation
    // would give a distance of 9 instead of about 8.586.
    parent->transform()->SetRotation(EulerToQuaternion({0, 45, 0}));
    GameObject* child = GameObject::Create("Child");
    // The child keeps its neutral local pose, so its place, size and turn in the world all come
    // from the parent.
    child->transform()->SetParent(parent->transform(), false);
    auto* box = child->AddComponent<BoxCollider>();
    box->center = {0, 0, 0};
    box->size = {1, 1, 1};  // 2 x 2 x 2 in the world, turned 45 degrees about y

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1}), hit));
    // The ray meets the turned box's vertical edge, sqrt(2) in front of its centre.
    EXPECT_NEAR(hit.distance, 10.0f - std::sqrt(2.0f), kTol);
    // The bounds stay aligned to the world axes, so turning about y widens them in x to sqrt(2)
    // and leaves y at 1.
    const Bounds bounds = box->bounds();
    EXPECT_NEAR(bounds.extents.x, std::sqrt(2.0f), kTol);
    EXPECT_NEAR(bounds.extents.y, 1.0f, kTol);

    // A rigid body on the parent makes the hit report the parent's transform.
    auto* body = parent->AddComponent<Rigidbody>();
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, -1}), hit));
    // The collider reported is still the child's box; only the body and the transform move up to
    // the parent.
    EXPECT_EQ(hit.rigidbody, body);
    EXPECT_EQ(hit.transform, parent->transform());
    EXPECT_EQ(hit.collider, box);
}

TEST_F(RaycastTest, DeactivatedAndDestroyedCollidersLeave) {
    auto* box = Make<BoxCollider>("Box", {0, 0, -3});
    const Ray ray({0, 0, 0}, {0, 0, -1});
    // Deactivating the object hides its collider from queries without destroying it, so activating
    // it again brings the hit back.
    box->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    box->gameObject()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(ray));
    // The box pointer must not be used after this line.
    Object::DestroyImmediate(box->gameObject());
    EXPECT_FALSE(Physics::Raycast(ray));
    // The world began empty and held this one collider, so the list itself must be empty now, not
    // just the ray's path.
    EXPECT_TRUE(Physics::colliders().empty());
}

}  // namespace
}  // namespace tv
