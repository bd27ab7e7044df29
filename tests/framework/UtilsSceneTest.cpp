/*
 * Checks the Utils lookups for game objects by name, path, layer and tag on one small tree, and
 * the making of manager objects. The fixture builds the tree anew for each test, with repeated
 * names and an inactive branch, so that search order and the treatment of inactive objects show in
 * the results. The lookups differ in whether they count the starting object, go below direct
 * children or see inactive objects, so they cannot be swapped freely.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Utils.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "support/FreshGame.h"

using namespace tabbyvale;

namespace {

class TestManager : public tv::Behaviour {
    TV_CLASS(TestManager, tv::Behaviour)
};

}  // namespace

// CreateManagerObject is given the class as a string, so the class has to be registered under its
// name.
TV_REGISTER_CLASS(TestManager) {}

namespace {

// Room
//   Bowl (layer 3)
//     Dummy
//   Basket (inactive, layer 3, tag MainCamera)
//     Dummy
//       Cushion
// Other
//   Bowl
class UtilsScene : public testing::Test {
protected:
    void SetUp() override {
        FreshGame();
        room = Make("Room", nullptr);
        bowl = Make("Bowl", room);
        bowlDummy = Make("Dummy", bowl);
        basket = Make("Basket", room);
        basketDummy = Make("Dummy", basket);
        cushion = Make("Cushion", basketDummy);
        other = Make("Other", nullptr);
        otherBowl = Make("Bowl", other);
        // Layers are set object by object because a child does not take over its parent's:
        // bowlDummy stays off layer 3.
        bowl->SetLayer(3);
        basket->SetLayer(3);
        basketDummy->SetLayer(3);
        cushion->SetLayer(3);
        basket->SetTag("MainCamera");
        // This also makes Dummy and Cushion below the basket inactive.
        basket->SetActive(false);
    }
    void TearDown() override { FreshGame(); }

    static tv::GameObject* Make(const std::string& aName, tv::GameObject* aParent) {
        tv::GameObject* object = tv::GameObject::Create(aName);
        if (aParent) object->transform()->SetParent(aParent->transform(), false);
        return object;
    }

    // Plain pointers that the fixture never deletes; SetUp makes new objects for every test.
    tv::GameObject *room, *bowl, *bowlDummy, *basket, *basketDummy, *cushion, *other, *otherBowl;
};

TEST_F(UtilsScene, FindsByName) {
    EXPECT_EQ(Utils::Find("Bowl"), bowl);
    EXPECT_EQ(Utils::Find("Cushion"), cushion);  // inactive objects too
    EXPECT_EQ(Utils::Find("Nothing"), nullptr);
    // FindChild counts the starting object itself and searches all levels, while FindChildSimple
    // looks at direct children only and so misses Dummy.
    EXPECT_EQ(Utils::FindChild(room, "Room"), room);
    EXPECT_EQ(Utils::FindChild(room, "Dummy"), bowlDummy);
    EXPECT_EQ(Utils::FindChild(basket, "Cushion"), cushion);
    EXPECT_EQ(Utils::FindChild(nullptr, "Room"), nullptr);
    EXPECT_EQ(Utils::FindChildSimple(room, "Dummy"), nullptr);
    EXPECT_EQ(Utils::FindChildSimple(room, "Basket"), basket);
    EXPECT_EQ(Utils::Search(room->transform(), "Dummy"), bowlDummy->transform());
    EXPECT_EQ(Utils::Search(room->transform(), "Other"), nullptr);
}

TEST_F(UtilsScene, PathsSearchTheLastChildFirst) {
    // Added after bowlDummy, so it is the last child of Bowl and the one a path search meets
    // first.
    tv::GameObject* secondDummy = Make("Dummy", bowl);
    const std::vector<std::string> path{"Bowl", "Dummy"};
    EXPECT_EQ(Utils::FindChildAbsolute(room, path), secondDummy);
    EXPECT_EQ(Utils::FindChildAbsolute(room, std::vector<std::string>{}), room);
    EXPECT_EQ(
        Utils::FindChildAbsolute(room, std::vector<std::string>{"Basket", "Dummy", "Cushion"}),
        cushion);
    // A step that matches nothing ends the search with null; it is not skipped.
    EXPECT_EQ(Utils::FindChildAbsolute(room, std::vector<std::string>{"Basket", "Nope", "Cushion"}),
              nullptr);
}

TEST_F(UtilsScene, LayersTagsAndParts) {
    const auto onLayer = Utils::FindGameObjectsWithLayer(3);
    ASSERT_TRUE(onLayer.has_value());
    EXPECT_EQ(*onLayer, std::vector<tv::GameObject*>{bowl});  // the basket and below are inactive
    // An empty layer gives no value at all, not an empty vector, so callers must check before they
    // use the result.
    EXPECT_FALSE(Utils::FindGameObjectsWithLayer(7).has_value());

    EXPECT_EQ(Utils::FindChildByNameContains(room, "owl"), bowl);
    EXPECT_EQ(Utils::FindChildByNameContains(room, "ush"), nullptr);  // under an inactive object

    // Climbs from Cushion over Dummy to Basket, all on layer 3, and stops below Room, which is
    // not.
    EXPECT_EQ(Utils::FindTopParentInCurrentLayer(cushion, 3), basket);
    EXPECT_EQ(Utils::FindTopParentInCurrentLayer(room, 3), room);
    EXPECT_EQ(Utils::FindTopParentWithTag(cushion, "MainCamera"), basket);
    // With no tagged parent the starting object comes back, not null.
    EXPECT_EQ(Utils::FindTopParentWithTag(bowlDummy, "MainCamera"), bowlDummy);
}

TEST_F(UtilsScene, ManagerObjectsAreFoundOrMade) {
    tv::GameObject* first = Utils::CreateManagerObject("TestManager");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "_TestManager");
    tv::GameObject* second = Utils::CreateManagerObject("TestManager");
    EXPECT_EQ(second, first);
    // The second call reuses the object but adds another component to it, so repeated calls pile
    // up managers.
    EXPECT_EQ(first->GetComponents<TestManager>().size(), 2u);
}

}  // namespace
