/*
 * Plays the booted game through its interface: tests press buttons by name with OnButton, let
 * frames run, and read the outcome from the shared statics in GameData, Data and Scripts or from
 * objects found by path. Each test gets its own GameBoot, but the play count and the cat's script
 * are there to read only after StartWithCat. A check straight after a press, with no Frames call
 * between, requires the effect to happen inside the press itself. Some tests write game state
 * directly to reach a situation without playing up to it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "audio/GlobalAudio.h"
#include "cat/CatActions.h"
#include "cat/CatScript.h"
#include "framework/Data.h"
#include "framework/GameData.h"
#include "framework/GameScript.h"
#include "framework/Scripts.h"
#include "interface/InterfacePanelScript.h"
#include "interface/InterfaceScript.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UILabel.h"
#include "support/GameBoot.h"

using namespace tabbyvale;

namespace {

// The shipped "Game" scene on the headless engine, reached from "StartUp" as the game does.
class GameScene : public testing::Test {
protected:
    // The order matters: Scripts::interfaceScript is read only once EnterGame has succeeded. A
    // fatal failure here makes GoogleTest skip the test body, so tests can use ui without a null
    // check.
    void SetUp() override {
        pGame.emplace(GameBoot::TempFolder("tv-game-scene"), GameBoot::Headless(std::nullopt));
        pGame->Launch();
        ASSERT_NO_FATAL_FAILURE(pGame->EnterGame());
        ui = Scripts::interfaceScript.get();
        ASSERT_NE(ui, nullptr);
    }

    void TearDown() override { pGame.reset(); }

    void Frames(int aCount) { pGame->Frames(aCount); }
    // The search includes inactive objects because a closed panel is still a valid answer. A path
    // that matches nothing also counts as not shown, so paths in EXPECT_FALSE checks must be
    // spelled with care.
    static bool Shown(const char* aPath) {
        const tv::GameObject* const tObject = tv::GameObject::FindIncludingInactive(aPath);
        return tObject && tObject->activeInHierarchy();
    }
    // A missing object fails the test and yields the origin, so the remaining checks still run.
    static tv::Vector3 PositionOf(const std::string& aPath) {
        const tv::GameObject* const tObject = tv::GameObject::Find(aPath);
        EXPECT_NE(tObject, nullptr) << aPath;
        return tObject ? tObject->transform()->position() : tv::Vector3(0.0f);
    }
    // Needs a chosen cat, as currentCat and its entry are used without a check. Tests compare the
    // count with an earlier reading, so its starting value doesn't matter.
    static float Plays() { return GameData::currentCat->TryGet("Plays")->f(); }

    void StartWithCat(const char* aButton) {
        ui->OnButton("StartButton");
        Frames(1);
        ui->OnButton(aButton);
        Frames(1);
    }

    InterfaceScript* ui = nullptr;

private:
    std::optional<GameBoot> pGame;
};

// Nothing is pressed here: this is the state SetUp leaves, with no cat chosen yet.
TEST_F(GameScene, OpensOnTheMenuWithTheCamerasAndRooms) {
    EXPECT_TRUE(Shown("Interface/Camera/MenuPanel"));
    EXPECT_TRUE(Shown("Interface/Camera/OptionsPanel"));
    EXPECT_TRUE(Shown("Interface/Camera/BackgroundPanel"));
    EXPECT_FALSE(Shown("Interface/Camera/InterfacePanel"));
    EXPECT_FALSE(Shown("Interface/Camera/CatSelectPanel"));
    EXPECT_NE(tv::GameObject::Find("Main Camera"), nullptr);
    EXPECT_NE(tv::GameObject::Find("Sky Camera"), nullptr);
    EXPECT_NE(tv::GameObject::Find("RoomsDummies_Prefab/Kitchen/CatSpawn"), nullptr);
    // Six medal headers, each closed with "[-] - " but the last.
    EXPECT_TRUE(ui->achievementText.starts_with("[ffffff]") ||
                ui->achievementText.starts_with("[ffff66]"));
    EXPECT_TRUE(ui->achievementText.ends_with("[-] "));
}

TEST_F(GameScene, ATourFromTheMenuToThePhoto) {
    StartWithCat("Cat2SelectButton");
    EXPECT_EQ(GameData::cat, "Cat2");
    ASSERT_NE(Scripts::catScript.get(), nullptr);
    EXPECT_EQ(GameData::currentRoom, Room::Kitchen);
    EXPECT_TRUE(GameScript::Started());
    EXPECT_TRUE(Shown("Interface/Camera/InterfacePanel"));
    EXPECT_FALSE(Shown("Interface/Camera/CatSelectPanel"));
    const tv::Vector3 tCat = Scripts::catScript->transform()->position();
    const tv::Vector3 tSpawn = PositionOf("RoomsDummies_Prefab/Kitchen/CatSpawn");
    // Height is left out of the comparison; x and z may each be off by up to 0.05.
    EXPECT_NEAR(tCat.x, tSpawn.x, 0.05f);
    EXPECT_NEAR(tCat.z, tSpawn.z, 0.05f);
    EXPECT_NEAR(PositionOf("Main Camera").x,
                PositionOf("RoomsDummies_Prefab/Kitchen/CameraSpawn").x, 1e-3f);
    EXPECT_TRUE(ui->IsInvoking("ShowCloud"));

    ui->OnButton("LivingRoomButton");
    Frames(1);
    EXPECT_EQ(GameData::currentRoom, Room::LivingRoom);
    EXPECT_NEAR(PositionOf("Main Camera").z,
                PositionOf("RoomsDummies_Prefab/LivingRoom/CameraSpawn").z, 1e-3f);
    ui->OnButton("NextRoomButton");
    Frames(1);
    EXPECT_EQ(GameData::currentRoom, Room::DressingRoom);

    // Read just before the photo, so the difference below is the photo's own: a count of 4 must
    // become 5.
    const float tBefore = Plays();
    ui->OnButton("ResultsButton");
    Frames(1);
    // The photo screen stops game time, yet frames still run, which is how the later presses on
    // this screen get theirs.
    EXPECT_EQ(tv::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Shown("Interface/Camera/ResultsPanel"));
    EXPECT_FALSE(Shown("Interface/Camera/InterfacePanel"));
    EXPECT_FALSE(Shown("Interface/Camera/DressingPanel"));
    EXPECT_EQ(Plays(), tBefore + 1.0f);

    // After a retry the photo no longer counts the tour.
    ui->OnButton("ResultsRetryButton");
    Frames(1);
    EXPECT_EQ(tv::Time::timeScale(), 1.0f);
    ui->OnButton("ResultsButton");
    Frames(1);
    EXPECT_EQ(Plays(), tBefore + 1.0f);

    ui->OnButton("ResultsMainMenuButton");
    // This return gets two frames where the earlier presses get one. By then the cat is gone and
    // the room is back at the kitchen, so nothing below may go through the old cat.
    Frames(2);
    EXPECT_EQ(Scripts::catScript.get(), nullptr);
    EXPECT_TRUE(Shown("Interface/Camera/MenuPanel"));
    EXPECT_EQ(GameData::currentRoom, Room::Kitchen);
}

TEST_F(GameScene, NextRoomInTheDressingRoomEndsOnThePhotoScreen) {
    StartWithCat("Cat1SelectButton");
    // Sets the room directly and lets SwitchRoom apply it, so the press below starts from the last
    // room without a tour. From there the next-room button must open the photo screen and count a
    // play, not wrap round to the kitchen.
    GameData::currentRoom = Room::DressingRoom;
    ui->SwitchRoom();
    const float tBefore = Plays();
    ui->OnButton("NextRoomButton");
    Frames(1);
    EXPECT_EQ(GameData::currentRoom, Room::DressingRoom);
    EXPECT_EQ(tv::Time::timeScale(), 0.0f);
    EXPECT_EQ(Plays(), tBefore + 1.0f);
    EXPECT_TRUE(Shown("Interface/Camera/ResultsPanel"));
}

TEST_F(GameScene, RoomEntryCancelsTheCloudOfTheRoomLeftBehind) {
    StartWithCat("Cat1SelectButton");
    // The kitchen's wish is up; the next room takes it and its cloud away at once.
    auto* const tPanel = InterfacePanelScript::Of(ui->interfacePanel.get());
    ASSERT_NE(tPanel, nullptr);
    // These 192 frames let the delayed cloud appear. The two assertions after them matter: without
    // a visible wish, the checks after the switch would pass with nothing to take away.
    Frames(64 * 3);
    ASSERT_NE(tPanel->currentCloudItem, "");
    ASSERT_TRUE(tPanel->clouds->activeSelf());
    ui->OnButton("LivingRoomButton");
    // No frame has run since the press, so the wish and its cloud must be cleared by the switch
    // itself.
    EXPECT_EQ(tPanel->currentCloudItem, "");
    EXPECT_FALSE(tPanel->clouds->activeSelf());
    // Entering the same room again and then another, with no frame between, stacks up room entries
    // as a hasty player would.
    ui->OnButton("LivingRoomButton");
    ui->OnButton("DressingRoomButton");
    // One pending cloud, two seconds after the last switch, not one from each room.
    Frames(64);
    ui->OnButton("KitchenButton");
    EXPECT_TRUE(ui->IsInvoking("ShowCloud"));
    // Pausing and resuming must move time and Started() together: 0 and false, then 1 and true,
    // each within the press.
    ui->OnButton("PauseButton");
    EXPECT_EQ(tv::Time::timeScale(), 0.0f);
    EXPECT_FALSE(GameScript::Started());
    EXPECT_TRUE(Shown("Interface/Camera/PausePanel"));
    ui->OnButton("ResumeButton");
    EXPECT_EQ(tv::Time::timeScale(), 1.0f);
    EXPECT_TRUE(GameScript::Started());
    // Leaving for the menu must drop the cloud still waiting from the kitchen, or it would come up
    // with no room in play.
    ui->OnButton("MainMenuButton");
    EXPECT_FALSE(ui->IsInvoking("ShowCloud"));
}

// Three presses of the same button, told apart by the cat's state and the number of treats. The
// cases run in order and share state: the last one spends a treat that the second had to leave
// alone.
TEST_F(GameScene, TreatButtonRows) {
    StartWithCat("Cat1SelectButton");
    CatScript* const tCat = Scripts::catScript.get();
    ASSERT_NE(tCat, nullptr);

    // No treats: nothing happens.
    GameData::AmountOfCookies = 0;
    tCat->currentState = CatScript::IDLE;
    ui->OnButton("CookieButton");
    EXPECT_FALSE(ui->kittyTreatActive);
    EXPECT_EQ(tCat->currentState, CatScript::IDLE);

    // While petted: the petting (its timers, both of its effects) and its purr end, the cat
    // walks back to the spawn, no treat is spent.
    GameData::AmountOfCookies = 2;
    tCat->currentState = CatScript::PET_CAT;
    // Petting is set up by hand, with actions blocked. The press must still get through and lift
    // the block.
    tCat->NoActionAllowed = true;
    CatActions* const tActions = tCat->catActions.get();
    ASSERT_NE(tActions, nullptr);
    ASSERT_NE(tActions->pettingFeedback.get(), nullptr);
    ASSERT_NE(tActions->pettingFeedbackMouse.get(), nullptr);
    // Both timers and both effects start away from their resting values, so the zeros and falses
    // below can come only from the press.
    tActions->petTimer = 3.5f;
    tActions->purrTimer = 2.0f;
    tActions->pettingFeedback->emissionEnabled = true;
    tActions->pettingFeedbackMouse->emissionEnabled = true;
    GlobalAudio* const tAudio = Scripts::audioManager.get();
    ASSERT_NE(tAudio, nullptr);
    // The purr must really start, or the null lookup after the press would prove nothing. It's
    // played by its path but looked up by the last part, "CatPurr".
    ASSERT_NE(tAudio->PlaySFX("Characters/CatPurr", 1.0f, -1), nullptr);
    ui->OnButton("CookieButton");
    EXPECT_EQ(tAudio->GetSFX("CatPurr"), nullptr);
    EXPECT_EQ(GameData::AmountOfCookies, 2);
    EXPECT_EQ(tCat->currentState, CatScript::WALK);
    EXPECT_FALSE(tCat->NoActionAllowed);
    EXPECT_EQ(tActions->petTimer, 0.0f);
    EXPECT_EQ(tActions->purrTimer, 0.0f);
    EXPECT_FALSE(tActions->pettingFeedback->emissionEnabled);
    EXPECT_FALSE(tActions->pettingFeedbackMouse->emissionEnabled);
    const tv::Vector3 tSpawn = PositionOf("RoomsDummies_Prefab/Kitchen/CatSpawn");
    EXPECT_NEAR(tCat->moveTowardsPoint.x, tSpawn.x, 1e-4f);

    // Accepted: one treat spent and the sequence runs to its end.
    tCat->currentState = CatScript::IDLE;
    // The cat is idle again with two treats left, so this press goes from 2 to 1 and starts the
    // treat sequence.
    ui->OnButton("CookieButton");
    EXPECT_EQ(GameData::AmountOfCookies, 1);
    EXPECT_EQ(tCat->currentState, CatScript::COOKIE);
    EXPECT_TRUE(ui->kittyTreatActive);
    // After 1280 frames the sequence must have cleared both its own flag and the block on other
    // actions.
    Frames(64 * 20);
    EXPECT_FALSE(ui->kittyTreatActive);
    EXPECT_FALSE(tCat->NoActionAllowed);
}

TEST_F(GameScene, LinksAndUnhandledButtons) {
    struct Case {
        bool clickLinks;
        const char* button;
        bool opens;
    };
    // The setting governs the branding button only: "MoreGamesButton" opens its link even with
    // clickLinks off.
    const Case kCases[] = {
        {true, "BrandingButton", true},
        {false, "BrandingButton", false},
        {false, "MoreGamesButton", true},
    };
    for (const Case& c : kCases) {
        // The address opened by the first row must be cleared, or the second row, which expects
        // none, would see it.
        tv::Application::Reset();
        Data::clickLinks = c.clickLinks;
        ui->OnButton(c.button);
        EXPECT_EQ(!tv::Application::lastOpenedURL().empty(), c.opens)
            << c.button << " " << c.clickLinks;
    }
    // The setting is static and would outlive this test, so it's put back to true.
    Data::clickLinks = true;

    // Only absolute http(s) addresses reach the browser; a key without an entry opens nothing.
    for (const char* tRefused : {"file:///etc/passwd", "javascript:alert.x", "NoSuchKey"}) {
        tv::Application::Reset();
        ui->OpenURL(tRefused);
        EXPECT_TRUE(tv::Application::lastOpenedURL().empty()) << tRefused;
    }
    tv::Application::Reset();
    // An accepted address must arrive unchanged, which also shows that the refusals above aren't
    // just OpenURL doing nothing.
    ui->OpenURL("https://example.com/a");
    EXPECT_EQ(tv::Application::lastOpenedURL(), "https://example.com/a");

    const Room tRoom = GameData::currentRoom;
    ui->OnButton("NoSuchButton");
    EXPECT_EQ(GameData::currentRoom, tRoom);
    // A clothing button without a cat does nothing (and does not throw).
    ui->OnButton("Hat2Button");
}

TEST_F(GameScene, ARoomSwitchStopsTheEffectsAndMovesTheIdleClipOn) {
    StartWithCat("Cat1SelectButton");
    CatScript* const tCat = Scripts::catScript.get();
    ASSERT_NE(tCat, nullptr);
    ASSERT_NE(tCat->catActions.get(), nullptr);
    // A sparkle left playing in the room.
    tv::GameObject* const tEffect = tv::GameObject::Create("LeftoverSparkle");
    // The effect is created apart from the room objects, so hiding a room can't be what stops it.
    tEffect->SetTag("ParticleSystem");
    tv::ParticleSystem* const tSystem = tEffect->AddComponent<tv::ParticleSystem>();
    tEffect->AddComponent<tv::ParticleSystemRenderer>();
    struct Case {
        const char* button;
        int idleBefore, idleAfter;  // the five idle clips take turns, room by room
    };
    // Each switch moves the clip on by one and wraps after five: 1 becomes 2, 3 becomes 4, and 5
    // goes back to 1. The starting value is set afresh in each row, so the rows don't depend on
    // one another.
    for (const Case& c : {Case{"LivingRoomButton", 1, 2}, Case{"DressingRoomButton", 5, 1},
                          Case{"KitchenButton", 3, 4}}) {
        SCOPED_TRACE(c.button);
        // The previous row left the effect stopped and its renderer off, so both are switched on
        // again to give this press something to stop.
        tSystem->Play();
        tSystem->renderer()->SetEnabled(true);
        tCat->catActions->currentIdleAnimation = c.idleBefore;
        ui->OnButton(c.button);
        EXPECT_FALSE(tSystem->isPlaying());
        EXPECT_FALSE(tSystem->renderer()->enabled());
        EXPECT_EQ(tCat->catActions->currentIdleAnimation, c.idleAfter);
    }
}

TEST_F(GameScene, TheAboutScreenListsTheMedals) {
    ui->OnButton("AboutButton");
    EXPECT_TRUE(Shown("Interface/Camera/AboutPanel"));
    const tv::GameObject* const tText = tv::GameObject::Find("MedalsDescription");
    ASSERT_NE(tText, nullptr);
    const tv::UILabel* const tLabel = tText->GetComponent<tv::UILabel>();
    ASSERT_NE(tLabel, nullptr);
    // Without this check, an empty label and an empty text would count as a match.
    EXPECT_FALSE(ui->achievementText.empty());
    EXPECT_EQ(tLabel->text, ui->achievementText);
}

}  // namespace
