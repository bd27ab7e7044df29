// The generated rooms with the cat from its template: a player clicks the living room's kitchen
// door where the camera draws it, and the cat walks there and through into the kitchen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cat/PointerFixture.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneLoader.h"

using namespace tabbyvale;

namespace {

class DoorSceneTest : public PointerFixture {
protected:
    void SetUp() override {
        PointerFixture::SetUp();
        (void)tv::MeshFilter::StaticClass();
        (void)tv::MeshRenderer::StaticClass();
        (void)tv::MeshCollider::StaticClass();
        // The rooms bring their own dummies.
        tv::Object::DestroyImmediate(tv::GameObject::Find("RoomsDummies_Prefab"));
        tv::SceneLoader::LoadSceneText(
            R"({"objects": [{"prefab": "Prefabs/Rooms/Rooms_Prefab"},
                            {"prefab": "Prefabs/Rooms/RoomsDummies_Prefab"}]})",
            "door scene test");
        // What the interface's room switch does for the cat and the camera.
        roomEntered = GameEvents::roomEntered.Connect([this] {
            switchedTo.push_back(GameData::currentRoom);
            PlaceInRoom(GameData::currentRoom);
        });
        GameData::currentRoom = Room::LivingRoom;
        PlaceInRoom(Room::LivingRoom);
        Frame();
        ClearSounds();
    }

    void PlaceInRoom(Room aRoom) {
        const tv::Transform* const tView =
            tv::GameObject::Find("RoomsDummies_Prefab/" + std::string(RoomName(aRoom)) +
                                 "/CameraSpawn")
                ->transform();
        camera->transform()->SetPosition(tView->position());
        camera->transform()->SetRotation(tView->rotation());
        cat->transform()->SetPosition(CatScript::CatSpawnOf(aRoom));
    }
};

TEST_F(DoorSceneTest, ClickingTheKitchenDoorWalksTheCatIntoTheKitchen) {
    tv::GameObject* const tDoor = tv::GameObject::Find("LivingRoomParent/LivingToKitchen");
    ASSERT_NE(tDoor, nullptr);
    ASSERT_NE(tDoor->GetComponent<Door>(), nullptr);
    const tv::Vector3 tThreshold = tDoor->transform()->Find("Dummy")->position();

    // Aim at the middle of the door leaf, as drawn by the camera.
    const tv::Vector3 tOnScreen =
        ScreenOf(tDoor->transform()->position() + tv::Vector3(0.0f, 1.0f, 0.0f));
    ASSERT_GT(tOnScreen.z, 0.0f) << "in front of the camera";
    PointerFrame(tOnScreen, true);
    ASSERT_EQ(catScript->currentState, CatScript::DOOR) << "the click reached the door";
    EXPECT_EQ(mouse->cursor.get(), Cursor("Click"));

    float tClosest = tv::Distance(Position(), tThreshold);
    ASSERT_TRUE(FramesUntil([&] {
        tClosest = std::min(tClosest, tv::Distance(Position(), tThreshold));
        return !switchedTo.empty();
    }));

    EXPECT_LT(tClosest, 0.05f) << "walked to the threshold";
    EXPECT_EQ(switchedTo, std::vector<Room>{Room::Kitchen});
    EXPECT_EQ(GameData::currentRoom, Room::Kitchen);
    EXPECT_EQ(Started("ClickDoor"), 1);
    EXPECT_EQ(Started("DoorOpenClose"), 1);
    Frames(4);
    EXPECT_EQ(catScript->currentState, CatScript::IDLE);
    EXPECT_FALSE(catScript->NoActionAllowed);
    EXPECT_LT(tv::Distance(Position(), CatScript::CatSpawnOf(Room::Kitchen)), 0.05f);
}

}  // namespace
