// The bot on the shipped Game scene, headless: every wish it can be shown is somewhere it can
// click, and a game that stops answering ends the run with a line instead of a stall.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "autoplay/Autoplay.h"
#include "autoplay/ClickTargets.h"
#include "framework/GameData.h"
#include "framework/Scripts.h"
#include "interface/InterfacePanelScript.h"
#include "interface/InterfaceScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RunStats.h"
#include "support/GameBoot.h"

using namespace tabbyvale;

namespace {

class AutoplayTest : public testing::Test {
protected:
    void SetUp() override {
        pGame.emplace(GameBoot::TempFolder("tv-autoplay"), GameBoot::Headless(20240601u));
        pGame->Build();
        engine = &pGame->engine();
    }

    void TearDown() override { pGame.reset(); }

    // From "StartUp" into "Game", as the game goes there.
    void StartGameScene() {
        pGame->Start();
        ASSERT_NO_FATAL_FAILURE(pGame->EnterGame());
        ui = Scripts::interfaceScript.get();
        ASSERT_NE(ui, nullptr);
        panel = InterfacePanelScript::Of(ui->interfacePanel.get());
        ASSERT_NE(panel, nullptr);
    }

    void Frames(int aCount) { pGame->Frames(aCount); }

    // What the bot says; it outlives the engine, which the bot still talks to at shutdown.
    std::ostringstream said;
    tv::Engine* engine = nullptr;
    InterfaceScript* ui = nullptr;
    InterfacePanelScript* panel = nullptr;

private:
    std::optional<GameBoot> pGame;
};

// The room's object for a wish, seen through the room camera: a click at the offered point is
// resolved by the room's picking to that very object. Clothing wishes are buttons of the bar.
TEST_F(AutoplayTest, EveryWishOfEveryRoomHasAPointThatReachesIt) {
    ASSERT_NO_FATAL_FAILURE(StartGameScene());
    ui->OnButton("StartButton");
    Frames(1);
    ui->OnButton("Cat1SelectButton");
    Frames(3);

    const struct {
        const char* button;  // "" for the room the game starts in
        Room room;
    } kRooms[] = {{"", Room::Kitchen},
                  {"LivingRoomButton", Room::LivingRoom},
                  {"DressingRoomButton", Room::DressingRoom}};
    for (const auto& tRoom : kRooms) {
        SCOPED_TRACE(tRoom.room);
        if (*tRoom.button) ui->OnButton(tRoom.button);
        Frames(3);
        ASSERT_EQ(GameData::currentRoom, tRoom.room);
        ASSERT_FALSE(panel->cloudItems().empty());
        for (const std::string& tWish : panel->cloudItems()) {
            SCOPED_TRACE(tWish);
            if (GameData::currentRoom == Room::DressingRoom) {
                const tv::GameObject* const tButton = ClickTargets::Button(tWish + "Button");
                ASSERT_NE(tButton, nullptr);
                EXPECT_TRUE(ClickTargets::ButtonPoint(*tButton).has_value());
                continue;
            }
            const tv::GameObject* const tObject = ClickTargets::RoomObject(tWish);
            ASSERT_NE(tObject, nullptr);
            const auto tPoint = ClickTargets::ObjectPoint(*tObject);
            ASSERT_TRUE(tPoint.has_value());
            EXPECT_EQ(ClickTargets::PickedInRoom(*tPoint), tObject);
        }
    }

    // The menu's button is hidden during a game: it is not offered.
    const tv::GameObject* const tStart = tv::GameObject::FindIncludingInactive("StartButton");
    ASSERT_NE(tStart, nullptr);
    EXPECT_FALSE(ClickTargets::ButtonPoint(*tStart).has_value());
}

// A menu whose start button never comes: the bot says where it gave up and stops the run.
TEST_F(AutoplayTest, AStepThatNeverCompletesEndsTheRunWithALine) {
    Autoplay& tBot = engine->Emplace<Autoplay>(*engine, Autoplay::Settings{1}, said);
    ASSERT_NO_FATAL_FAILURE(StartGameScene());
    tv::GameObject* const tStart = tv::GameObject::Find("StartButton");
    ASSERT_NE(tStart, nullptr);
    tStart->SetActive(false);

    const int tLimit = static_cast<int>((Autoplay::MENU_LIMIT + 5.0) / GameBoot::FRAME);
    int tFrames = 0;
    while (!engine->ShouldStop() && tFrames < tLimit) {
        engine->RunFrame();
        ++tFrames;
    }
    EXPECT_TRUE(engine->ShouldStop()) << said.str();
    EXPECT_TRUE(tBot.failed());
    EXPECT_EQ(tBot.toursDone(), 0);
    EXPECT_NE(said.str().find("autoplay: menu: gave up: no StartButton to click after 60 s"),
              std::string::npos)
        << said.str();
}

// The run's line counts every frame once, the simulated time of fixed frames exactly, and the
// objects that were alive when the last frame ended.
TEST_F(AutoplayTest, TheStatsLineCountsTheFramesThatRan) {
    std::ostringstream tLine;
    tv::RunStats& tStats = engine->Emplace<tv::RunStats>(tLine);
    engine->Startup();
    Frames(10);
    const tv::RunStats::Figures tFigures = tStats.Measure();
    EXPECT_EQ(tFigures.frames, 10);
    EXPECT_DOUBLE_EQ(tFigures.simulatedSeconds, 10.0 * GameBoot::FRAME);
    EXPECT_EQ(tFigures.sceneObjects, tv::World::Get().objectCount());
    EXPECT_GT(tFigures.peakResidentMb, 1.0);
    EXPECT_GE(tFigures.worstFrameMs, tFigures.averageFrameMs);

    engine->Shutdown();
    EXPECT_EQ(tLine.str().rfind("stats: frames 10, simulated 0.156 s, wall ", 0), 0u)
        << tLine.str();
}

}  // namespace
