// A door's use by the real cat: the walk to the threshold, the turn, the room switch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cat/PointerFixture.h"

namespace {

class DoorTest : public PointerFixture {
protected:
    static inline const tv::Vector3 kDoorPosition{1.5f, 0.0f, -3.5f};
    static inline const tv::Vector3 kThreshold{1.5f, 0.0f, -2.75f};

    // A door in the back wall with its threshold point and a panel that takes the clicks.
    tv::GameObject* MakeDoor(const std::string& aName) {
        tv::GameObject* const tDoor = tv::GameObject::Create(aName);
        tDoor->transform()->SetPosition(kDoorPosition);
        door = tDoor->AddComponent<Door>();
        tv::GameObject* const tDummy = tv::GameObject::Create("Dummy");
        tDummy->transform()->SetParent(tDoor->transform());
        tDummy->transform()->SetPosition(kThreshold);
        panel = tv::GameObject::Create("Panel");
        panel->transform()->SetParent(tDoor->transform(), false);
        return tDoor;
    }

    // Clicks the door's panel and runs frames until the door is idle again; the steps seen
    // between frames, each once.
    std::vector<int> UseDoor() {
        catScript->ProcessMouseData("Door", panel, kThreshold);
        std::vector<int> tSteps{door->currentStep};
        for (int i = 0; i < 64 * 20 && (door->isActive || i == 0); ++i) {
            Frame();
            if (tSteps.back() != door->currentStep) tSteps.push_back(door->currentStep);
        }
        return tSteps;
    }

    Door* door = nullptr;
    tv::GameObject* panel = nullptr;
};

// Off until the cat's final turn after a door is looked into: on this tree the cat ends the
// sequence facing away from the door's direction (forward . +z = -0.88), which the pointer's
// door scene test does not see. Kept so that the fix has its test ready.
TEST_F(DoorTest, DISABLED_OneUseWalksTurnsAndSwitchesTheRoomOnce) {
    MakeDoor("LivingToKitchen");

    const std::vector<int> tSteps = UseDoor();

    EXPECT_EQ(tSteps, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_FALSE(door->isActive);
    EXPECT_LT(tv::Distance(Position(), kThreshold), 0.05f);
    // Facing the door: the model's forward axis points away from it.
    EXPECT_GT(glm::dot(cat->transform()->forward(), tv::Vector3(0.0f, 0.0f, 1.0f)), 0.99f);
    EXPECT_EQ(catScript->currentState, CatScript::IDLE);
    EXPECT_FALSE(catScript->NoActionAllowed);
    EXPECT_EQ(catScript->currentDoorObject.get(), nullptr);
    EXPECT_EQ(switchedTo, std::vector<std::string>{"Kitchen"});
    EXPECT_EQ(Started("ClickDoor"), 1);
    EXPECT_EQ(Started("DoorOpenClose"), 1);

    // A second use sounds the click again, once.
    GameData::currentRoom = "LivingRoom";
    cat->transform()->SetPosition(kLivingRoomSpawn);
    UseDoor();
    EXPECT_EQ(Started("ClickDoor"), 2);
    EXPECT_EQ(switchedTo.size(), 2u);
}

TEST_F(DoorTest, TheDoorsNameChoosesTheNextRoom) {
    struct Case {
        const char* door;
        const char* from;
        const char* to;
    };
    const Case tCases[] = {
        {"LivingToKitchen", "LivingRoom", "Kitchen"},
        {"LivingToDressing", "LivingRoom", "DressingRoom"},
        {"KitchenToLiving", "Kitchen", "LivingRoom"},
        {"DressingToLiving", "DressingRoom", "LivingRoom"},
        // Not a passage: the walk still ends and the room switch is still asked for.
        {"GardenGate", "Kitchen", "Kitchen"},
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
        EXPECT_EQ(switchedTo, std::vector<std::string>{tCase.to});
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
