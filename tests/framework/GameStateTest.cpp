/*
 * Checks that one call of FreshGame returns the static game state to its start values and cuts the
 * receivers of signals, while the static names stay on the same storage. The fixture first moves
 * several holders away from their defaults, so that a holder the reset forgot would show up.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "framework/Data.h"
#include "framework/FPSCounter.h"
#include "framework/GameData.h"
#include "framework/GameEvents.h"
#include "framework/GameState.h"
#include "framework/Languages.h"
#include "framework/Scripts.h"
#include "platform/core/World.h"
#include "support/FreshGame.h"

using namespace tabbyvale;

namespace {

// Reads the whole file, in binary so that line ends stay as they are. A file that cannot be opened
// gives an empty string, not an error.
std::string Asset(const std::string& aName) {
    std::ifstream in(std::string(TV_SOURCE_ASSETS) + "/Config/" + aName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A run that has read its configuration, picked a cat, gone into a room and connected a
// receiver, then the reset a test starts with.
class GameStateTest : public testing::Test {
protected:
    void SetUp() override {
        FreshGame();
        Data::Init(Asset("GlobalsData.txt"), Asset("SharedData.txt"));
        Scripts::Init();
        FPSCounter::Initialize();
        GameData::currentRoom = Room::DressingRoom;
        GameData::AmountOfCookies = 9;
        Data::scene = "Level";
        Data::saveList.push_back("Extra");
        Languages::currentLanguage = "German";
        // The signal is static and outlives the fixture that the lambda points to. The reset in
        // TearDown drops this receiver, as a later Emit would otherwise write to a destroyed
        // object.
        pConnection = GameEvents::stopAllMusic.Connect([this] { ++pHeard; });
    }
    void TearDown() override { FreshGame(); }

    Signal<>::Connection pConnection;
    int pHeard = 0;
};

TEST_F(GameStateTest, OneResetGivesEveryHolderItsStartValues) {
    // The pointers must be set before the reset; otherwise the null checks below would pass even
    // if the reset did nothing.
    ASSERT_NE(GameData::cat1, nullptr);
    ASSERT_NE(Scripts::inputManager, nullptr);
    ASSERT_NE(FPSCounter::instance, nullptr);

    FreshGame();

    EXPECT_EQ(GameData::currentRoom, Room::Kitchen);
    EXPECT_EQ(GameData::AmountOfCookies, 0);
    EXPECT_EQ(GameData::cat1, nullptr);
    EXPECT_EQ(GameData::currentCat, nullptr);
    EXPECT_EQ(Data::scene, "Menu");
    EXPECT_TRUE(Data::saveList.empty());
    EXPECT_EQ(Data::Shared, nullptr);
    EXPECT_EQ(Data::GetGlobals(), nullptr);
    EXPECT_EQ(Languages::currentLanguage, "");
    EXPECT_EQ(Scripts::inputManager, nullptr);
    EXPECT_EQ(FPSCounter::instance, nullptr);
    EXPECT_FALSE(FPSCounter::initialized);
}

TEST_F(GameStateTest, TheSignalsLoseTheirReceiversAndConnectAgain) {
    GameEvents::stopAllMusic.Emit();
    ASSERT_EQ(pHeard, 1);

    FreshGame();
    // The cut has to be visible from both ends: the handle kept by the receiver and the signal
    // itself.
    EXPECT_FALSE(pConnection.connected());
    EXPECT_FALSE(GameEvents::stopAllMusic.HasReceivers());
    GameEvents::stopAllMusic.Emit();
    EXPECT_EQ(pHeard, 1);

    pConnection = GameEvents::stopAllMusic.Connect([this] { ++pHeard; });
    GameEvents::stopAllMusic.Emit();
    EXPECT_EQ(pHeard, 2);
}

TEST_F(GameStateTest, TheNamesStayOnTheSameFieldsAcrossAReset) {
    // Taken before the reset and written through after it. If the reset built new storage instead
    // of refilling the old, a pointer kept like this would no longer reach the live field.
    Room* const tRoom = &GameData::currentRoom;
    FreshGame();
    EXPECT_EQ(tRoom, &GameData::currentRoom);
    *tRoom = Room::LivingRoom;
    EXPECT_EQ(GameData::currentRoom, Room::LivingRoom);
}

}  // namespace
