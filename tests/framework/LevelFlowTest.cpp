/*
 * Runs the menu, game and level components on a world stepped by hand and checks how they stop
 * time, register in Scripts, react to typed text and ask for scenes. Data::scene names the current
 * mode, so a test that needs the level sets it before making its components. Input goes as events
 * into the shared InputState, and the next StepFrame lets the components see it. Requested scenes
 * stay pending and are read back by name. Time, screen and input are shared by all tests, so the
 * fixture puts them back on both sides.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/BundleEntry.h"
#include "framework/Data.h"
#include "framework/GameData.h"
#include "framework/GameScript.h"
#include "framework/LevelScript.h"
#include "framework/MenuScript.h"
#include "framework/Options.h"
#include "framework/Scripts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/scene/SceneManager.h"
#include "support/FreshGame.h"

using namespace tabbyvale;

namespace {

// The mode components on a world stepped frame by frame, with input fed in by hand.
class LevelFlowTest : public testing::Test {
protected:
    void SetUp() override {
        FreshGame();
        // 1/64 s is exact in binary, so adding up steps brings no rounding error.
        tv::Time::SetFixedStep(1.0f / 64.0f);
        tv::Time::Reset();
        tv::Input::state().ReleaseAll();
        // Opens a new frame after the release, so that letting go of keys does not count as input
        // of the test's first step.
        tv::Input::state().BeginFrame();
        tv::Screen::SetResolution(640, 360, false);
        Data::scene = "Menu";
        Data::cheats = false;
        Data::muteAllSound = true;
        Data::highDetails = false;
        Data::fullScreenWidth = 1280;
        Data::fullScreenHeight = 720;
        Data::requiredBundles.clear();
        GameData::isMobile = false;
    }
    void TearDown() override {
        FreshGame();
        tv::Input::state().ReleaseAll();
        tv::Input::state().BeginFrame();
        tv::Time::SetFixedStep(0.0f);
        tv::Screen::SetResolution(640, 360, false);
    }

    // The object belongs to the world; the returned pointer is dead once the world is cleared or
    // the component is destroyed.
    template <class T>
    static T* Make(const char* aName) {
        return tv::GameObject::Create(aName)->AddComponent<T>();
    }

    // One frame in which a key is held and the text arrives; the key is let go afterwards.
    static void TypeFrame(const std::string& aText, tv::KeyCode aKey = tv::KeyCode::A) {
        tv::InputState& tState = tv::Input::state();
        // Comes before the events, which then belong to the frame that StepFrame runs.
        tState.BeginFrame();
        tState.Apply(tv::InputEvent::KeyDown(aKey));
        if (!aText.empty()) tState.Apply(tv::InputEvent::Typed(aText));
        tv::World::Get().StepFrame();
        // The key goes up only after the step, so the components see it held, and pressing the
        // same key in the next call counts as a new press.
        tState.BeginFrame();
        tState.Apply(tv::InputEvent::KeyUp(aKey));
    }
    // Each character in a frame of its own, as a player types.
    static void TypeSlowly(const std::string& aText) {
        for (const char tChar : aText) {
            // A '\r' arrives with the A key, so a line break has to be recognized by its
            // character, not by the Return key.
            TypeFrame(std::string(1, tChar), tChar == '\n' ? tv::KeyCode::Return : tv::KeyCode::A);
        }
    }
};

TEST_F(LevelFlowTest, PausingStopsGameTimeAndResumingRestoresIt) {
    Data::scene = "Level";
    GameScript* const tGame = Make<GameScript>("Game");
    LevelScript* const tLevel = Make<LevelScript>("Level");

    // A scale of 0.5 tells a restored value from one that is simply set to 1.
    tv::Time::SetTimeScale(0.5f);
    tGame->PauseGame();
    EXPECT_EQ(tv::Time::timeScale(), 0.0f);
    const float tBefore = tv::Time::time();
    tv::World::Get().StepFrame();
    // The clock moves on by the scaled step, which is nothing at a scale of 0.
    tv::Time::BeginFrame();
    EXPECT_EQ(tv::Time::time(), tBefore);
    tGame->UnPauseGame();
    EXPECT_EQ(tv::Time::timeScale(), 0.5f);

    tLevel->PauseGame();
    EXPECT_EQ(tv::Time::timeScale(), 0.0f);
    tLevel->UnPauseGame();
    EXPECT_EQ(tv::Time::timeScale(), 0.5f);
}

TEST_F(LevelFlowTest, PausingTwiceThenResumingOnceKeepsTimeStopped) {
    Data::scene = "Level";
    GameScript* const tGame = Make<GameScript>("Game");
    LevelScript* const tLevel = Make<LevelScript>("Level");
    // The second pause saves the 0 of the first.
    tGame->PauseGame();
    tGame->PauseGame();
    tGame->UnPauseGame();
    EXPECT_EQ(tv::Time::timeScale(), 0.0f);

    // The first half ends with time stopped, and the level would save that 0 even on its first
    // pause.
    tv::Time::SetTimeScale(1.0f);
    tLevel->PauseGame();
    tLevel->PauseGame();
    tLevel->UnPauseGame();
    EXPECT_EQ(tv::Time::timeScale(), 0.0f);
}

TEST_F(LevelFlowTest, LeavingTheGameSceneRestoresTimeAndTheRegistry) {
    GameScript* const tGame = Make<GameScript>("Game");
    // The component is in the registry as soon as it has been added, without a frame in between.
    EXPECT_EQ(Scripts::gameScript.get(), tGame);
    EXPECT_NE(Scripts::inputManager, nullptr);
    EXPECT_FALSE(GameData::gameInProgress);
    tGame->StartRun();
    EXPECT_TRUE(GameData::gameInProgress);
    tGame->PauseGame();
    // The scene goes while the game is paused. If the scale stayed at 0, whatever came next would
    // start frozen.
    tv::World::Get().DestroySceneObjects();
    EXPECT_EQ(tv::Time::timeScale(), 1.0f);
    EXPECT_EQ(Scripts::gameScript.get(), nullptr);
}

TEST_F(LevelFlowTest, OnlyTheComponentOfTheCurrentModeStays) {
    struct Case {
        const char* scene;
        bool menuStays;
        bool levelStays;
    };
    for (const Case& tCase : {Case{"Menu", true, false}, Case{"Level", false, true}}) {
        SCOPED_TRACE(tCase.scene);
        // Removes the components of the case before, so that the registry shows this case alone.
        tv::World::Get().Clear();
        Data::scene = tCase.scene;
        tv::GameObject* const tObject = tv::GameObject::Create("Modes");
        tObject->AddComponent<MenuScript>();
        tObject->AddComponent<LevelScript>();
        // Both components exist until this step; then the one whose mode is not current must be
        // gone, and its slot in Scripts must be empty as well.
        tv::World::Get().StepFrame();
        EXPECT_EQ(tObject->GetComponent<MenuScript>() != nullptr, tCase.menuStays);
        EXPECT_EQ(tObject->GetComponent<LevelScript>() != nullptr, tCase.levelStays);
        EXPECT_EQ(Scripts::menuScript.get() != nullptr, tCase.menuStays);
        EXPECT_EQ(Scripts::levelScript.get() != nullptr, tCase.levelStays);
    }
}

TEST_F(LevelFlowTest, TheLevelFinishesLoadingTwoFramesAfterItIsCreated) {
    Data::scene = "Level";
    const tv::LogCapture tLog;
    GameData::enableLogging = true;
    LevelScript* const tLevel = Make<LevelScript>("Level");
    EXPECT_FALSE(tLevel->levelLoaded);
    tv::World::Get().StepFrame();
    // One frame is not enough, so code that runs in the level's first frame cannot count on
    // levelLoaded.
    EXPECT_FALSE(tLevel->levelLoaded);
    tv::World::Get().StepFrame();
    EXPECT_TRUE(tLevel->levelLoaded);
    EXPECT_TRUE(tLog.Contains("LEVELLOADINGCOMPLETE"));
    GameData::enableLogging = false;
}

TEST_F(LevelFlowTest, TheCheatCodeFollowedByEnterEnablesCheats) {
    struct Case {
        const char* typed;
        bool enables;
    };
    // The whole line is compared, in exact case: a letter in front, a missing last letter or
    // capitals all fail.
    const std::vector<Case> tCases = {
        {"plumquartzegon\n", true},
        {"plumquartzegon\r", true},
        {"PLUMQUARTZEGON\n", false},
        {"xplumquartzegon\n", false},
        {"plumquartzego\n", false},
        // The text is cleared at every line break, matched or not.
        {"plum\nquartzegon\n", false},
        {"oops\nplumquartzegon\n", true},
        // No line break, no cheats.
        {"plumquartzegon", false},
    };
    for (const Case& tCase : tCases) {
        SCOPED_TRACE(tCase.typed);
        tv::World::Get().Clear();
        Data::cheats = false;
        // Starts muted so that the change shows: the code that enables cheats also turns the sound
        // back on.
        Data::muteAllSound = true;
        MenuScript* const tMenu = Make<MenuScript>("Menu");
        TypeSlowly(tCase.typed);
        EXPECT_EQ(Data::cheats, tCase.enables);
        EXPECT_EQ(Data::muteAllSound, !tCase.enables);
        // The text is empty after a failed line as well as a matched one, so a wrong try cannot
        // spoil the next.
        if (std::string(tCase.typed).ends_with('\n')) {
            EXPECT_EQ(tMenu->cheatText(), "");
        }
    }
}

TEST_F(LevelFlowTest, TheCheatCodeIsASettingOfTheMenu) {
    MenuScript* const tMenu = Make<MenuScript>("Menu");
    EXPECT_EQ(tMenu->cheatCode, "plumquartzegon");
    tMenu->cheatCode = "meow";
    // The old code must stop working once the field is changed. Its line break also empties the
    // text, so "meow" is then compared on its own.
    TypeSlowly("plumquartzegon\n");
    EXPECT_FALSE(Data::cheats);
    TypeSlowly("meow\n");
    EXPECT_TRUE(Data::cheats);
}

TEST_F(LevelFlowTest, TextTypedInOneFrameLongerThanTheCodeIsDropped) {
    MenuScript* const tMenu = Make<MenuScript>("Menu");
    // Sixteen letters at once against a code of fourteen. The text is emptied, not cut to length,
    // and typing then starts from nothing.
    TypeFrame("abcdefghijklmnop");
    EXPECT_EQ(tMenu->cheatText(), "");
    TypeFrame("abc");
    EXPECT_EQ(tMenu->cheatText(), "abc");
}

TEST_F(LevelFlowTest, TheFKeyTogglesFullScreenExceptAfterTheCodesFirstTwoLetters) {
    struct Case {
        const char* typedBefore;
        bool toggles;
    };
    // The exception holds only while the text is exactly "pl": "p" is too short, "plu" is already
    // past it, and the line break after "pl" empties the text.
    for (const Case& tCase : {Case{"", true}, Case{"p", true}, Case{"pl", false}, Case{"plu", true},
                              Case{"pl\n", true}}) {
        SCOPED_TRACE(tCase.typedBefore);
        tv::World::Get().Clear();
        // Clearing the world leaves the screen as it is, so each case goes back to a window first;
        // otherwise a toggle in one case would turn the next one round.
        tv::Screen::SetResolution(640, 360, false);
        Make<MenuScript>("Menu");
        TypeSlowly(tCase.typedBefore);
        // The key without its character: the text may arrive in a later frame.
        TypeFrame("", tv::KeyCode::F);
        EXPECT_EQ(tv::Screen::fullScreen(), tCase.toggles);
        if (tCase.toggles) {
            // The size comes from the full-screen fields of Data that SetUp filled, not from the
            // 640 by 360 window.
            EXPECT_EQ(tv::Screen::width(), 1280);
            EXPECT_EQ(tv::Screen::height(), 720);
        }
    }
}

TEST_F(LevelFlowTest, ToggleFullScreenLeavesFullScreenWhenIn) {
    Options::ToggleFullScreen();
    EXPECT_TRUE(tv::Screen::fullScreen());
    Options::ToggleFullScreen();
    EXPECT_FALSE(tv::Screen::fullScreen());
}

TEST_F(LevelFlowTest, StartGameGoesToTheLoadingScreenAsALevel) {
    // Drops any pending load; the scene list is then read again before a scene is asked for by
    // name.
    tv::SceneManager::Reset();
    tv::SceneManager::LoadSceneList();
    MenuScript* const tMenu = Make<MenuScript>("Menu");
    tMenu->StartGame();
    EXPECT_EQ(tv::SceneManager::PendingSceneName(), "Loading");
    tv::SceneManager::Reset();
    EXPECT_EQ(Data::scene, "Level");
    // SetUp emptied the list, so one entry here is the work of StartGame.
    ASSERT_EQ(Data::requiredBundles.size(), 1u);
    EXPECT_EQ(Data::requiredBundles[0].mapName, "Shared");
    EXPECT_EQ(Data::requiredBundles[0].bundleName, "Shared");
}

TEST_F(LevelFlowTest, QuitReturnsToTheMenuAndRetryKeepsTheLevel) {
    tv::SceneManager::Reset();
    tv::SceneManager::LoadSceneList();
    Data::scene = "Level";
    LevelScript* const tLevel = Make<LevelScript>("Level");
    // Moves the state away from INTRO, so that the retry has something to put back.
    tLevel->StartRace();
    EXPECT_EQ(tLevel->levelState, LevelScript::gameState::RACE);
    tLevel->RetryGame();
    EXPECT_EQ(tLevel->levelState, LevelScript::gameState::INTRO);
    EXPECT_EQ(Data::scene, "Level");
    EXPECT_EQ(tv::SceneManager::PendingSceneName(), "Game");
    // QuitGame asks for the same scene as the retry, so a request left pending would satisfy the
    // check below by itself.
    tv::SceneManager::Reset();
    tv::SceneManager::LoadSceneList();
    tLevel->QuitGame();
    EXPECT_EQ(Data::scene, "Menu");
    EXPECT_EQ(tv::SceneManager::PendingSceneName(), "Game");
    tv::SceneManager::Reset();
    tv::SceneManager::LoadSceneList();
    tLevel->NextLevel();
    // The next level goes by way of the loading screen, while retrying and quitting go straight to
    // the game scene.
    EXPECT_EQ(tv::SceneManager::PendingSceneName(), "Loading");
    tv::SceneManager::Reset();
}

TEST_F(LevelFlowTest, VisualsFollowTheDetailSetting) {
    // With both values in one test, at least one call has to change the active level, whatever it
    // was before.
    for (const bool tHigh : {true, false}) {
        Data::highDetails = tHigh;
        Options::SetVisuals();
        EXPECT_EQ(tv::QualitySettings::current().name, tHigh ? "Fantastic" : "Fastest");
    }
}

}  // namespace
