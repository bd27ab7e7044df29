// Ways a tour got stuck, played through the real pointer on the shipped game: a press on a
// button that also reached the room behind it, a door walk that outlived a room change, and a
// treat that never ended under an unknown scene setting.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RoomPlayFixture.h"
#include "audio/GlobalAudio.h"
#include "cat/Door.h"
#include "framework/GameScript.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"

using namespace tabbyvale;

namespace {

class NeverStuck : public RoomPlay {
protected:
    void TearDown() override {
        Data::scene = "Menu";
        RoomPlay::TearDown();
    }

    static tv::UICamera* InterfaceCamera() {
        tv::GameObject* const tCamera = tv::GameObject::Find("Interface/Camera");
        return tCamera ? tCamera->GetComponent<tv::UICamera>() : nullptr;
    }

    // Presses an interface button where it is drawn on top (the middle of its collider), once
    // the panels and their tweens have put it there.
    bool ClickButton(const tv::GameObject& aButton) {
        std::optional<tv::Vector3> tPoint;
        FramesUntil(
            [&] {
                const tv::UICamera* const tUi = InterfaceCamera();
                const tv::Collider* const tCollider = aButton.GetComponent<tv::Collider>();
                if (!tUi || !tCollider || !aButton.activeInHierarchy()) return false;
                const tv::Vector3 tScreen =
                    tUi->camera()->WorldToScreenPoint(tCollider->bounds().center);
                if (tUi->Pick({tScreen.x, tScreen.y}) != &aButton) return false;
                tPoint = tScreen;
                return true;
            },
            3.0f);
        if (!tPoint) {
            ADD_FAILURE() << aButton.name() << " is not shown on top anywhere";
            return false;
        }
        ClickAtScreen(*tPoint);
        return true;
    }
    bool ClickButton(const std::string& aName) {
        for (const tv::UIButton* const tButton :
             ui->gameObject()->GetComponentsInChildren<tv::UIButton>()) {
            if (tButton->gameObject()->name() == aName) return ClickButton(*tButton->gameObject());
        }
        ADD_FAILURE() << "no button " << aName << " is shown";
        return false;
    }

    // The doors of the rooms, and whether any of them is in use.
    static std::vector<Door*> Doors() {
        std::vector<Door*> tDoors;
        for (const char* tPath :
             {"KitchenParent/KitchenToLiving", "LivingRoomParent/LivingToKitchen",
              "LivingRoomParent/LivingToDressing", "DressingRoomParent/DressingToLiving"}) {
            tv::GameObject* const tObject = tv::GameObject::Find(tPath);
            if (Door* const tDoor = tObject ? tObject->GetComponent<Door>() : nullptr) {
                tDoors.push_back(tDoor);
            }
        }
        return tDoors;
    }
    static bool AnyDoorInUse() {
        for (const Door* const tDoor : Doors()) {
            if (tDoor->isActive || tDoor->currentStep != Door::WALK_TO_THRESHOLD) return true;
        }
        return false;
    }
};

// A press on a button of the interface is for the button alone. The treat button lies over the
// living-room floor: with no treats left it does nothing at all, and the cat does not walk.
TEST_F(NeverStuck, APressOnAButtonNeverReachesTheRoomBehindIt) {
    ui->OnButton("LivingRoomButton");
    ASSERT_TRUE(WaitForCloud());
    ASSERT_TRUE(FramesUntil([this] { return CatIdle(); }, 3.0f));
    GameData::AmountOfCookies = 0;
    const tv::Vector3 tWhere = cat->transform()->position();
    ASSERT_TRUE(ClickButton("CookieButton"));
    EXPECT_EQ(tv::GameObject::Find("Shockwave(Clone)"), nullptr) << "no ripple on the floor";
    EXPECT_EQ(Scripts::audioManager->GetSFX("TapFloor"), nullptr);
    Frames(30);
    EXPECT_EQ(cat->currentState, CatScript::IDLE);
    EXPECT_LT(tv::Distance(cat->transform()->position(), tWhere), 1e-3f);

    // With a treat, the press gives it, and nothing else happens.
    GameData::AmountOfCookies = 1;
    const tv::Vector3 tTarget = cat->moveTowardsPoint;
    ASSERT_TRUE(ClickButton("CookieButton"));
    EXPECT_EQ(cat->currentState, CatScript::COOKIE);
    EXPECT_EQ(cat->moveTowardsPoint, tTarget) << "no walk to the floor under the button";
}

// A met wish keeps the way on until the room changes: the sombrero, whose button lies over the
// dressing-room door from some views, leads on to the photo.
TEST_F(NeverStuck, AMetDressingWishKeepsTheWayOnUntilThePhoto) {
    ui->OnButton("DressingRoomButton");
    ASSERT_EQ(GameData::currentRoom, Room::DressingRoom);
    ASSERT_TRUE(WaitForCloud());
    ASSERT_TRUE(FramesUntil([this] { return CatIdle(); }, 3.0f));
    panel->currentCloudItem = "Hat2";
    EXPECT_FALSE(ForwardButtonsShown());
    ASSERT_TRUE(ClickButton("Hat2Button"));
    EXPECT_TRUE(ForwardButtonsShown());
    for (int i = 0; i < static_cast<int>(6.0f / FRAME); ++i) {
        Frames(1);
        ASSERT_TRUE(ForwardButtonsShown()) << "gone after " << i << " frames";
        ASSERT_EQ(GameData::currentRoom, Room::DressingRoom);
        ASSERT_NE(cat->currentState, CatScript::DOOR);
        ASSERT_FALSE(AnyDoorInUse());
    }
    ASSERT_TRUE(ClickButton("ResultsButton"));
    EXPECT_TRUE(ui->resultsPanel->activeSelf()) << "the photo";
}

// A room button pressed while the cat walks to a door ends the door's use: the cat stays in the
// room it was put in and answers the next click.
TEST_F(NeverStuck, ARoomButtonDuringADoorWalkEndsTheWalk) {
    ASSERT_TRUE(WaitForCloud());
    ASSERT_TRUE(ClickOn("KitchenParent/" + panel->currentCloudItem));
    ASSERT_TRUE(ForwardButtonsShown()) << "the kitchen wish is met";
    ASSERT_TRUE(FramesUntil([this] { return CatIdle(); }, 40.0f));

    ASSERT_TRUE(ClickOn("KitchenParent/KitchenToLiving"));
    ASSERT_EQ(cat->currentState, CatScript::DOOR);
    Frames(10);  // on its way, the door's click sound playing
    ASSERT_TRUE(AnyDoorInUse());
    ASSERT_TRUE(ClickButton("LivingRoomButton"));
    ASSERT_EQ(GameData::currentRoom, Room::LivingRoom);

    EXPECT_FALSE(AnyDoorInUse()) << "the door is back to idle";
    EXPECT_EQ(cat->currentDoorObject.get(), nullptr);
    EXPECT_EQ(Scripts::audioManager->GetSFX("ClickDoor"), nullptr);
    EXPECT_EQ(cat->currentState, CatScript::IDLE);

    // Past the idle wander and back: the cat is still inside the living room's walls.
    const tv::Vector3 tSpawn =
        tv::GameObject::Find("RoomsDummies_Prefab/LivingRoom/CatSpawn")->transform()->position();
    for (int i = 0; i < static_cast<int>(15.0f / FRAME); ++i) {
        Frames(1);
        const tv::Vector3 tAt = cat->transform()->position();
        ASSERT_LT(std::abs(tAt.x - tSpawn.x), 4.6f) << "after " << i << " frames";
        ASSERT_FALSE(AnyDoorInUse());
    }
    ASSERT_TRUE(FramesUntil([this] { return CatIdle(); }, 15.0f));
    ASSERT_TRUE(ClickOn("LivingRoomParent/LivingToDressing"));
    EXPECT_EQ(cat->currentState, CatScript::DOOR) << "the cat answers the next click";
    EXPECT_TRUE(FramesUntil([] { return GameData::currentRoom == Room::DressingRoom; }, 20.0f));
}

// A scene setting that is neither "Menu" nor "Level" opens on the menu, and a game started from
// there plays its treats to the end like any other.
TEST_F(NeverStuck, AnUnknownSceneSettingStillPlaysATreatToItsEnd) {
    ui->OnButton("PauseButton");
    ui->OnButton("MainMenuButton");
    GameScript::SetStarted(false);
    Frames(1);
    Data::scene = "Somewhere";
    tv::SceneManager::LoadScene("Game");
    Frames(2);
    ui = Scripts::interfaceScript.get();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(ui->menuPanel->activeSelf()) << "the menu opens";
    ASSERT_TRUE(ClickButton("StartButton"));
    ASSERT_TRUE(ClickButton("Cat1SelectButton"));
    cat = Scripts::catScript.get();
    ASSERT_NE(cat, nullptr);
    ASSERT_TRUE(FramesUntil([this] { return CatIdle(); }, 5.0f));

    GameData::AmountOfCookies = 1;
    ui->OnButton("CookieButton");
    EXPECT_EQ(cat->currentState, CatScript::COOKIE);
    EXPECT_EQ(GameData::AmountOfCookies, 0);
    EXPECT_TRUE(FramesUntil([this] { return CatIdle() && !ui->kittyTreatActive; }, 12.0f))
        << "state " << cat->currentState << ", treat clock " << ui->cookieWaitTimer;
}

}  // namespace
