// A door's use by the real cat: the walk to the threshold, the turn, the room switch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cat/PointerFixture.h"

using namespace tabbyvale;

namespace {

class DoorTest : public PointerFixture {
protected:
    static inline const tv::Vector3 kDoorPosition{1.5f, 0.0f, -3.5f};
    static inline const tv::Vector3 kThreshold{1.5f, 0.0f, -2.75f};
    // The leaf that takes the clicks hangs beside the door's pivot, as a hinged door's does.
    static inline const tv::Vector3 kLeaf{1.9f, 1.0f, -3.5f};

    // A door in the back wall with its threshold point; the leaf is its only collider.
    tv::GameObject* MakeDoor(const std::string& aName) {
        tv::GameObject* const tDoor = tv::GameObject::Create(aName);
        tDoor->transform()->SetPosition(kDoorPosition);
        door = tDoor->AddComponent<Door>();
        Properties(tDoor, ObjectProperties::DOOR);
        tv::GameObject* const tDummy = tv::GameObject::Create("Dummy");
        tDummy->transform()->SetParent(tDoor->transform());
        tDummy->transform()->SetPosition(kThreshold);
        tv::GameObject* const tLeaf = MakeBox("Leaf", "Door", kLeaf, {0.8f, 2.0f, 0.1f});
        tLeaf->transform()->SetParent(tDoor->transform());
        return tDoor;
    }

    // Clicks the leaf and runs frames until the door is idle again; the steps seen after the
    // click's frame and after each frame, each once.
    std::vector<int> UseDoor() {
        ClickAt(kLeaf);
        EXPECT_EQ(catScript->currentState, CatScript::DOOR) << "the click reached the door";
        std::vector<int> tSteps{door->currentStep};
        for (int i = 0; i < 64 * 20 && door->isActive; ++i) {
            Frame();
            if (tSteps.back() != door->currentStep) tSteps.push_back(door->currentStep);
        }
        return tSteps;
    }

    Door* door = nullptr;
};

TEST_F(DoorTest, OneUseWalksTurnsAndSwitchesTheRoomOnce) {
    MakeDoor("LivingToKitchen");

    const std::vector<int> tSteps = UseDoor();

    EXPECT_EQ(tSteps, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_FALSE(door->isActive);
    EXPECT_LT(tv::Distance(Position(), kThreshold), 0.05f);
    // Facing the door itself, not the leaf that was clicked: the model's forward axis points
    // away from the door.
    EXPECT_GT(glm::dot(cat->transform()->forward(), tv::Vector3(0.0f, 0.0f, 1.0f)), 0.99f);
    EXPECT_EQ(catScript->currentState, CatScript::IDLE);
    EXPECT_FALSE(catScript->NoActionAllowed);
    EXPECT_EQ(catScript->currentDoorObject.get(), nullptr);
    EXPECT_EQ(switchedTo, std::vector<Room>{Room::Kitchen});
    EXPECT_EQ(Started("ClickDoor"), 1);
    EXPECT_EQ(Started("DoorOpenClose"), 1);

    // A second use sounds the click again, once.
    GameData::currentRoom = Room::LivingRoom;
    cat->transform()->SetPosition(kLivingRoomSpawn);
    UseDoor();
    EXPECT_EQ(Started("ClickDoor"), 2);
    EXPECT_EQ(switchedTo.size(), 2u);
}

TEST_F(DoorTest, ADoorLeftByAVanishedCatGoesBackToIdle) {
    MakeDoor("LivingToDressing");
    ClickAt(kLeaf);
    Frames(5);
    ASSERT_TRUE(door->isActive);

    // The game ends half-way to the threshold.
    tv::Object::DestroyImmediate(cat);
    Scripts::catScript = nullptr;
    Frame();
    EXPECT_FALSE(door->isActive);
    EXPECT_EQ(door->currentStep, 0);
    EXPECT_FALSE(door->doorSound);
    EXPECT_TRUE(switchedTo.empty()) << "no room switch without a cat";
}

TEST_F(DoorTest, TheDoorsNameChoosesTheNextRoom) {
    struct Case {
        const char* door;
        Room from;
        Room to;
    };
    const Case tCases[] = {
        {"LivingToKitchen", Room::LivingRoom, Room::Kitchen},
        {"LivingToDressing", Room::LivingRoom, Room::DressingRoom},
        {"KitchenToLiving", Room::Kitchen, Room::LivingRoom},
        {"DressingToLiving", Room::DressingRoom, Room::LivingRoom},
        // Not a passage: the walk still ends and the room switch is still asked for.
        {"GardenGate", Room::Kitchen, Room::Kitchen},
    };
    for (const Case& tCase : tCases) {
        SCOPED_TRACE(tCase.door);
        GameData::currentRoom = tCase.from;
        switchedTo.clear();
        cat->transform()->SetPosition(kLivingRoomSpawn);
        tv::GameObject* const tDoor = MakeDoor(tCase.door);

        UseDoor();

        EXPECT_FALSE(door->isActive);
        EXPECT_EQ(GameData::currentRoom, tCase.to);
        EXPECT_EQ(switchedTo, std::vector<Room>{tCase.to});
        EXPECT_FALSE(catScript->NoActionAllowed);
        tv::Object::DestroyImmediate(tDoor);
    }
}

TEST_F(DoorTest, AClickOnADoorWithoutADoorComponentIsIgnored) {
    tv::GameObject* const tFake = tv::GameObject::Create("LivingToKitchen");

    catScript->ProcessMouseData("Door", tFake, kThreshold);
    Frames(10);

    EXPECT_EQ(catScript->currentState, CatScript::IDLE);
    EXPECT_FALSE(catScript->NoActionAllowed);
    EXPECT_EQ(Started("ClickDoor"), 0);
}

}  // namespace
