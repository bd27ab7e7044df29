// The rooms played as a player plays them: the pointer goes where the camera draws a station, a
// toy or a door, clicks, and the cat walks there and uses it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RoomPlayFixture.h"

using namespace tabbyvale;

namespace {

constexpr const char* kMeters[] = {"Happy", "Hungry", "Healthy", "Energy"};
constexpr float kStart = 0.5f;

struct Use {
    const char* object;  // the carrier of ObjectProperties
    const char* action;  // its row in the actions table
};

class RoomPlayTest : public RoomPlay {
protected:
    // Clicks the object, sees the cat take it up, runs the sequence to its end and checks that
    // every meter moved by the action's amount once (the personality scales one key by 0.8 to
    // 1.2; the needs tick down a little meanwhile).
    void UseAndCheckNeeds(const Use& aUse) {
        SCOPED_TRACE(aUse.object);
        for (const char* tKey : kMeters) SetNeed(tKey, kStart);
        const std::string tPath =
            std::string(GameData::currentRoom == Room::Kitchen ? "KitchenParent/"
                                                               : "LivingRoomParent/") +
            aUse.object;
        ASSERT_TRUE(FramesUntil([this] { return CatIdle(); }, 5.0f));
        ASSERT_TRUE(ClickOn(tPath));
        const Interactiveobject* const tObject =
            tv::GameObject::Find(tPath)->GetComponentInChildren<Interactiveobject>();
        ASSERT_NE(tObject, nullptr);
        ASSERT_EQ(cat->currentInteractiveobject.get(), tObject) << "the click reached the object";
        EXPECT_TRUE(tObject->currentActiveState);

        ASSERT_TRUE(FramesUntil([&] { return CatIdle() && !tObject->currentActiveState; }, 40.0f))
            << "the sequence ends with the cat idle (state " << cat->currentState << ", step "
            << tObject->currentStep << ")";
        Frames(70);  // a tick of the needs refreshes the mirrors

        for (const char* tKey : kMeters) {
            const float tAmount = TableAmount(aUse.action, tKey);
            const float tLow = std::min(0.8f * tAmount, 1.2f * tAmount) - 0.04f;
            const float tHigh = std::max(0.8f * tAmount, 1.2f * tAmount) + 0.005f;
            const float tMoved = Meter(tKey) - kStart;
            EXPECT_GE(tMoved, tLow) << tKey;
            EXPECT_LE(tMoved, tHigh) << tKey;
        }
    }
};

TEST_F(RoomPlayTest, EveryKitchenStationServesItsNeed) {
    ASSERT_TRUE(WaitForCloud());
    EXPECT_FALSE(ForwardButtonsShown());
    const Use kStations[] = {
        {"FoodBowl", "Eat"},
        {"WaterBowl", "Drink"},
        {"LitterBox", "Poop"},
        {"MediKit", "MediKit"},
    };
    for (const Use& tStation : kStations) UseAndCheckNeeds(tStation);
    // One of them was the wish.
    EXPECT_TRUE(ForwardButtonsShown());
}

TEST_F(RoomPlayTest, TheKitchenDoorLeadsIntoTheLivingRoom) {
    ASSERT_TRUE(WalkThroughDoor("KitchenParent/KitchenToLiving", Room::LivingRoom));
    const tv::Vector3 tSpawn =
        tv::GameObject::Find("RoomsDummies_Prefab/LivingRoom/CatSpawn")->transform()->position();
    const tv::Vector3 tView =
        tv::GameObject::Find("RoomsDummies_Prefab/LivingRoom/CameraSpawn")->transform()->position();
    EXPECT_LT(tv::Distance(tv::GameObject::Find("Main Camera")->transform()->position(), tView),
              1e-3f);
    ASSERT_TRUE(FramesUntil([this] { return CatIdle(); }, 2.0f));
    EXPECT_LT(tv::Distance(cat->transform()->position(), tSpawn), 0.05f);
}

// The wish of one room must not open the way on from the next: the forward buttons go on room
// entry and only the new room's wish brings them back.
TEST_F(RoomPlayTest, AKitchenWishDoesNotOpenTheWayOnFromTheLivingRoom) {
    ASSERT_TRUE(WaitForCloud());
    ASSERT_TRUE(ClickOn("KitchenParent/" + panel->currentCloudItem));
    EXPECT_TRUE(ForwardButtonsShown()) << "the wish is granted by the click";
    ASSERT_TRUE(FramesUntil([this] { return CatIdle(); }, 40.0f));
    ASSERT_TRUE(WalkThroughDoor("KitchenParent/KitchenToLiving", Room::LivingRoom));
    EXPECT_FALSE(ForwardButtonsShown());
}

TEST_F(RoomPlayTest, EveryLivingRoomObjectAndTheBoxWish) {
    ASSERT_TRUE(WalkThroughDoor("KitchenParent/KitchenToLiving", Room::LivingRoom));
    ASSERT_TRUE(WaitForCloud());

    // The wish names the box's carrier, not the toy's own object under it.
    panel->currentCloudItem = "CardboardBox";
    ASSERT_FALSE(ForwardButtonsShown());
    UseAndCheckNeeds({"CardboardBox", "CardboardBoxToy"});
    EXPECT_TRUE(ForwardButtonsShown()) << "the box's wish is granted through the pointer";

    const Use kToys[] = {
        {"ToyRubberDuck", "RubberDuckToy"},
        {"ToySneaker", "SneakerToy"},
        {"ToyMouse", "MouseToy"},
        {"ToyWoolenBall", "WoolenBallToy"},
    };
    for (const Use& tToy : kToys) UseAndCheckNeeds(tToy);

    // The basket: the cat sleeps until rested and wakes by itself.
    SetNeed("Energy", 0.9f);
    ASSERT_TRUE(ClickOn("LivingRoomParent/CatBasket"));
    ASSERT_NE(cat->currentInteractiveobject.get(), nullptr);
    EXPECT_EQ(cat->currentInteractiveobject->name(), "CatBasket");
    bool tSlept = false;
    ASSERT_TRUE(FramesUntil(
        [&] {
            tSlept = tSlept || cat->isSleeping;
            return CatIdle();
        },
        40.0f));
    EXPECT_TRUE(tSlept);
    EXPECT_FALSE(cat->isSleeping);
    EXPECT_GE(GameData::energy, 0.99f);
}

TEST_F(RoomPlayTest, TheLivingRoomDoorLeadsIntoTheDressingRoom) {
    ASSERT_TRUE(WalkThroughDoor("KitchenParent/KitchenToLiving", Room::LivingRoom));
    ASSERT_TRUE(FramesUntil([this] { return CatIdle(); }, 2.0f));
    ASSERT_TRUE(WalkThroughDoor("LivingRoomParent/LivingToDressing", Room::DressingRoom));
    const tv::Vector3 tView = tv::GameObject::Find("RoomsDummies_Prefab/DressingRoom/CameraSpawn")
                                  ->transform()
                                  ->position();
    EXPECT_LT(tv::Distance(tv::GameObject::Find("Main Camera")->transform()->position(), tView),
              1e-3f);
    ASSERT_TRUE(FramesUntil([this] { return CatIdle(); }, 2.0f));
    const tv::Vector3 tSpawn =
        tv::GameObject::Find("RoomsDummies_Prefab/DressingRoom/CatSpawn")->transform()->position();
    EXPECT_LT(tv::Distance(cat->transform()->position(), tSpawn), 0.05f);
}

}  // namespace
