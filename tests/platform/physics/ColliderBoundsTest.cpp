// A box's world bounds are kept between queries; every change that moves the box in the world
// must show in the next query, and a ray must hit where the box is now.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"

namespace tv {
namespace {

// Plain pointers that the rig does not own; nothing here deletes them, the world is cleared
// instead.
struct Rig {
    GameObject* house;
    GameObject* room;
    BoxCollider* box;  // a unit box on "Box", child of "Room", child of "House"
};

// One change to a fresh rig and the world bounds expected after it. Extents are half sizes, so the
// untouched unit box has 0.5 on each axis.
struct BoundsCase {
    std::string name;
    std::function<void(Rig&)> change;
    Vector3 center;
    Vector3 extents;
};

class ColliderBounds : public ::testing::Test {
protected:
    // The world is shared by the whole process, so it is emptied both before and after a test.
    void SetUp() override { World::Get().Clear(); }
    void TearDown() override { World::Get().Clear(); }

    // Passing false to SetParent keeps the local pose, so a child takes on whatever its parents
    // do.
    static Rig Build() {
        GameObject* house = GameObject::Create("House");
        GameObject* room = GameObject::Create("Room");
        room->transform()->SetParent(house->transform(), false);
        GameObject* object = GameObject::Create("Box");
        object->transform()->SetParent(room->transform(), false);
        return {house, room, object->AddComponent<BoxCollider>()};
    }
};

// Compares with a tolerance because rotations leave small rounding errors.
void ExpectVec(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(ColliderBounds, FollowEveryChangeOfTheBoxAndItsParents) {
    const BoundsCase cases[] = {
        {"nothing", [](Rig&) {}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}},
        {"own position",
         [](Rig& r) {
             r.box->transform()->SetLocalPosition({1, 0, 0});
         },
         {1, 0, 0},
         {0.5f, 0.5f, 0.5f}},
        {"grandparent moved",
         [](Rig& r) {
             r.house->transform()->SetPosition({0, 3, 0});
         },
         {0, 3, 0},
         {0.5f, 0.5f, 0.5f}},
        {"parent scaled",
         [](Rig& r) {
             r.room->transform()->SetLocalScale({2, 1, 1});
         },
         {0, 0, 0},
         {1, 0.5f, 0.5f}},
        {"parent turned",
         [](Rig& r) {
             // A quarter turn about z swaps x and y: a size of 2 x 1 x 1 gives extents of 0.5, 1,
             // 0.5. Without the uneven size the turned cube would have the same bounds as before.
             r.room->transform()->SetLocalEulerAngles({0, 0, 90});
             r.box->size = {2, 1, 1};
         },
         {0, 0, 0},
         {0.5f, 1, 0.5f}},
        {"size",
         [](Rig& r) {
             r.box->size = {4, 1, 1};
         },
         {0, 0, 0},
         {2, 0.5f, 0.5f}},
        {"center",
         [](Rig& r) {
             // The offset is in the box's own space; with no parent moved it shows unchanged in
             // the world.
             r.box->center = {0, 0, -2};
         },
         {0, 0, -2},
         {0.5f, 0.5f, 0.5f}},
        {"moved to another parent",
         [](Rig& r) {
             // The box keeps its local position of zero, so it lands where the new parent is, at x
             // = 10.
             GameObject* garden = GameObject::Create("Garden");
             garden->transform()->SetPosition({10, 0, 0});
             r.box->transform()->SetParent(garden->transform(), false);
         },
         {10, 0, 0},
         {0.5f, 0.5f, 0.5f}},
        {"parent's parent gone",
         [](Rig& r) {
             // The house's move must vanish again once the room is detached. The room's local
             // position was zero all along, so the box returns to the origin, and bounds still
             // counting the house would say x = 5.
             r.house->transform()->SetPosition({5, 0, 0});
             r.room->transform()->SetParent(nullptr, false);
         },
         {0, 0, 0},
         {0.5f, 0.5f, 0.5f}},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's box, which could otherwise stand in the way of this ray.
        World::Get().Clear();
        Rig rig = Build();
        (void)rig.box->bounds();  // kept from here on
        // The change comes after the first read of the bounds; otherwise there would be no earlier
        // value that could have gone stale.
        c.change(rig);
        const Bounds bounds = rig.box->bounds();
        ExpectVec(bounds.center, c.center);
        ExpectVec(bounds.extents, c.extents);
        // A ray straight down onto the expected centre finds the box.
        RaycastHit hit;
        // Starts 20 above the expected centre, outside all the boxes here, and is long enough at
        // 100 to reach them.
        EXPECT_TRUE(Physics::Raycast(Ray(c.center + Vector3(0, 20, 0), {0, -1, 0}), hit, 100.0f));
        EXPECT_EQ(hit.collider, rig.box);
    }
}

}  // namespace
}  // namespace tv
