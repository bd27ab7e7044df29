/*
 * Builds small object trees and checks how transforms combine along the parent chain, how children
 * are ordered and moved, and how objects are found by name, path, tag or type. The fixture clears
 * the world around each test, so searches over the whole world see just the objects the test made.
 * Expected poses are worked out by hand and compared with a tolerance, while object results are
 * compared by pointer. Refused operations are checked twice, by the unchanged state and by the
 * captured error log.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

using namespace tv;

namespace {

// The tolerance is absolute and per axis, because poses that pass through rotations pick up small
// rounding errors.
void ExpectVec(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Passing false keeps the local pose of the new object, so it takes on the parent's position,
// rotation and scale.
GameObject* Make(const char* name, GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name);
    if (parent) o->transform()->SetParent(parent->transform(), false);
    return o;
}

using Hierarchy = CoreFixture;

TEST_F(Hierarchy, WorldPoseFollowsTheParentChain) {
    GameObject* parent = Make("Parent");
    parent->transform()->SetPosition({1, 0, 0});
    parent->transform()->SetEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});
    GameObject* child = Make("Child", parent);
    child->transform()->SetLocalPosition({0, 0, 1});

    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned by the yaw of 90 to (2, 0, 0), then
    // moved by the parent's (1, 0, 0).
    ExpectVec(child->transform()->position(), {3, 0, 0});  // +z of the parent is world +x
    ExpectVec(child->transform()->eulerAngles(), {0, 90, 0});
    ExpectVec(child->transform()->lossyScale(), {2, 2, 2});
    ExpectVec(child->transform()->forward(), {1, 0, 0});
    ExpectVec(parent->transform()->InverseTransformPoint({3, 0, 0}), {0, 0, 1});
    // A direction is only rotated: the length stays 1 in spite of the parent's scale of 2, and the
    // parent's position is not added.
    ExpectVec(parent->transform()->TransformDirection({0, 0, 1}), {1, 0, 0});
    ExpectVec(MultiplyPoint(child->transform()->localToWorldMatrix(), {0, 0, 0}), {3, 0, 0});

    // Setting the world position solves for the local one. The offset from the parent is (0, 5,
    // 0), the yaw leaves it alone, and dividing by the scale of 2 gives 2.5.
    child->transform()->SetPosition({1, 5, 0});
    ExpectVec(child->transform()->localPosition(), {0, 2.5f, 0});
}

TEST_F(Hierarchy, SetParentKeepsWorldPoseOrLocalPose) {
    GameObject* parent = Make("Parent");
    parent->transform()->SetPosition({0, 10, 0});
    parent->transform()->SetEulerAngles({0, 180, 0});

    GameObject* kept = Make("Kept");
    kept->transform()->SetPosition({1, 2, 3});
    kept->transform()->SetParent(parent->transform(), true);
    ExpectVec(kept->transform()->position(), {1, 2, 3});
    // The world offset from the parent is (1, -8, 3), and undoing its half turn about y flips the
    // signs of x and z.
    ExpectVec(kept->transform()->localPosition(), {-1, -8, -3});
    ExpectVec(kept->transform()->eulerAngles(), {0, 0, 0});

    GameObject* local = Make("Local");
    local->transform()->SetPosition({1, 2, 3});
    local->transform()->SetParent(parent->transform(), false);
    ExpectVec(local->transform()->localPosition(), {1, 2, 3});
    // Here the local pose is kept, so the world position changes: the half turn makes (-1, 2, -3),
    // and the parent adds 10 to y.
    ExpectVec(local->transform()->position(), {-1, 12, -3});

    // Refused: a cycle.
    LogCapture log;
    parent->transform()->SetParent(kept->transform());
    // The refused call must leave the parent where it was, as a root.
    EXPECT_EQ(parent->transform()->parent(), nullptr);
    EXPECT_TRUE(log.Contains("cannot become a child", Log::Level::Error));
}

TEST_F(Hierarchy, ChildOrderAndSiblings) {
    GameObject* root = Make("Root");
    GameObject* a = Make("A", root);
    GameObject* b = Make("B", root);
    GameObject* c = Make("C", root);
    // Reads the live child list at each call, so one string shows the whole order after each move.
    auto names = [&] {
        std::string out;
        for (Transform* t : root->transform()->children()) out += t->name();
        return out;
    };
    EXPECT_EQ(names(), "ABC");
    c->transform()->SetAsFirstSibling();
    EXPECT_EQ(names(), "CAB");
    c->transform()->SetAsLastSibling();
    EXPECT_EQ(names(), "ABC");
    b->transform()->SetSiblingIndex(0);
    EXPECT_EQ(names(), "BAC");
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(root->transform()->GetChild(2), c->transform());
    EXPECT_EQ(root->transform()->childCount(), 3);
    // A null parent makes the object a root; the remaining siblings close the gap and keep their
    // order.
    a->transform()->SetParent(nullptr);
    EXPECT_EQ(names(), "BC");
}

TEST_F(Hierarchy, FindingByNamePathTagAndType) {
    GameObject* room = Make("Rooms");
    GameObject* kitchen = Make("Kitchen", room);
    GameObject* spawn = Make("CatSpawn", kitchen);
    GameObject* living = Make("LivingRoom", room);
    GameObject* livingSpawn = Make("CatSpawn", living);
    // Switches off the whole branch, so the second CatSpawn is inactive without its own flag being
    // touched. Both spawns carry the same name, tag and component, which leaves the active state
    // to tell them apart.
    living->SetActive(false);
    spawn->SetTag("MainCamera");
    livingSpawn->SetTag("MainCamera");
    spawn->AddComponent<Behaviour>();
    livingSpawn->AddComponent<Behaviour>();

    // Each query has two expected results: one for the search over active objects and one for the
    // search that includes inactive ones.
    struct Case {
        const char* query;
        GameObject* active;
        GameObject* any;
    };
    const Case cases[] = {
        {"CatSpawn", spawn, spawn},
        {"Kitchen/CatSpawn", spawn, spawn},
        {"LivingRoom/CatSpawn", nullptr, livingSpawn},
        {"Rooms/LivingRoom/CatSpawn", nullptr, livingSpawn},
        {"/Rooms/Kitchen", kitchen, kitchen},
        {"/Kitchen", nullptr, nullptr},  // anchored at a root
        {"Nothing", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        EXPECT_EQ(GameObject::Find(c.query), c.active);
        EXPECT_EQ(GameObject::FindIncludingInactive(c.query), c.any);
    }
    // Searching from a transform finds inactive children as well, unlike GameObject::Find with the
    // same path.
    EXPECT_EQ(room->transform()->Find("LivingRoom/CatSpawn"), livingSpawn->transform());
    EXPECT_EQ(room->transform()->Find("CatSpawn"), nullptr);  // direct children only
    EXPECT_EQ(GameObject::FindWithTag("MainCamera"), spawn);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("MainCamera").size(), 1u);
    EXPECT_EQ(GameObject::FindObjectsOfType<Behaviour>().size(), 1u);
    EXPECT_EQ(GameObject::FindObjectsOfType<Behaviour>(true).size(), 2u);
    EXPECT_EQ(room->GetComponentInChildren<Behaviour>(), spawn->GetComponent<Behaviour>());
    // The upward search starts at the object itself and answers here although that object is
    // inactive.
    EXPECT_EQ(livingSpawn->GetComponentInParent<Transform>(), livingSpawn->transform());
    EXPECT_EQ(room->GetComponentsInChildren<Behaviour>(true).size(), 2u);
    EXPECT_EQ(spawn->path(), "Rooms/Kitchen/CatSpawn");
}

TEST_F(Hierarchy, LayersAndTagsComeFromTheProjectSettings) {
    struct Case {
        const char* name;
        int layer;
    };
    const Case cases[] = {
        {"Default", 0}, {"Interface", 8}, {"Cat", 13},        {"Interactiveobject", 14},
        {"Floor", 15},  {"Occluder", 31}, {"NoSuchLayer", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(LayerMask::NameToLayer(c.name), c.layer) << c.name;
        // The reverse look-up is checked for known names only, since -1 stands for no layer.
        if (c.layer >= 0) {
            EXPECT_EQ(LayerMask::LayerToName(c.layer), c.name);
        }
    }
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    // The unknown name adds no bit, so the mask is 1 + 8192 = 8193.
    EXPECT_EQ(LayerMask::GetMask("Default", "Cat", "Bogus"), (1u << 0) | (1u << 13));

    LogCapture log;
    GameObject* o = Make("O");
    o->SetTag("ParticleSystem");
    // An undefined tag is refused and the earlier one stays.
    o->SetTag("NotATag");
    EXPECT_EQ(o->tag(), "ParticleSystem");
    EXPECT_TRUE(log.Contains("Tag: NotATag is not defined.", Log::Level::Error));
    // Layers run from 0 to 31, so 32 is the first number out of range and the object stays on
    // layer 0.
    o->SetLayer(32);
    EXPECT_EQ(o->layer(), 0);
}

}  // namespace
