// A run of the game leaves state in the holders of every library; the end of a run in a test
// (GameBoot::Quit, as the process ends) must give the next run a program's start.

#include <gtest/gtest.h>

#include <optional>

#include "camera/CameraManager.h"
#include "cat/CatScript.h"
#include "cat/MouseScript.h"
#include "framework/Data.h"
#include "framework/GameData.h"
#include "framework/GameEvents.h"
#include "framework/Scripts.h"
#include "interface/InterfaceScript.h"
#include "services/Advertisements.h"
#include "services/HTMLHelper.h"
#include "support/GameBoot.h"
#include "tools/PemkoScreenCapture.h"

using namespace tabbyvale;

namespace {

TEST(GameStateReset, AQuitRunLeavesNothingForTheNextRun) {
    GameBoot tGame(GameBoot::TempFolder("tv-game-state"), GameBoot::Headless(7u));
    tGame.Launch();
    ASSERT_NO_FATAL_FAILURE(tGame.EnterGame());
    Scripts::interfaceScript->OnButton("StartButton");
    tGame.Frames(1);
    Scripts::interfaceScript->OnButton("Cat1SelectButton");
    tGame.Frames(2);
    ASSERT_NE(Scripts::catScript.get(), nullptr);
    ASSERT_NE(GameData::currentCat, nullptr);
    ASSERT_TRUE(Advertisements::initialized);
    ASSERT_TRUE(HTMLHelper::initialized);
    ASSERT_TRUE(PemkoScreenCapture::initialized);
    ASSERT_TRUE(GameEvents::catCreated.HasReceivers());

    tGame.Quit();
    EXPECT_EQ(Scripts::catScript.get(), nullptr);
    EXPECT_EQ(Scripts::inputManager, nullptr);
    EXPECT_EQ(Scripts::medalsManager, nullptr);
    EXPECT_EQ(GameData::currentCat, nullptr);
    EXPECT_EQ(GameData::cat1, nullptr);
    EXPECT_EQ(Data::GetGlobals(), nullptr);
    EXPECT_FALSE(Advertisements::initialized);
    EXPECT_FALSE(HTMLHelper::initialized);
    EXPECT_FALSE(PemkoScreenCapture::initialized);
    EXPECT_TRUE(CameraManager::cameraList.empty());
    EXPECT_FALSE(MouseScript::overInterfaceButton);
    EXPECT_FALSE(GameEvents::catCreated.HasReceivers());
    EXPECT_FALSE(GameEvents::stopAllMusic.HasReceivers());

    // The composition root connects its receivers again for the next run.
    tGame.Launch();
    EXPECT_TRUE(GameEvents::catCreated.HasReceivers());
    ASSERT_NO_FATAL_FAILURE(tGame.EnterGame());
    EXPECT_NE(GameData::cat1, nullptr);
}

}  // namespace
