// Things a player starts in the very frame the game does something else on its own: the pause
// in the frame a room's wish comes due, and a treat in the frame a door walk switches the room.

#include <gtest/gtest.h>

#include <optional>

#include "autoplay/ClickTargets.h"
#include "cat/CatScript.h"
#include "cat/Door.h"
#include "framework/GameData.h"
#include "framework/Scripts.h"
#include "interface/InterfacePanelScript.h"
#include "interface/InterfaceScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputEvent.h"
#include "support/GameBoot.h"

using namespace tabbyvale;

namespace {

class InterruptedRoom : public testing::Test {
protected:
    void SetUp() override {
        pGame.emplace(GameBoot::TempFolder("tv-interrupted-room"), GameBoot::Headless(5u));
        pGame->Launch();
        ASSERT_NO_FATAL_FAILURE(pGame->EnterGame());
        ui = Scripts::interfaceScript.get();
        ASSERT_NE(ui, nullptr);
        panel = InterfacePanelScript::Of(ui->interfacePanel.get());
        ASSERT_NE(panel, nullptr);
    }

    void TearDown() override { pGame.reset(); }

    void StartWithCat1() {
        ui->OnButton("StartButton");
        Frames(1);
        // The kitchen is entered now: its wish comes after the cloud delay from this moment.
        ui->OnButton("Cat1SelectButton");
    }

    void Frames(int aCount) { pGame->Frames(aCount); }
    GameBoot& Game() { return *pGame; }

    // A press in one frame and its release in the next, where the button is drawn.
    void QueueClickOn(const char* aButton) {
        const tv::GameObject* const tButton = ClickTargets::Button(aButton);
        ASSERT_NE(tButton, nullptr) << aButton;
        const std::optional<tv::Vector2> tPoint = ClickTargets::ButtonPoint(*tButton);
        ASSERT_TRUE(tPoint.has_value()) << aButton;
        Game().pointer().pending.push_back(
            {tv::InputEvent::Move(tPoint->x, tPoint->y), tv::InputEvent::Press(0)});
        Game().pointer().pending.push_back({tv::InputEvent::Release(0)});
    }

    InterfaceScript* ui = nullptr;
    InterfacePanelScript* panel = nullptr;

private:
    std::optional<GameBoot> pGame;
};

// The click on the pause button lands in the frame the kitchen's cloud falls due: after the
// resume the wish is shown, so the way on can still be earned.
TEST_F(InterruptedRoom, APauseInTheFrameTheWishComesDueKeepsTheWish) {
    StartWithCat1();
    const int tDueFrame = static_cast<int>(InterfaceScript::CLOUD_DELAY / GameBoot::FRAME);
    // The release, which clicks, comes in the frame the cloud is due.
    Frames(tDueFrame - 2);
    ASSERT_TRUE(ui->IsInvoking("ShowCloud"));
    ASSERT_NO_FATAL_FAILURE(QueueClickOn("PauseButton"));
    Frames(2);
    ASSERT_EQ(tv::Time::timeScale(), 0.0f) << "the click did not pause";

    ASSERT_NO_FATAL_FAILURE(QueueClickOn("ResumeButton"));
    Frames(2);
    ASSERT_EQ(tv::Time::timeScale(), 1.0f);
    Frames(static_cast<int>(1.0f / GameBoot::FRAME));
    EXPECT_FALSE(panel->currentCloudItem.empty()) << "the kitchen has no wish after the resume";
    EXPECT_TRUE(panel->clouds && panel->clouds->activeInHierarchy());
}

// The treat button is pressed in the frame between the cat's turn to the door and the switch
// to the next room: the switch cuts the treat short and gives the cat back, instead of leaving
// it in the treat for good with the treat spent.
TEST_F(InterruptedRoom, ATreatInTheLastFrameOfADoorWalkDoesNotFreezeTheCat) {
    StartWithCat1();
    Frames(3);
    GameData::AmountOfCookies = 3;
    CatScript* const tCat = Scripts::catScript.get();
    ASSERT_NE(tCat, nullptr);
    tv::GameObject* const tDoorObject = ClickTargets::RoomObject("KitchenToLiving");
    ASSERT_NE(tDoorObject, nullptr);
    const Door* const tDoor = Door::Of(tDoorObject);
    ASSERT_NE(tDoor, nullptr);
    const std::optional<tv::Vector2> tPoint = ClickTargets::ObjectPoint(*tDoorObject);
    ASSERT_TRUE(tPoint.has_value());
    Game().ClickAtScreen(tPoint->x, tPoint->y);
    ASSERT_EQ(tCat->currentState, CatScript::DOOR);

    // The turn is done and the switch is due in the next frame; the cat counts as idle.
    ASSERT_TRUE(
        Game().FramesUntil([&] { return tDoor->currentStep == Door::SWITCH_ROOMS; }, 20.0f));
    ASSERT_EQ(tCat->currentState, CatScript::IDLE);
    ui->OnButton("CookieButton");
    ASSERT_EQ(tCat->currentState, CatScript::COOKIE);
    Frames(1);
    ASSERT_EQ(GameData::currentRoom, Room::LivingRoom);

    Frames(static_cast<int>(3.0f / GameBoot::FRAME));
    EXPECT_TRUE(tCat->currentState != CatScript::COOKIE || ui->kittyTreatActive)
        << "the cat stays in a treat that nothing plays";
    EXPECT_TRUE(Game().FramesUntil(
        [&] { return tCat->currentState == CatScript::IDLE && !tCat->NoActionAllowed; }, 20.0f))
        << "the cat never became free again";
}

}  // namespace
