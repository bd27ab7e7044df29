// The whole game as a player meets it, on the headless engine with the shipped scenes: start-up,
// the loading screen, the menu, a cat, one wish met in each room by pointing at what is drawn,
// the photo, and the progress found again by the next run of the program on the same data. Then
// the rows of the screens' dispatcher that the tour does not pass through, on a game in progress.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "RoomPlayFixture.h"
#include "audio/GlobalAudio.h"
#include "camera/CameraScript.h"
#include "cat/CatScript.h"
#include "cat/CookieScript.h"
#include "cat/MedalsBaseManager.h"
#include "cat/MouseScript.h"
#include "cat/ObjectProperties.h"
#include "framework/DicEntry.h"
#include "framework/GameData.h"
#include "framework/GameScript.h"
#include "framework/Scripts.h"
#include "framework/TextLoader.h"
#include "interface/InterfacePanelScript.h"
#include "interface/InterfaceScript.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "support/GameBoot.h"

using namespace tabbyvale;

namespace {

constexpr float FRAME = GameBoot::FRAME;

class Tour : public testing::Test {
protected:
    void SetUp() override {
        pGame.emplace(GameBoot::TempFolder("tv-tour"), GameBoot::Headless(7u, FRAME));
    }

    void TearDown() override { pGame.reset(); }

    // One run of the program on the data folder, from the "StartUp" scene.
    void Launch() { pGame->Launch(); }
    void Quit() { pGame->Quit(); }

    template <class F>
    bool FramesUntil(F aCondition, float aLimitSeconds) {
        return pGame->FramesUntil(aCondition, aLimitSeconds);
    }
    void Frames(int aCount) { pGame->Frames(aCount); }

    void ClickAtScreen(const tv::Vector3& aScreen) { pGame->ClickAtScreen(aScreen.x, aScreen.y); }

    static bool Shown(const std::string& aPath) {
        const tv::GameObject* const tObject = tv::GameObject::FindIncludingInactive(aPath);
        return tObject && tObject->activeInHierarchy();
    }

    static tv::UICamera* InterfaceCamera() {
        tv::GameObject* const tCamera = tv::GameObject::Find("Interface/Camera");
        return tCamera ? tCamera->GetComponent<tv::UICamera>() : nullptr;
    }

    // The screen point at the middle of a button's collider, once the interface puts that
    // button on top there (panels and tweens may still be on their way in).
    std::optional<tv::Vector3> ButtonPoint(const tv::GameObject& aButton) {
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
        return tPoint;
    }

    // Presses a button of the interface where it is drawn.
    void ClickButton(const std::string& aPath) {
        const tv::GameObject* const tButton = tv::GameObject::FindIncludingInactive(aPath);
        ASSERT_NE(tButton, nullptr) << aPath;
        const std::optional<tv::Vector3> tPoint = ButtonPoint(*tButton);
        ASSERT_TRUE(tPoint) << aPath << " is not shown on top anywhere";
        ClickAtScreen(*tPoint);
    }

    static tv::Camera& MainCamera() {
        return *tv::GameObject::Find("Main Camera")->GetComponent<tv::Camera>();
    }

    // The object a click on the scene at this point is for (the carrier of ObjectProperties),
    // or null when the interface covers the point or nothing is there.
    static const tv::GameObject* PickedAt(const tv::Vector3& aScreen) {
        const tv::UICamera* const tUi = InterfaceCamera();
        const tv::GameObject* const tOnTop = tUi ? tUi->Pick({aScreen.x, aScreen.y}) : nullptr;
        if (tOnTop && tOnTop->name() != "Background") return nullptr;
        tv::RaycastHit tHit;
        if (!tv::Physics::Raycast(MainCamera().ScreenPointToRay(aScreen), tHit,
                                  MouseScript::RAY_LENGTH, MouseScript::DefaultLayerMask())) {
            return nullptr;
        }
        const ObjectProperties* const tProperties =
            tHit.collider->gameObject()->GetComponentInParent<ObjectProperties>();
        return tProperties ? tProperties->gameObject() : nullptr;
    }

    // Clicks an object of the room where the camera draws it: the middle of one of its
    // colliders, or a point towards their edges when the cat stands in front.
    void ClickOnObject(const std::string& aPath) {
        const tv::GameObject* const tObject = tv::GameObject::Find(aPath);
        ASSERT_NE(tObject, nullptr) << aPath;
        static const float kOffsets[][2] = {{0, 0}, {0, 0.6f}, {0.6f, 0}, {-0.6f, 0}, {0, -0.6f}};
        for (const tv::Collider* const tCollider :
             tObject->GetComponentsInChildren<tv::Collider>()) {
            const tv::Bounds tBounds = tCollider->bounds();
            for (const auto& tOffset : kOffsets) {
                const tv::Vector3 tWorld =
                    tBounds.center + tBounds.extents * tv::Vector3(tOffset[0], tOffset[1], 0.0f);
                const tv::Vector3 tScreen = MainCamera().WorldToScreenPoint(tWorld);
                if (tScreen.z <= 0.0f || tScreen.x < 0.0f || tScreen.y < 0.0f ||
                    tScreen.x >= static_cast<float>(tv::Screen::width()) ||
                    tScreen.y >= static_cast<float>(tv::Screen::height())) {
                    continue;
                }
                if (PickedAt(tScreen) == tObject) {
                    ClickAtScreen(tScreen);
                    return;
                }
            }
        }
        FAIL() << aPath << " is nowhere to be clicked from the room's camera";
    }

    // Until the room's cloud shows its wish; "" when none comes.
    std::string WaitForWish() {
        if (!FramesUntil(
                [this] {
                    return !pUi->IsInvoking("ShowCloud") && !pPanel->currentCloudItem.empty();
                },
                InterfaceScript::CLOUD_DELAY + 1.0f)) {
            return "";
        }
        return pPanel->currentCloudItem;
    }

    bool WayOnShown() const {
        return pPanel->forwardButtons && pPanel->forwardButtons->activeSelf();
    }

    // The interface path of the clothing button that grants a dressing-room wish ("Hat3").
    static std::string ClothingButtonPath(const std::string& aWish) {
        const tv::GameObject* const tPanel =
            tv::GameObject::FindIncludingInactive("Interface/Camera/DressingPanel");
        if (!tPanel) return "";
        for (const tv::UIButton* const tButton :
             tPanel->GetComponentsInChildren<tv::UIButton>(true)) {
            if (tButton->gameObject()->name() != aWish + "Button") continue;
            std::string tPath;
            for (const tv::Transform* t = tButton->transform(); t; t = t->parent()) {
                tPath = t->gameObject()->name() + (tPath.empty() ? "" : "/" + tPath);
            }
            return tPath;
        }
        return "";
    }

    static float StoredPlays(const std::string& aCat) {
        const DicDict tStored = DicEntry::NewDict();
        TextLoader::LoadText(tv::Prefs::GetString("Save"), tStored);
        const auto tRecord = tStored->TryGet(aCat);
        const auto tPlays = tRecord ? tRecord->d()->TryGet("Plays") : nullptr;
        return tPlays ? tPlays->f() : -1.0f;
    }

    InterfaceScript* pUi = nullptr;
    InterfacePanelScript* pPanel = nullptr;

private:
    std::optional<GameBoot> pGame;
};

TEST_F(Tour, FromStartUpThroughEveryRoomToThePhotoAndBackAfterARestart) {
    Launch();
    ASSERT_EQ(tv::SceneManager::GetActiveScene().name, "StartUp");
    // The loading bar runs its course and hands over to the game.
    ASSERT_TRUE(
        FramesUntil([] { return tv::SceneManager::GetActiveScene().name == "Game"; }, 6.0f));
    ASSERT_TRUE(FramesUntil([] { return Scripts::interfaceScript.get() != nullptr; }, 1.0f));
    pUi = Scripts::interfaceScript.get();
    pPanel = InterfacePanelScript::Of(pUi->interfacePanel.get());
    ASSERT_NE(pPanel, nullptr);
    EXPECT_TRUE(FramesUntil([] { return Shown("Interface/Camera/MenuPanel"); }, 1.0f));

    ClickButton("Interface/Camera/MenuPanel/StartButton");
    ASSERT_TRUE(Shown("Interface/Camera/CatSelectPanel"));
    EXPECT_FALSE(Shown("Interface/Camera/MenuPanel"));
    ClickButton("Interface/Camera/CatSelectPanel/Cat1SelectButton");
    const CatScript* const tCat = Scripts::catScript.get();
    ASSERT_NE(tCat, nullptr) << "the cat comes with the game";
    ASSERT_EQ(GameData::cat, "Cat1");
    ASSERT_EQ(GameData::currentRoom, Room::Kitchen);
    ASSERT_TRUE(Shown("Interface/Camera/InterfacePanel"));
    const float tPlaysBefore = GameData::currentCat->At("Plays")->f();
    EXPECT_EQ(tPlaysBefore, 0.0f) << "a fresh data folder";

    {
        SCOPED_TRACE("kitchen");
        EXPECT_FALSE(WayOnShown());
        const std::string tWish = WaitForWish();
        ASSERT_FALSE(tWish.empty());
        ClickOnObject("KitchenParent/" + tWish);
        ASSERT_TRUE(WayOnShown()) << "the click on " << tWish << " meets the wish";
        ClickButton("Interface/Camera/InterfacePanel/ForwardButtons/LivingRoomButton");
        ASSERT_EQ(GameData::currentRoom, Room::LivingRoom);
    }
    {
        SCOPED_TRACE("living room");
        const tv::Transform* const tView = tv::GameObject::Find("Main Camera")->transform();
        const tv::Vector3 tSpawn =
            tv::GameObject::Find("RoomsDummies_Prefab/LivingRoom/CameraSpawn")
                ->transform()
                ->position();
        EXPECT_LT(tv::Distance(tView->position(), tSpawn), 1e-3f) << "placed, not gliding in";
        const tv::Quaternion tEntryView = tView->rotation();
        EXPECT_FALSE(WayOnShown());
        const std::string tWish = WaitForWish();
        ASSERT_FALSE(tWish.empty());
        ClickOnObject("LivingRoomParent/" + tWish);
        ASSERT_TRUE(WayOnShown()) << "the click on " << tWish << " meets the wish";
        // The camera keeps its place and turns its gaze after the cat on the way to the object.
        EXPECT_TRUE(
            FramesUntil([&] { return tv::Angle(tEntryView, tView->rotation()) > 0.5f; }, 6.0f))
            << "the gaze follows the walking cat";
        EXPECT_LT(tv::Distance(tView->position(), tSpawn), 1e-3f);
        ClickButton("Interface/Camera/InterfacePanel/ForwardButtons/DressingRoomButton");
        ASSERT_EQ(GameData::currentRoom, Room::DressingRoom);
    }
    {
        SCOPED_TRACE("dressing room");
        EXPECT_FALSE(WayOnShown());
        const std::string tWish = WaitForWish();
        ASSERT_FALSE(tWish.empty());
        const std::string tButton = ClothingButtonPath(tWish);
        ASSERT_FALSE(tButton.empty()) << "a button for " << tWish;
        ClickButton(tButton);
        ASSERT_TRUE(WayOnShown()) << "the button " << tButton << " meets the wish";
        ClickButton("Interface/Camera/InterfacePanel/ForwardButtons/ResultsButton");
    }

    EXPECT_TRUE(Shown("Interface/Camera/ResultsPanel"));
    EXPECT_FALSE(Shown("Interface/Camera/InterfacePanel"));
    EXPECT_EQ(tv::Time::timeScale(), 0.0f);
    EXPECT_EQ(GameData::currentCat->At("Plays")->f(), tPlaysBefore + 1.0f);
    const tv::GameObject* const tPlaysLabel = tv::GameObject::Find("ResultsPlays");
    ASSERT_NE(tPlaysLabel, nullptr);
    EXPECT_EQ(tPlaysLabel->GetComponent<tv::UILabel>()->text, "1");
    EXPECT_EQ(StoredPlays("Cat1"), 1.0f);

    // The next run of the program reads the same folder and finds the play.
    Quit();
    EXPECT_EQ(GameData::cat1, nullptr) << "nothing of the run is left in memory";
    Launch();
    EXPECT_EQ(StoredPlays("Cat1"), 1.0f);
    Frames(1);
    ASSERT_NE(GameData::cat1, nullptr);
    EXPECT_EQ(GameData::cat1->At("Plays")->f(), 1.0f) << "progress loaded at start-up";
    EXPECT_EQ(GameData::cat2->At("Plays")->f(), 0.0f);
}

// Rows of the dispatcher, on a game started with Cat1 in the kitchen.
class ScreenRows : public RoomPlay {
protected:
    static tv::GameObject* Interface(const std::string& aPath) {
        return tv::GameObject::FindIncludingInactive("Interface/Camera/" + aPath);
    }
    static bool TreatButtonEnabled() {
        const tv::GameObject* const tButton =
            tv::GameObject::FindIncludingInactive(InterfaceScript::COOKIE_BUTTON_PATH);
        return tButton && tButton->GetComponent<tv::UIButton>()->enabled();
    }
    static int TreatsInFlight() {
        int tCount = 0;
        for (const tv::GameObject* const tObject : tv::World::Get().objects()) {
            if (tObject->GetComponent<CookieScript>() && !tObject->isDestroying()) ++tCount;
        }
        return tCount;
    }
    // Runs a treat from the press to the end of the dance; the seconds from the start of the
    // eating to the end, or a negative value when it never ends.
    float RunTreat() {
        GameData::AmountOfCookies = 1;
        EXPECT_TRUE(FramesUntil([this] { return CatIdle(); }, 5.0f));
        ui->OnButton("CookieButton");
        EXPECT_EQ(cat->currentState, CatScript::COOKIE);
        EXPECT_EQ(GameData::AmountOfCookies, 0);
        EXPECT_FALSE(TreatButtonEnabled());
        // Waiting: the cat turns to the camera, then the clock starts.
        EXPECT_TRUE(FramesUntil([this] { return ui->cookieWaitTimer > 0.0f; }, 3.0f));
        // Eating: the treat flies once the clock passes half a second.
        bool tThrown = false;
        float tEating = 0.0f;
        while (ui->kittyTreatActive && ui->cookieWaitTimer < InterfaceScript::TREAT_EAT_SECONDS &&
               tEating < 5.0f) {
            tThrown = tThrown || TreatsInFlight() > 0;
            Frames(1);
            tEating += FRAME;
        }
        EXPECT_TRUE(tThrown);
        EXPECT_TRUE(cat->Anim().IsPlaying("EatTreat_Animation") || !ui->kittyTreatActive);
        // Dancing until the clip has played.
        float tDancing = 0.0f;
        while (ui->kittyTreatActive && tDancing < 10.0f) {
            Frames(1);
            tDancing += FRAME;
        }
        if (ui->kittyTreatActive) return -1.0f;
        EXPECT_EQ(cat->currentState, CatScript::IDLE);
        EXPECT_FALSE(cat->NoActionAllowed);
        EXPECT_TRUE(TreatButtonEnabled());
        return tEating + tDancing;
    }
};

TEST_F(ScreenRows, ATreatIsEatenThenDancedAndAMissingDanceStillEnds) {
    const float tWhole = RunTreat();
    ASSERT_GT(tWhole, InterfaceScript::TREAT_EAT_SECONDS) << "the kitchen dance is played";
    EXPECT_EQ(ui->currentTreatAnimation, 1) << "the next dance is the second";

    // A dance the cat has no clip for counts as over at once.
    ui->kittyTreatAnimations[0] = "NoSuchDance_Animation";
    const float tShort = RunTreat();
    EXPECT_GE(tShort, 0.0f) << "the sequence ends";
    EXPECT_LT(tShort, InterfaceScript::TREAT_EAT_SECONDS + 0.1f);
}

TEST_F(ScreenRows, TheKitchenButtonAloneGoesWithoutFadeOrClick) {
    struct Case {
        const char* button;
        Room room;
        bool fadesAndClicks;
    };
    const Case kCases[] = {
        {"LivingRoomButton", Room::LivingRoom, true},
        {"KitchenButton", Room::Kitchen, false},
        {"DressingRoomButton", Room::DressingRoom, true},
        {"BackToKitchenButton", Room::Kitchen, false},
        {"BackToLivingRoomButton", Room::LivingRoom, true},
    };
    tv::Transform* const tFades = Interface("FadePanel")->transform();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.button);
        Frames(70);  // the last room's fade and click are over
        Scripts::audioManager->StopAllSFX();
        Frames(1);
        const int tFadesBefore = tFades->childCount();
        ui->OnButton(c.button);
        EXPECT_EQ(GameData::currentRoom, c.room);
        EXPECT_EQ(tFades->childCount() > tFadesBefore, c.fadesAndClicks);
        EXPECT_EQ(Scripts::audioManager->GetSFX("ClickYes") != nullptr, c.fadesAndClicks);
    }
}

TEST_F(ScreenRows, ClothesGoWithTheCatAndTheSombreroEarnsItsMedal) {
    ui->OnButton("DressingRoomButton");
    Frames(1);
    ASSERT_TRUE(FramesUntil([] { return Interface("DressingPanel")->activeInHierarchy(); }, 1.0f));
    ASSERT_NE(Scripts::medalsManager, nullptr);
    ui->OnButton("Hat1Button");
    EXPECT_FALSE(Scripts::medalsManager->IsMedalObtained(2));
    ui->OnButton("Hat2Button");
    EXPECT_TRUE(Scripts::medalsManager->IsMedalObtained(2));

    // The clothes bar goes with the in-game panel and comes back with it.
    for (const char* tAway : {"PauseButton", "ResultsButton"}) {
        SCOPED_TRACE(tAway);
        ui->OnButton(tAway);
        Frames(1);
        EXPECT_FALSE(Interface("InterfacePanel")->activeInHierarchy());
        EXPECT_FALSE(Interface("DressingPanel")->activeInHierarchy());
        ui->OnButton(std::string(tAway) == "PauseButton" ? "ResumeButton" : "ResultsRetryButton");
        Frames(1);
        EXPECT_TRUE(Interface("DressingPanel")->activeInHierarchy());
    }

    // Back on the menu there is no cat and no wish, and a clothing button left over dresses nobody.
    ASSERT_TRUE(WaitForCloud());
    ui->OnButton("PauseButton");
    ui->OnButton("MainMenuButton");
    Frames(1);
    EXPECT_FALSE(Interface("DressingPanel")->activeInHierarchy());
    EXPECT_EQ(panel->currentCloudItem, "");
    EXPECT_FALSE(panel->clouds->activeSelf());
    EXPECT_EQ(Scripts::catScript.get(), nullptr);
    const std::string tCollar = GameData::currentCatSpecific->At("Collar")->s();
    ui->OnButton("Collar3Button");
    Frames(1);
    EXPECT_EQ(GameData::currentCatSpecific->At("Collar")->s(), tCollar);
}

// A game counts its tour on the first photo only; a retry does not count again, a new game does.
TEST_F(ScreenRows, ThePhotoCountsTheTourOncePerGame) {
    const auto tPlays = [] { return GameData::currentCat->At("Plays")->f(); };
    const float tStart = tPlays();
    const char* const kSteps[][2] = {
        {"ResultsButton", "1"},          {"ResultsRetryButton", "1"}, {"ResultsButton", "1"},
        {"ResultsCatSelectButton", "1"}, {"Cat1SelectButton", "1"},   {"ResultsButton", "2"},
    };
    for (const auto& tStep : kSteps) {
        SCOPED_TRACE(tStep[0]);
        ui->OnButton(tStep[0]);
        Frames(1);
        EXPECT_EQ(tPlays() - tStart, std::stof(tStep[1]));
    }
}

// The photo's medal row lights the medals won on this tour only: the sombrero and the first
// play on the first tour; on the next tour, with both still in the progress, nothing new is won
// and the row is dim, while a medal won on that tour lights alone.
TEST_F(ScreenRows, ThePhotoLightsTheMedalsOfThisTourOnly) {
    // Medal numbers count from 0, the row's sprites from 1.
    const auto tLit = [](int aMedal) {
        const tv::GameObject* const tSprite =
            Interface("ResultsPanel/Medals/Medal" + std::to_string(aMedal + 1));
        EXPECT_NE(tSprite, nullptr) << aMedal;
        return tSprite && tSprite->GetComponent<tv::UISprite>()->color.a == 1.0f;
    };
    const auto tLitRow = [&] {
        std::string tRow;
        for (int i = 0; i < InterfaceScript::MEDAL_TEXT_COUNT; ++i) tRow += tLit(i) ? '*' : '.';
        return tRow;
    };
    ASSERT_NE(Scripts::medalsManager, nullptr);
    ui->OnButton("DressingRoomButton");
    Frames(1);
    ui->OnButton("Hat2Button");
    ui->OnButton("ResultsButton");
    Frames(1);
    ASSERT_TRUE(Interface("ResultsPanel")->activeInHierarchy());
    EXPECT_EQ(tLitRow(), "..**..") << "the sombrero and the first play";

    // A second tour with another cat: both medals are kept, neither is won again.
    ui->OnButton("ResultsCatSelectButton");
    Frames(1);
    ui->OnButton("Cat2SelectButton");
    Frames(1);
    ASSERT_TRUE(Scripts::medalsManager->IsMedalObtained(2));
    ASSERT_TRUE(Scripts::medalsManager->IsMedalObtained(3));
    // The medical kit's medal, won on this tour (its target is one use).
    Scripts::medalsManager->UpdateMedal(0, 1);
    ui->OnButton("DressingRoomButton");
    Frames(1);
    ui->OnButton("Hat2Button");
    ui->OnButton("ResultsButton");
    Frames(1);
    EXPECT_EQ(tLitRow(), "*.....") << "only the medal of this tour";

    // A retry goes on with the same tour: its photo still shows that medal.
    ui->OnButton("ResultsRetryButton");
    Frames(1);
    ui->OnButton("ResultsButton");
    Frames(1);
    EXPECT_EQ(tLitRow(), "*.....");
}

TEST_F(ScreenRows, TheMedalListColoursTheMedalsEarnedAndReadsAMissingOneAsNone) {
    GameData::medalProgression->Set("Medal0", DicEntry::New(1));
    GameData::medalProgression->Remove("Medal1");
    ui->AchievementsText();
    const std::string& tText = ui->achievementText;
    ASSERT_TRUE(tText.starts_with("[ffff66]")) << tText;
    const std::size_t tSecond = tText.find("[-] - ") + 6;
    EXPECT_EQ(tText.compare(tSecond, 8, "[ffffff]"), 0) << tText;
    EXPECT_TRUE(tText.ends_with("[-] "));
}

// The globals' "Scene" picks how the game scene opens: "Level" goes straight into the kitchen
// with its camera and cloud, anything but "Level" opens on the menu.
TEST_F(ScreenRows, TheSceneSettingChoosesBetweenMenuAndAGameInTheKitchen) {
    struct Case {
        const char* scene;
        bool playing;
    };
    for (const Case& c : {Case{"Level", true}, Case{"Somewhere", false}, Case{"Level", true}}) {
        SCOPED_TRACE(c.scene);
        Data::scene = c.scene;
        GameData::currentRoom = Room::LivingRoom;
        tv::SceneManager::LoadScene("Game");
        Frames(2);
        ui = Scripts::interfaceScript.get();
        ASSERT_NE(ui, nullptr);
        EXPECT_EQ(Scripts::catScript.get() != nullptr, c.playing);
        EXPECT_EQ(GameScript::Started(), c.playing);
        EXPECT_EQ(Interface("MenuPanel")->activeInHierarchy(), !c.playing);
        EXPECT_EQ(ui->IsInvoking("ShowCloud"), c.playing) << "the kitchen's cloud is on its way";
        if (c.playing) {
            EXPECT_EQ(GameData::currentRoom, Room::Kitchen);
            const tv::Vector3 tSpawn =
                tv::GameObject::Find("RoomsDummies_Prefab/Kitchen/CameraSpawn")
                    ->transform()
                    ->position();
            EXPECT_LT(
                tv::Distance(tv::GameObject::Find("Main Camera")->transform()->position(), tSpawn),
                1e-3f);
        }
        // Leave the game as the menu button does, so the next load starts clean.
        if (c.playing) ui->OnButton("MainMenuButton");
        GameScript::SetStarted(false);
        Frames(1);
    }
    Data::scene = "Menu";
}

}  // namespace
