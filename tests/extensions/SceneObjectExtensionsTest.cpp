/*
 * Tests the hierarchy helpers (detaching, activating, layering, visiting and cloning) and the
 * transform resets on a small tree. The tree hangs under a holder that is offset and turned, so a
 * mix-up of local and world values changes the result. One branch is inactive, which separates
 * helpers that visit the whole tree from those that skip inactive objects. The fixture makes the
 * tree before each test and clears the shared world afterwards.
 */
#include "extensions/SceneObjectExtensions.h"
#include "extensions/TransformExtensions.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/MeshFilter.h"

#include <gtest/gtest.h>

using namespace tabbyvale;

namespace {

using tv::GameObject;
using tv::Transform;
using tv::Vector3;

class Marker : public tv::Component {
    TV_CLASS(Marker, tv::Component)
public:
    // Counts the visits, so a component visited twice would be noticed as well as one left out.
    int touched = 0;
};

}  // namespace

TV_REGISTER_CLASS(Marker) {}

namespace {

// Compares each axis with a tolerance, because world positions pass through float rotations and
// needn't come back exactly.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// holder / root / { a / { a1 }, b (inactive) }, every level offset and turned.
class SceneObjectExtensionsTest : public ::testing::Test {
protected:
    // With the holder turned about y, offsets along y keep their direction: B lies at 10 on x and
    // 1 + 3 = 4 on y in the world, while its local position is (0, 3, 0).
    void SetUp() override {
        holder = Make("Holder", nullptr, {10, 0, 0});
        holder->transform()->SetLocalEulerAngles({0, 90, 0});
        root = Make("Root", holder, {0, 1, 0});
        a = Make("A", root, {1, 0, 0});
        a1 = Make("A1", a, {0, 0, 2});
        b = Make("B", root, {0, 3, 0});
        b->SetActive(false);
    }
    void TearDown() override { tv::World::Get().Clear(); }

    // The parent is set first so that the position given is relative to it. A null parent leaves
    // the object at the top level.
    static GameObject* Make(const char* name, GameObject* parent, const Vector3& local) {
        GameObject* object = GameObject::Create(name);
        if (parent != nullptr) {
            object->transform()->SetParent(parent->transform(), false);
        }
        object->transform()->SetLocalPosition(local);
        return object;
    }

    GameObject* holder = nullptr;
    GameObject* root = nullptr;
    GameObject* a = nullptr;
    GameObject* a1 = nullptr;
    GameObject* b = nullptr;
};

TEST_F(SceneObjectExtensionsTest, UnparentChildrenDetachesTheWholeHierarchyObjectFirst) {
    // This is also the order the result must have: the object itself, then each branch to its end
    // before the next. The inactive B belongs to it.
    const std::vector<GameObject*> all = {root, a, a1, b};
    std::vector<Vector3> before;
    // World positions are recorded before the call, as detaching must not move anything in the
    // world.
    for (GameObject* object : all) {
        before.push_back(object->transform()->position());
    }

    const std::vector<GameObject*> detached = SceneObjectExtensions::UnparentChildren(root);

    EXPECT_EQ(detached, all);
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i]->name());
        EXPECT_EQ(all[i]->transform()->parent(), nullptr);
        ExpectNear(all[i]->transform()->position(), before[i]);
    }
    EXPECT_EQ(holder->transform()->childCount(), 0);
}

TEST_F(SceneObjectExtensionsTest, UnparentChildrenWithOnlyMeshesTakesOnlyMeshCarriers) {
    // Nothing carries a mesh filter yet, so the list is empty and the tree stays whole.
    EXPECT_TRUE(SceneObjectExtensions::UnparentChildren(root, true).empty());
    EXPECT_EQ(a1->transform()->parent(), a->transform());

    a->AddComponent<tv::MeshFilter>();
    b->AddComponent<tv::MeshFilter>();
    const Vector3 a1World = a1->transform()->position();
    // The root has no mesh filter and therefore stays under the holder, while the inactive B is
    // still found.
    EXPECT_EQ(SceneObjectExtensions::UnparentChildren(root, true),
              (std::vector<GameObject*>{a, b}));
    EXPECT_EQ(a->transform()->parent(), nullptr);
    EXPECT_EQ(b->transform()->parent(), nullptr);
    EXPECT_EQ(root->transform()->parent(), holder->transform());
    EXPECT_EQ(a1->transform()->parent(), a->transform());  // goes along with its parent
    ExpectNear(a1->transform()->position(), a1World);
}

TEST_F(SceneObjectExtensionsTest, SetChildrenActiveReachesDirectChildrenOnly) {
    // Switched off beforehand so that a call reaching deeper than the direct children would turn
    // it on and fail the check below. activeSelf reads an object's own flag, whatever its parents
    // are set to.
    a1->SetActive(false);
    SceneObjectExtensions::SetChildrenActiveRecursively(root, true);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_TRUE(b->activeSelf());
    EXPECT_FALSE(a1->activeSelf());

    SceneObjectExtensions::SetChildrenActiveRecursively(root, false);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_TRUE(root->activeSelf());
}

TEST_F(SceneObjectExtensionsTest, SetLayerRecursivelyReachesEveryDescendant) {
    SceneObjectExtensions::SetLayerRecursively(root, 8);
    for (GameObject* object : {root, a, a1, b}) {
        EXPECT_EQ(object->layer(), 8) << object->name();
    }
    // The holder sits above the object passed in and must keep its layer.
    EXPECT_EQ(holder->layer(), 0);
}

TEST_F(SceneObjectExtensionsTest, ForEachInChildrenSkipsInactiveDescendants) {
    std::vector<Marker*> markers;
    // A gets no marker, so the visit has to pass through an object without the component to reach
    // A1.
    for (GameObject* object : {root, a1, b}) {
        markers.push_back(object->AddComponent<Marker>());
    }
    SceneObjectExtensions::ForEachInChildren<Marker>(root, [](Marker& m) { ++m.touched; });
    EXPECT_EQ(markers[0]->touched, 1);
    EXPECT_EQ(markers[1]->touched, 1);
    EXPECT_EQ(markers[2]->touched, 0);  // on the inactive B
}

TEST_F(SceneObjectExtensionsTest, CloneKeepsTheNameAndTakesTheParent) {
    // Cloning null must return null and also leave no object behind in the world, which the count
    // verifies.
    const std::size_t count = tv::World::Get().objectCount();
    EXPECT_EQ(SceneObjectExtensions::Clone(nullptr), nullptr);
    EXPECT_EQ(SceneObjectExtensions::Clone(nullptr, holder), nullptr);
    EXPECT_EQ(tv::World::Get().objectCount(), count);

    GameObject* copy = SceneObjectExtensions::Clone(a);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, a);
    // The name has to match exactly, with nothing added to mark the copy.
    EXPECT_EQ(copy->name(), "A");
    EXPECT_EQ(copy->transform()->childCount(), 1);
    // A itself sits under the root, but a copy made without a parent argument ends up at the top
    // level.
    EXPECT_EQ(copy->transform()->parent(), nullptr);

    GameObject* placed = SceneObjectExtensions::Clone(a, holder);
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->name(), "A");
    EXPECT_EQ(placed->transform()->parent(), holder->transform());
}

TEST_F(SceneObjectExtensionsTest, NullObjectsRaise) {
    EXPECT_THROW(SceneObjectExtensions::UnparentChildren(nullptr), std::invalid_argument);
    EXPECT_THROW(SceneObjectExtensions::SetLayerRecursively(nullptr, 1), std::invalid_argument);
    EXPECT_THROW(TransformExtensions::ResetTo(a->transform(), nullptr), std::invalid_argument);
    EXPECT_THROW(TransformExtensions::Reset(nullptr), std::invalid_argument);
}

// The steps share one transform and build on each other, so their order matters: each new scale is
// set to differ from what the next check expects to be changed or kept.
TEST_F(SceneObjectExtensionsTest, TransformResets) {
    Transform* t = a1->transform();
    t->SetLocalScale({2, 2, 2});
    t->SetLocalEulerAngles({10, 20, 30});

    // Passing false keeps the scale at 2; the call without it, further down, also sets the scale
    // back to 1.
    TransformExtensions::Reset(t, false);
    ExpectNear(t->localPosition(), {0, 0, 0});
    EXPECT_EQ(t->localRotation(), tv::kQuaternionIdentity);
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
    TransformExtensions::Reset(t);
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));

    // ResetTo: world pose of the other object, its local scale.
    b->transform()->SetLocalScale({3, 3, 3});
    // The two transforms have different parents, so copying local values would miss the world
    // position. The rotation is compared by angle because converting between spaces can leave
    // rounding errors.
    TransformExtensions::ResetTo(t, b);
    ExpectNear(t->position(), b->transform()->position());
    EXPECT_LT(tv::Angle(t->rotation(), b->transform()->rotation()), 0.01f);
    EXPECT_EQ(t->localScale(), Vector3(3, 3, 3));

    // ResetExcludeScale: world origin, not local.
    t->SetLocalScale({4, 4, 4});
    // Only the position is checked in world space; the rotation is checked as the local one.
    TransformExtensions::ResetExcludeScale(t);
    ExpectNear(t->position(), {0, 0, 0});
    EXPECT_EQ(t->localRotation(), tv::kQuaternionIdentity);
    EXPECT_EQ(t->localScale(), Vector3(4, 4, 4));

    // Attaches the transform to the holder and places it at the holder's position; the scale of 4
    // left from the step before must go back to 1.
    TransformExtensions::ResetToParent(t, holder);
    EXPECT_EQ(t->parent(), holder->transform());
    ExpectNear(t->position(), holder->transform()->position());
    EXPECT_EQ(t->localScale(), Vector3(1, 1, 1));

    // Detaching keeps the world position, so the result is still the holder's place and not the
    // origin.
    TransformExtensions::UnParent(t);
    EXPECT_EQ(t->parent(), nullptr);
    ExpectNear(t->position(), holder->transform()->position());
}

}  // namespace
