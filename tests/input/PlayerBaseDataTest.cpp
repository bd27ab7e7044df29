/*
 * Checks how the PlayerBaseData class turns the input sets named in the shared text into calls on
 * its subclass. Data::Init loads the globals and a shared text, SetKeyInput picks the player's row
 * by index and platform, and RecordingPlayer keeps the type of each set that reaches
 * AddInputSetSpecific. The tests compare those types and the captured log lines, so order and
 * silence count as much as content.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/Data.h"
#include "framework/GameData.h"
#include "input/PlayerBaseData.h"
#include "platform/core/Log.h"

using namespace tabbyvale;

namespace {

// Binary mode keeps the line endings as they are in the file. A file that cannot be opened gives
// an empty string rather than an error.
std::string ConfigAsset(const std::string& aName) {
    std::ifstream in(std::string(TV_SOURCE_ASSETS) + "/Config/" + aName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Input sets of a game that has devices beyond keyboard and pointer. The globals' platform
// is "PC", so only the "…PC" rows apply.
const char* const kSharedText =
    "Player_Begin\n"
    "Player1PC [#Input:Pad]\n"
    "Player2PC [#Input:[Pad, Wheel, Touch]]\n"
    "Player3PC [#Input:[Pad, Joystick, Touch]]\n"
    "Player4PC [#Input:[Keyboard, Mouse]]\n"
    "Player5PC [#Keys:Pad]\n"
    "Player6Android [#Input:Pad]\n"
    "Player_End\n"
    "Input_Begin\n"
    "Keyboard [#Type:Keyboard]\n"
    "Mouse [#Type:Mouse]\n"
    "Pad [#Type:Gamepad]\n"
    "Wheel [#Type:SteeringWheel]\n"
    "Touch [#Type:TouchScreen]\n"
    "Input_End\n";

// Notes the device type of every set the base class hands on.
class RecordingPlayer : public PlayerBaseData {
public:
    using PlayerBaseData::PlayerBaseData;
    void AddInputSetSpecific(const DicDict& anInputSet) override {
        types.push_back(anInputSet->At("Type")->s());
    }
    std::vector<std::string> types;
};

class PlayerBaseDataTest : public testing::Test {
protected:
    // The platform comes from the game's own globals, the players and devices from kSharedText.
    // The logging flag is static, so TearDown has to clear it again or it would carry over into
    // later tests.
    void SetUp() override {
        Data::Init(ConfigAsset("GlobalsData.txt"), kSharedText);
        GameData::enableLogging = true;
    }
    void TearDown() override { GameData::enableLogging = false; }

    // Everything logged, whatever the level: the sets that need no getter log nothing at all.
    static std::vector<std::string> LoggedLines(const tv::LogCapture& aCapture) {
        std::vector<std::string> tLines;
        for (const auto& tLine : aCapture.Lines()) tLines.push_back(tLine.text);
        return tLines;
    }
};

TEST_F(PlayerBaseDataTest, ConfiguredSetsReachTheGameInOrder) {
    struct Case {
        int index;
        std::vector<std::string> types;
        std::vector<std::string> problems;
    };
    // An index is one less than the number in the key: index 2 reads Player3PC. There Joystick has
    // no row under Input, which costs one message while Pad and Touch still arrive. Index 3 lists
    // Keyboard and Mouse, which give neither a type nor a message. Index 5 finds only an Android
    // row.
    const std::vector<Case> cases = {
        {0, {"Gamepad"}, {}},
        {1, {"Gamepad", "SteeringWheel", "TouchScreen"}, {}},
        {2,
         {"Gamepad", "TouchScreen"},
         {"Unable to find property Joystick in SharedData.txt -> Input"}},
        {3, {}, {}},
        // The texts name the player by number only, without the platform of the key.
        {4, {}, {"Player5 input property was not found in SharedData.txt -> Player -> Input"}},
        {5, {}, {"Player6 was not found in SharedData.txt -> Player"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("index " + std::to_string(c.index));
        RecordingPlayer player("Player");
        player.index = c.index;
        const tv::LogCapture capture;
        player.SetKeyInput();
        EXPECT_EQ(player.types, c.types);
        EXPECT_EQ(LoggedLines(capture), c.problems);
    }
}

TEST_F(PlayerBaseDataTest, TheBaseClassOnlyWarnsAboutDevicesItCannotServe) {
    PlayerBaseData player("Anna");
    EXPECT_EQ(player.name, "Anna");
    EXPECT_EQ(player.index, 0);

    const tv::LogCapture capture;
    player.AddInputSet("Mouse");
    EXPECT_TRUE(LoggedLines(capture).empty());
    player.AddInputSet("Wheel");
    // The log was still empty after Mouse, so this one line comes from Wheel alone.
    EXPECT_EQ(LoggedLines(capture),
              std::vector<std::string>{
                  "PlayerBaseData::AddInputSetSpecific is not overridden by child."});
    EXPECT_FLOAT_EQ(player.input["Steer"], 0.0f);
}

TEST_F(PlayerBaseDataTest, TheGamesOwnTextsGiveEveryPlatformOnlyKeyboardAndPointer) {
    // Replaces the shared text that SetUp loaded.
    Data::Init(ConfigAsset("GlobalsData.txt"), ConfigAsset("SharedData.txt"));
    const tv::LogCapture capture;
    RecordingPlayer player("Player");
    player.SetKeyInput();
    EXPECT_TRUE(player.types.empty());
    // An empty type list alone would also fit a player without a row; that case logs a message, so
    // the silence shows the row was found.
    EXPECT_TRUE(LoggedLines(capture).empty());
}

}  // namespace
