/*
 * Checks how the configuration moves between the globals dictionary and the static fields of Data
 * and GameData. Data::Init parses both texts and fills the fields, GameData::Start then prepares a
 * scene, and CopyFromDataToGlobals writes the fields back. Cat records and medals are shared with
 * the dictionary, while plain values are copies that need the write back. All of this is static
 * state, so the fixture resets it before and after each test and runs Init in between.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "framework/Data.h"
#include "framework/EntryKindError.h"
#include "framework/GameData.h"
#include "framework/KeyNotFoundError.h"
#include "framework/Languages.h"
#include "framework/TextFormatError.h"
#include "platform/core/Log.h"
#include "support/FreshGame.h"

using namespace tabbyvale;

namespace {

std::string Asset(const std::string& aName) {
    std::ifstream in(std::string(TV_SOURCE_ASSETS) + "/Config/" + aName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The globals text with the line of one key replaced (or removed when aLine is empty).
std::string GlobalsWith(const std::string& aKey, const std::string& aLine) {
    // The match begins at a line start and needs a space after the key, so Cat does not also hit
    // Cat1. It ends at the line break, so the value has to fit on one line.
    const std::regex line("(^|\n)" + aKey + " [^\n]*");
    // $1 puts back the line break that the match took. The new line must not start with a digit,
    // which could be read as part of the group number.
    return std::regex_replace(Asset("GlobalsData.txt"), line, "$1" + aLine);
}

class DataTest : public testing::Test {
protected:
    // The reset comes first, so that Init does not run on top of fields that an earlier test
    // changed.
    void SetUp() override {
        FreshGame();
        Data::Init(Asset("GlobalsData.txt"), Asset("SharedData.txt"));
    }
    void TearDown() override { FreshGame(); }

    // Looks in the dictionary on each call, so a test sees the current entry and not one from
    // before a change.
    static const DicEntryPtr& Global(const std::string& aKey) {
        return Data::GetGlobals()->At(aKey);
    }
};

TEST_F(DataTest, InitFillsTheMirrors) {
    EXPECT_EQ(Data::scene, "Menu");
    EXPECT_EQ(Data::versionNumber, "1.0.0");
    EXPECT_TRUE(Data::loadUserData);
    // Has to stop the test here, because front() on an empty list is undefined.
    ASSERT_FALSE(Data::saveList.empty());
    EXPECT_EQ(Data::saveList.front(), "VersionNumber");
    EXPECT_EQ(Data::saveList.size(), Global("SaveList")->l()->size());
    EXPECT_EQ(Data::fullScreenWidth, 1280);
    EXPECT_EQ(Data::platform, "PC");
    EXPECT_EQ(Data::branding, "None");
    EXPECT_TRUE(Data::requiredBundles.empty());
    EXPECT_EQ(GameData::cat, "Cat1");
    EXPECT_EQ(GameData::AmountOfCookies, 3);
    EXPECT_EQ(GameData::difficulty, "Easy");
    EXPECT_TRUE(GameData::hideMouseCursor);
    for (const GameData::PlayerData& player : GameData::playerData) {
        EXPECT_EQ(player.playerControllerRacePosition, -1);
        EXPECT_EQ(player.playerControllerName, "NotSet");
        EXPECT_TRUE(player.playerControllerItems.empty());
    }
    EXPECT_TRUE(Data::Shared->ContainsKey("CatActions"));
}

TEST_F(DataTest, CatRecordsAndMedalsAreTheGlobalsThemselves) {
    // These compare pointers, not contents: the field and the entry hold the same dictionary.
    EXPECT_EQ(GameData::cat3, Global("Cat3")->d());
    EXPECT_EQ(GameData::cat6Specific, Global("Cat6Specific")->d());
    EXPECT_EQ(GameData::catSpecificUnLock, Global("CatSpecificUnlock")->d());
    EXPECT_EQ(GameData::medalProgression, Global("MedalProgression")->d());

    // A write through the field shows up in the globals at once, without CopyFromDataToGlobals.
    GameData::cat3->At("Happy")->f(0.25f);
    GameData::medalProgression->At("Medal2")->i(1);
    EXPECT_EQ(Global("Cat3")->d()->At("Happy")->f(), 0.25f);
    EXPECT_EQ(Global("MedalProgression")->d()->At("Medal2")->i(), 1);
}

TEST_F(DataTest, CopyingBackKeepsTheEntryObjects) {
    // The entries are kept from before the copy, so the checks below can tell an entry that was
    // updated from one that was replaced. Code that holds on to an entry would go on seeing the
    // old value if it were replaced.
    const DicEntryPtr sfx = Global("SFX");
    const DicEntryPtr cookies = Global("AmountOfCookies");
    const DicEntryPtr saveList = Global("SaveList");
    const DicList names = saveList->l();
    const DicEntryPtr cat2 = Global("Cat2");

    Data::sfx = false;
    Data::saveList = {"VersionNumber", "SFX"};
    GameData::AmountOfCookies = 42;
    GameData::cat = "Cat4";
    // A new dictionary and not an edit of the old one: the entry for Cat2 has to stay the same
    // object and take this one as its content.
    const DicDict replacement = DicEntry::NewDict();
    replacement->Set("Plays", DicEntry::New(3.0f));
    GameData::cat2 = replacement;
    Data::CopyFromDataToGlobals();

    EXPECT_EQ(Global("SFX"), sfx);
    EXPECT_FALSE(sfx->b());
    EXPECT_EQ(Global("AmountOfCookies"), cookies);
    EXPECT_EQ(cookies->i(), 42);
    EXPECT_EQ(Global("Cat")->s(), "Cat4");
    EXPECT_EQ(Global("Cat2"), cat2);
    EXPECT_EQ(cat2->d(), replacement);
    EXPECT_EQ(Global("SaveList"), saveList);
    // The list object stays as well and is refilled, so names, fetched before the copy, now holds
    // the two new names.
    EXPECT_EQ(saveList->l(), names);
    ASSERT_EQ(names->size(), 2u);
    EXPECT_EQ((*names)[1]->s(), "SFX");
}

TEST_F(DataTest, SomeFlagsAreNeverWrittenBack) {
    // Start sets freeKittyTreat to true, so it has to run before the fields are changed.
    GameData::Start();
    // Each field gets the opposite of its value in the globals, so a write back would show.
    GameData::freeKittyTreat = false;
    GameData::hideMouseCursor = false;
    GameData::splitScreen = true;
    GameData::enableTwoPlayerButton = true;
    Data::CopyFromDataToGlobals();
    EXPECT_TRUE(Global("FreeKittyTreat")->b());
    EXPECT_TRUE(Global("HideMouseCursor")->b());
    EXPECT_FALSE(Global("SplitScreen")->b());
    EXPECT_FALSE(Global("EnableTwoPlayerButton")->b());
}

TEST_F(DataTest, TheStartStep) {
    // The menu needs no bundles, while the Level scene further down needs two.
    Data::scene = "Menu";
    GameData::Start();
    EXPECT_TRUE(Data::requiredBundles.empty());
    EXPECT_TRUE(GameData::freeKittyTreat);

    // A stored progress replaced the medals dictionary meanwhile.
    const DicDict loaded = DicEntry::NewDict();
    loaded->Set("Medal0", DicEntry::New(1));
    // This replaces the entry, so medalProgression still points to the old dictionary until Start
    // fetches it again. Without that, medals would be counted in a dictionary that is no longer
    // saved.
    Data::GetGlobals()->Set("MedalProgression", DicEntry::New(loaded));
    Data::scene = "Level";
    GameData::Start();
    EXPECT_EQ(GameData::medalProgression, loaded);
    // Start has now run twice; the size is checked before the elements are read by index.
    ASSERT_EQ(Data::requiredBundles.size(), 2u);
    EXPECT_EQ(Data::requiredBundles[0].mapName, "Shared");
    EXPECT_EQ(Data::requiredBundles[0].bundleName, "Shared");
    EXPECT_EQ(Data::requiredBundles[1].mapName, "World");
    EXPECT_EQ(Data::requiredBundles[1].bundleName, "World");
}

TEST_F(DataTest, TheBasePath) {
    EXPECT_EQ(Data::basePath, Data::ApplicationBasePath());
    // rfind with position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(Data::basePath.rfind("file://", 0), 0u);
    EXPECT_EQ(Data::basePath.back(), '/');

    Data::Init("BasePath http://games.example/cat/\n" + Asset("GlobalsData.txt"),
               Asset("SharedData.txt"));
    // The value ends before the double slash, so a web address does not come through whole.
    EXPECT_EQ(Data::basePath, "http:");
    Data::Init("BasePath /srv/games/cat/\n" + Asset("GlobalsData.txt"), Asset("SharedData.txt"));
    // Single slashes are kept, so a plain path arrives complete.
    EXPECT_EQ(Data::basePath, "/srv/games/cat/");
}

TEST_F(DataTest, InitStopsAtABrokenGlobalsText) {
    const std::string shared = Asset("SharedData.txt");
    // A missing key stops Init whether it stands for a plain value, a cat record or the medals.
    EXPECT_THROW(Data::Init(GlobalsWith("Cheats", ""), shared), KeyNotFoundError);
    EXPECT_THROW(Data::Init(GlobalsWith("Cat3Specific", ""), shared), KeyNotFoundError);
    EXPECT_THROW(Data::Init(GlobalsWith("MedalProgression", ""), shared), KeyNotFoundError);
    // The kinds are strict: 1280.0 is a FLOAT and is not converted to the INT that the width
    // needs.
    EXPECT_THROW(Data::Init(GlobalsWith("FullScreenWidth", "FullScreenWidth 1280.0"), shared),
                 EntryKindError);
    // The word yes is read as a STRING, not as a BOOL.
    EXPECT_THROW(Data::Init(GlobalsWith("SFX", "SFX yes"), shared), EntryKindError);
    // The list itself is valid here, but its elements are numbers where names are needed.
    EXPECT_THROW(Data::Init(GlobalsWith("SaveList", "SaveList [1, 2]"), shared), EntryKindError);
    EXPECT_THROW(Data::Init(GlobalsWith("Scene", "Scene [#a:1"), shared), TextFormatError);
    // The globals are intact in this case, so the error comes from the second text.
    EXPECT_THROW(Data::Init(Asset("GlobalsData.txt"), "Cats [\r"), TextFormatError);
}

TEST_F(DataTest, OnlyTheSecondPauseNoticeCounts) {
    GameData::enableLogging = true;
    const tv::LogCapture log;
    // The first notice after a reset is passed over, even though it reports a pause. The second
    // one is logged, although its argument is false.
    GameData::OnApplicationPause(true);
    EXPECT_FALSE(log.Contains("ON AAPLICATION PAUSE"));
    GameData::OnApplicationPause(false);
    EXPECT_TRUE(log.Contains(" ON AAPLICATION PAUSE", tv::Log::Level::Error));
}

TEST_F(DataTest, LanguagesFollowTheBranding) {
    struct Case {
        std::string branding;
        std::string language;
        bool clickLinks;
        bool error;
    };
    // A known branding selects its own language, and None also turns the links off. An unknown one
    // falls back to the language of the first row, logs an error and leaves the links on.
    const Case cases[] = {
        {"Pemko", "English (US) Pemko", true, false},
        {"PemkoGames", "English (US) PemkoGames", true, false},
        {"None", "English (US)", false, false},
        {"Zuvo", "English (US) Pemko", true, true},
    };
    GameData::enableLogging = true;
    for (const Case& c : cases) {
        Data::branding = c.branding;
        // Set again for each case, since the None case turns it off and the next case would
        // inherit that.
        Data::clickLinks = true;
        // A new capture for each case keeps messages of earlier cases out of the checks.
        const tv::LogCapture log;
        Languages::Init();
        EXPECT_EQ(Languages::currentLanguage, c.language) << c.branding;
        EXPECT_EQ(Data::clickLinks, c.clickLinks) << c.branding;
        EXPECT_TRUE(log.Contains("Languages: Branding is: " + c.branding));
        // Comparing with the expected flag also proves that no error is logged for a known
        // branding.
        EXPECT_EQ(log.Contains("Unknown branding! Using language: English (US) Pemko",
                               tv::Log::Level::Error),
                  c.error)
            << c.branding;
    }
}

}  // namespace
