// The hunt's two halves on the shipped Game scene, headless: the rules it checks name the frame
// and the replay when a broken state is made by hand, and the bot it hands the game to takes
// over from the screens a child leaves behind and finishes a tour.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>
#include <string>

#include "autoplay/Autoplay.h"
#include "autoplay/Chaos.h"
#include "autoplay/ClickTargets.h"
#include "cat/CatScript.h"
#include "cat/Door.h"
#include "framework/GameData.h"
#include "framework/Scripts.h"
#include "interface/InterfacePanelScript.h"
#include "interface/InterfaceScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/engine/Engine.h"
#include "support/GameBoot.h"

using namespace tabbyvale;

namespace {

constexpr uint32_t kSeed = 20240601u;

class ChaosTest : public testing::Test {
public:
    void SetUp() override {
        pGame.emplace(GameBoot::TempFolder("tv-chaos"), GameBoot::Headless(kSeed));
        pGame->Build();
        engine = &pGame->engine();
    }

    void TearDown() override { pGame.reset(); }

    void StartGameScene() {
        pGame->Start();
        ASSERT_NO_FATAL_FAILURE(pGame->EnterGame());
        ui = Scripts::interfaceScript.get();
        ASSERT_NE(ui, nullptr);
        panel = InterfacePanelScript::Of(ui->interfacePanel.get());
        ASSERT_NE(panel, nullptr);
    }

    // Into the kitchen with the first cat, its wish shown.
    void StartTour() {
        ui->OnButton("StartButton");
        Frames(1);
        ui->OnButton("Cat1SelectButton");
        ASSERT_TRUE(pGame->FramesUntil([&] { return !panel->currentCloudItem.empty(); }, 5.0f));
        Frames(2);
    }

    void MeetTheWish() {
        ASSERT_FALSE(panel->currentCloudItem.empty());
        InterfacePanelScript::Of(ui->interfacePanel.get())->CheckCloud();
    }

    // Frames until the run is stopped or the limit passes.
    void RunUntilStopped(float aLimitSeconds) {
        for (int i = 0;
             i < static_cast<int>(aLimitSeconds / GameBoot::FRAME) && !engine->ShouldStop(); ++i) {
            engine->RunFrame();
        }
    }

    void Frames(int aCount) { pGame->Frames(aCount); }

    std::ostringstream said;
    tv::Engine* engine = nullptr;
    InterfaceScript* ui = nullptr;
    InterfacePanelScript* panel = nullptr;
    std::optional<GameBoot> pGame;
};

// Each rule, broken by hand while the hunter only watches: the run stops with a line that says
// what broke after which frame, and how to replay it.
TEST_F(ChaosTest, EveryBrokenRuleStopsTheRunWithItsLine) {
    struct Case {
        const char* what;
        std::function<void(ChaosTest&)> breakIt;
        const char* line;
    };
    const Case kCases[] = {
        {"the cat put behind the kitchen wall",
         [](ChaosTest&) {
             Scripts::catScript->transform()->SetPosition(tv::Vector3(27.0f, 0.0f, -1.0f));
         },
         "the cat left the kitchen: it stands at x 27.00"},
        {"the way on hidden again after the wish",
         [](ChaosTest& t) {
             t.MeetTheWish();
             t.Frames(10);
             t.panel->forwardButtons->SetActive(false);
         },
         "the way on from the kitchen went away after the wish"},
        {"the way on never shown for a met wish",
         [](ChaosTest& t) {
             t.MeetTheWish();
             t.panel->forwardButtons->SetActive(false);
         },
         "was met in the kitchen 1.0"},
        {"a door left in use",
         [](ChaosTest&) {
             Door* const tDoor = Door::Of(ClickTargets::RoomObject("KitchenToLiving"));
             tDoor->isActive = true;
             tDoor->currentStep = Door::TURN_TO_DOOR;
         },
         "the door KitchenToLiving has been in use for 25.0"},
        {"a treat that nothing plays",
         [](ChaosTest&) { Scripts::catScript->currentState = CatScript::COOKIE; },
         "the treat has lasted 20.0"},
        {"time stopped without the pause", [](ChaosTest&) { tv::Time::SetTimeScale(0.0f); },
         "time has stood still in the kitchen for 1.5"},
    };
    for (const Case& tCase : kCases) {
        SCOPED_TRACE(tCase.what);
        TearDown();
        SetUp();
        said.str("");
        Chaos& tHunter =
            engine->Emplace<Chaos>(*engine, Chaos::Settings{kSeed, " --headless", false}, said);
        ASSERT_NO_FATAL_FAILURE(StartGameScene());
        ASSERT_NO_FATAL_FAILURE(StartTour());
        Frames(10);
        ASSERT_FALSE(tHunter.broken()) << said.str();

        tCase.breakIt(*this);
        const int tFrame = tv::Time::frameCount();
        RunUntilStopped(40.0f);
        ASSERT_TRUE(tHunter.broken()) << said.str();
        EXPECT_NE(tHunter.brokenLine().find(tCase.line), std::string::npos) << tHunter.brokenLine();
        // The first frame that shows it, and a replay that runs up to the check that saw it.
        EXPECT_NE(said.str().find("chaos: broken after frame "), std::string::npos);
        EXPECT_NE(said.str().find(
                      "chaos: replay: tabbyvale --chaos --seed 20240601 --headless --frames "),
                  std::string::npos)
            << said.str();
        EXPECT_GE(std::stoi(tHunter.brokenLine().substr(std::string("broken after frame ").size())),
                  tFrame);
        tv::Time::SetTimeScale(1.0f);
    }
}

// A game that goes on as it should breaks nothing while the hunter watches a whole tour.
TEST_F(ChaosTest, ATourPlayedByTheBotBreaksNoRule) {
    Chaos& tHunter = engine->Emplace<Chaos>(*engine, Chaos::Settings{kSeed, "", false}, said);
    Autoplay& tBot = engine->Emplace<Autoplay>(*engine, Autoplay::Settings{1}, said);
    ASSERT_NO_FATAL_FAILURE(StartGameScene());
    RunUntilStopped(200.0f);
    EXPECT_EQ(tBot.toursDone(), 1) << said.str();
    EXPECT_FALSE(tHunter.broken()) << said.str();
}

// Wherever a child left the game, the bot reads the screen and plays a whole tour from there.
TEST_F(ChaosTest, TheBotTakesOverFromAnyScreenAndFinishesATour) {
    struct Case {
        const char* where;
        std::function<void(ChaosTest&)> leave;
    };
    const Case kCases[] = {
        {"the menu", [](ChaosTest&) {}},
        {"the about page", [](ChaosTest& t) { t.ui->OnButton("AboutButton"); }},
        {"the cat selection", [](ChaosTest& t) { t.ui->OnButton("StartButton"); }},
        {"the kitchen, paused",
         [](ChaosTest& t) {
             t.StartTour();
             t.ui->OnButton("PauseButton");
         }},
        {"the living room, its wish met",
         [](ChaosTest& t) {
             t.StartTour();
             t.ui->OnButton("LivingRoomButton");
             ASSERT_TRUE(
                 t.pGame->FramesUntil([&] { return !t.panel->currentCloudItem.empty(); }, 5.0f));
             t.MeetTheWish();
         }},
        {"the photo",
         [](ChaosTest& t) {
             t.StartTour();
             t.ui->OnButton("DressingRoomButton");
             t.Frames(10);
             t.ui->OnButton("ResultsButton");
         }},
    };
    for (const Case& tCase : kCases) {
        SCOPED_TRACE(tCase.where);
        TearDown();
        SetUp();
        said.str("");
        ASSERT_NO_FATAL_FAILURE(StartGameScene());
        tCase.leave(*this);
        Frames(5);
        Autoplay& tBot = engine->Emplace<Autoplay>(*engine, Autoplay::Settings{0}, said);
        tBot.TakeOver();
        for (int i = 0; i < static_cast<int>(Chaos::TAKEOVER_LIMIT / GameBoot::FRAME); ++i) {
            if (tBot.toursDone() > 0 || tBot.failed()) break;
            engine->RunFrame();
        }
        EXPECT_FALSE(tBot.failed()) << said.str();
        EXPECT_EQ(tBot.toursDone(), 1) << said.str();
        tv::Time::SetTimeScale(1.0f);
    }
}

}  // namespace
