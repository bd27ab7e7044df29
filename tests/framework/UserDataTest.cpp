/*
 * Exercises the way the player's progress goes from the globals into the preferences store and
 * back, including the ways a stored text can be turned down. Each test starts with an empty store
 * in its own folder and globals freshly read from the shipped texts. UserData::Save writes the
 * globals as one text under kSaveKey, and UserData::Load either takes that text over or leaves the
 * defaults in place and stores them. Data, GameData and Prefs are static state, so the fixture has
 * to set them up before a test and close the store afterwards. Calling Data::Init again inside a
 * test stands for a restart of the game.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "framework/Data.h"
#include "framework/GameData.h"
#include "framework/TextLoader.h"
#include "framework/UserData.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

using namespace tabbyvale;

namespace {

// Binary mode keeps the line endings as they are in the file. A file that cannot be opened gives
// an empty string, not an error here.
std::string Asset(const std::string& aName) {
    std::ifstream in(std::string(TV_SOURCE_ASSETS) + "/Config/" + aName, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh start: the shipped texts and an empty preferences store of its own.
class UserDataTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's store.
        pFolder = std::filesystem::temp_directory_path() /
                  ("tv-userdata-" + std::to_string(::getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left, as the tests rely on
        // an empty store.
        std::filesystem::remove_all(pFolder);
        std::filesystem::create_directories(pFolder);
        tv::Prefs::Open(pFolder);
        Data::Init(Asset("GlobalsData.txt"), Asset("SharedData.txt"));
        // Many checks below look for messages in the log, so the game's own log has to be on.
        GameData::enableLogging = true;
    }
    void TearDown() override {
        GameData::enableLogging = false;
        // The store is closed before its folder is deleted, so it no longer works on files that
        // are gone.
        tv::Prefs::Close();
        std::filesystem::remove_all(pFolder);
    }

    // The stored progress as a dictionary.
    static DicDict Stored() {
        // Parses the text straight from the store, without UserData::Load, so the tests see what
        // was really stored and not what is in memory.
        const DicDict stored = DicEntry::NewDict();
        TextLoader::LoadText(tv::Prefs::GetString(UserData::kSaveKey), stored);
        return stored;
    }
    // Checks that every name of the save list is stored, and samples two values that the shipped
    // globals start with.
    static void ExpectDefaultsStored() {
        const DicDict stored = Stored();
        for (const std::string& name : Data::saveList)
            EXPECT_TRUE(stored->ContainsKey(name)) << name;
        EXPECT_EQ(stored->At("Cat")->s(), "Cat1");
        EXPECT_EQ(stored->At("AmountOfCookies")->i(), 3);
    }
    // A progress text as a later run would have stored it, with one line changed.
    static std::string ProgressWith(const std::string& aKey, const std::string& aLine) {
        // The text comes from the current globals, so their version number and values at the time
        // of the call end up in it.
        const std::string text = TextLoader::SaveText(Data::GetGlobals());
        // The key matches only at the start of a line and with a space after it, so "Cat" does not
        // hit "Cat1". The new line must bring its own "\r\n", and an empty one removes the
        // property. It becomes part of a regex replacement, so it must not contain "$" or begin
        // with a digit.
        return std::regex_replace(text, std::regex("(^|\n)" + aKey + " [^\r]*\r\n"), "$1" + aLine);
    }

    std::filesystem::path pFolder;
};

TEST_F(UserDataTest, AFirstStartStoresEverySaveListKey) {
    const tv::LogCapture log;
    // Nothing is stored yet: Load reports the failure and writes the defaults at once, so the file
    // exists after the first start.
    UserData::Load();
    EXPECT_TRUE(log.Contains("Loading: failed."));
    ExpectDefaultsStored();
    EXPECT_TRUE(std::filesystem::exists(tv::Prefs::FilePath()));
}

TEST_F(UserDataTest, AStoredProgressComesBack) {
    // Holds on to the record made from the shipped text, to show later that loading has put
    // another one in its place.
    const DicDict cat2FromTheText = GameData::cat2;
    GameData::AmountOfCookies = 11;
    GameData::cat = "Cat2";
    GameData::cat2->At("Plays")->f(4.0f);
    GameData::medalProgression->At("Medal3")->i(1);
    Data::sfx = false;
    UserData::Save();

    Data::Init(Asset("GlobalsData.txt"), Asset("SharedData.txt"));
    // Memory is back at the shipped value, so the 11 expected below can only come from the store.
    ASSERT_EQ(GameData::AmountOfCookies, 3);
    UserData::Load();
    EXPECT_EQ(GameData::AmountOfCookies, 11);
    EXPECT_EQ(GameData::cat, "Cat2");
    EXPECT_FALSE(Data::sfx);
    EXPECT_EQ(GameData::medalProgression->At("Medal3")->i(), 1);
    // The loaded records are bound, so a change goes to them and is saved with them.
    EXPECT_NE(GameData::cat2, cat2FromTheText);
    EXPECT_EQ(GameData::cat2, Data::GetGlobals()->At("Cat2")->d());
    GameData::cat2->At("Happy")->f(0.125f);
    UserData::Save();
    EXPECT_EQ(Stored()->At("Cat2")->d()->At("Happy")->f(), 0.125f);
    EXPECT_EQ(Stored()->At("Cat2")->d()->At("Plays")->f(), 4.0f);
}

TEST_F(UserDataTest, AnotherVersionIsDiscarded) {
    // The progress of 1.0.0, then a globals text of 2.0.0.
    tv::Prefs::SetString(UserData::kSaveKey,
                         ProgressWith("AmountOfCookies", "AmountOfCookies 99\r\n"));
    // This must come after the progress text is built, since ProgressWith would otherwise write
    // 2.0.0 into it and the versions would match.
    Data::Init(std::regex_replace(Asset("GlobalsData.txt"), std::regex("VersionNumber 1.0.0"),
                                  "VersionNumber 2.0.0"),
               Asset("SharedData.txt"));
    const tv::LogCapture log;
    UserData::Load();
    EXPECT_TRUE(
        log.Contains("Loading: Version number did not match. Should be 2.0.0 but is 1.0.0"));
    // The stored 99 is dropped and the store is rewritten from the new globals, version number
    // included.
    EXPECT_EQ(GameData::AmountOfCookies, 3);
    EXPECT_EQ(Stored()->At("VersionNumber")->s(), "2.0.0");
}

TEST_F(UserDataTest, AMissingNameRejectsTheWholeProgress) {
    // An unrelated key, there to show that rejecting a progress wipes the whole store.
    tv::Prefs::SetString("OtherPart", "kept until a wipe");
    std::string text = ProgressWith("Cat3", "");
    // Medal0 differs from its default, so a progress that was applied in part before Cat3 was
    // missed would be noticed.
    text = std::regex_replace(text, std::regex("#Medal0:0"), "#Medal0:1");
    tv::Prefs::SetString(UserData::kSaveKey, text);
    const tv::LogCapture log;
    UserData::Load();
    EXPECT_TRUE(log.Contains("Loading: Property Cat3 not found in loaded text"));
    // Nothing of the rejected progress is left in the globals, not even its medals.
    EXPECT_EQ(Data::GetGlobals()->At("MedalProgression")->d()->At("Medal0")->i(), 0);
    EXPECT_EQ(GameData::medalProgression->At("Medal0")->i(), 0);
    EXPECT_FALSE(tv::Prefs::HasKey("OtherPart"));
    ExpectDefaultsStored();
}

TEST_F(UserDataTest, AnUnusableTextIsKeptAsideAndTheGameGoesOn) {
    // Each text fails in its own way: cut off in a record, a lone "\r" as line end, no version, a
    // version that reads as INT, a word for a number, a record without most of its fields, Plays:1
    // as INT where a float is kept, and a list in place of a dictionary.
    const std::string cases[] = {
        "VersionNumber 1.0.0\r\nCat1 [#Happy:",
        "VersionNumber 1.0.0\rCat Cat1",
        "Cat Cat1\r\nAmountOfCookies 3\r\n",
        "VersionNumber 1\r\n",
        ProgressWith("AmountOfCookies", "AmountOfCookies lots\r\n"),
        ProgressWith("Cat4", "Cat4 [#Plays:0.0]\r\n"),
        ProgressWith("Cat5",
                     "Cat5 [#Plays:1, #Happy:0.8, #Hungry:0.7, #Healthy:0.9, #Energy:0.8, #XP:0.0, "
                     "#Level:1.0]\r\n"),
        ProgressWith("MedalProgression", "MedalProgression []\r\n"),
    };
    for (const std::string& text : cases) {
        // Removes the copy kept for the previous case, so the check of kUnreadableKey cannot pass
        // on an old one.
        tv::Prefs::DeleteAll();
        tv::Prefs::SetString(UserData::kSaveKey, text);
        const tv::LogCapture log;
        ASSERT_NO_THROW(UserData::Load()) << text;
        EXPECT_TRUE(
            log.Contains("Loading: the stored progress cannot be used", tv::Log::Level::Error))
            << text;
        EXPECT_EQ(tv::Prefs::GetString(UserData::kUnreadableKey), text);
        EXPECT_EQ(GameData::AmountOfCookies, 3) << text;
        ExpectDefaultsStored();
        // The next start reads the stored defaults without complaint.
        const tv::LogCapture next;
        UserData::Load();
        EXPECT_FALSE(next.Contains("cannot be used")) << text;
    }
}

TEST_F(UserDataTest, AFloatThatCannotBeWrittenKeepsTheStoredProgress) {
    // Stores a good progress first, to have something that the refused save could damage.
    UserData::Save();
    const std::string before = tv::Prefs::GetString(UserData::kSaveKey);
    GameData::cat1->At("Happy")->f(std::numeric_limits<float>::quiet_NaN());
    const tv::LogCapture log;
    UserData::Save();
    EXPECT_TRUE(log.Contains("Saving: the progress was not stored", tv::Log::Level::Error));
    EXPECT_EQ(tv::Prefs::GetString(UserData::kSaveKey), before);
}

// A float the writer cannot write must never get into the globals: every later save would be
// refused. The text is kept aside like any other unusable one.
TEST_F(UserDataTest, AProgressWithAFloatThatIsNotANumberIsKeptAside) {
    const std::string saved = TextLoader::SaveText(Data::GetGlobals());
    std::smatch cat1;
    // Group 2 is the whole Cat1 line without its line end, ready to have one value replaced.
    ASSERT_TRUE(std::regex_search(saved, cat1, std::regex("(^|\n)(Cat1 [^\r]*)\r\n")));
    const struct {
        const char* value;
        const char* reason;
    } cases[] = {{"NaN", "Cat1.Happy is NaN"},
                 {"Infinity", "Cat1.Happy is infinite"},
                 {"-Infinity", "Cat1.Happy is infinite"}};
    for (const auto& c : cases) {
        // Replaces the value up to the next comma or closing bracket and leaves the other fields
        // alone, so the float is the only reason to turn the text down.
        const std::string line = std::regex_replace(cat1[2].str(), std::regex("#Happy:[^,\\]]*"),
                                                    std::string("#Happy:") + c.value);
        // If the pattern matched nothing, the text would be a good progress and the case would
        // test nothing.
        ASSERT_NE(line, cat1[2].str());
        const std::string text = ProgressWith("Cat1", line + "\r\n");
        tv::Prefs::DeleteAll();
        tv::Prefs::SetString(UserData::kSaveKey, text);
        const tv::LogCapture log;
        UserData::Load();
        EXPECT_TRUE(log.Contains(c.reason, tv::Log::Level::Error)) << c.value;
        EXPECT_EQ(tv::Prefs::GetString(UserData::kUnreadableKey), text) << c.value;
        EXPECT_TRUE(std::isfinite(GameData::cat1->At("Happy")->f())) << c.value;
        // Saving works on.
        const tv::LogCapture next;
        // Load must have left a finite Happy in the globals, or this save would be refused.
        UserData::Save();
        EXPECT_FALSE(next.Contains("not stored")) << c.value;
        EXPECT_TRUE(std::isfinite(Stored()->At("Cat1")->d()->At("Happy")->f())) << c.value;
    }
}

// Without --log the game's own log is silent, so a refused save says so on stderr, once.
TEST_F(UserDataTest, ARefusedSaveIsReportedOnceWithoutTheLog) {
    GameData::enableLogging = false;
    UserData::Save();
    GameData::cat1->At("Happy")->f(std::numeric_limits<float>::quiet_NaN());
    const tv::LogCapture log;
    for (int i = 0; i < 5; ++i) UserData::Save();
    int reports = 0;
    // The capture still sees the report although enableLogging is off, and five refused saves may
    // give only one such line.
    for (const auto& line : log.Lines()) {
        if (line.text.find("progress not saved") != std::string::npos) ++reports;
    }
    EXPECT_EQ(reports, 1);
}

// The kept copies of unreadable progress outlive every wipe, and only the newest few stay.
TEST_F(UserDataTest, KeptUnreadableProgressSurvivesWipesAndStaysBounded) {
    // Four texts for three places: the first one is expected to drop out.
    const std::vector<std::string> unreadable = {
        "VersionNumber 1\r\n", "Cat Cat1\r\n",
        "VersionNumber 1.0.0\r\nCat1 [#Happy:", "VersionNumber 9\r\n"};
    for (const std::string& text : unreadable) {
        tv::Prefs::SetString(UserData::kSaveKey, text);
        UserData::Load();
    }
    const std::vector<std::string> keys = UserData::KeptUnreadableKeys();
    ASSERT_EQ(keys.size(), 3u);
    // The keys run from the newest copy to the oldest: keys[0] holds unreadable[3] and keys[2]
    // holds unreadable[1].
    auto expectNewestKept = [&](const std::string& when) {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(tv::Prefs::GetString(keys[i], "missing"),
                      unreadable[unreadable.size() - 1 - i])
                << when << ": " << keys[i];
        }
    };
    expectNewestKept("after four unreadable texts");

    // Another version.
    Data::Init(std::regex_replace(Asset("GlobalsData.txt"), std::regex("VersionNumber 1.0.0"),
                                  "VersionNumber 2.0.0"),
               Asset("SharedData.txt"));
    tv::Prefs::SetString(UserData::kSaveKey, ProgressWith("Cat", "Cat Cat1\r\n"));
    UserData::Load();
    expectNewestKept("after a version change");
    // A missing name.
    Data::Init(Asset("GlobalsData.txt"), Asset("SharedData.txt"));
    tv::Prefs::SetString(UserData::kSaveKey, ProgressWith("Cat3", ""));
    UserData::Load();
    expectNewestKept("after a missing name");
    // An empty store key, and a reset.
    tv::Prefs::DeleteKey(UserData::kSaveKey);
    UserData::Load();
    expectNewestKept("after a missing progress");
    tv::Prefs::SetString("OtherPart", "x");
    UserData::Reset();
    expectNewestKept("after a reset");
    EXPECT_FALSE(tv::Prefs::HasKey("OtherPart"));
    ExpectDefaultsStored();
}

TEST_F(UserDataTest, ResetWipesEveryKeyAndKeepsTheStateInMemory) {
    tv::Prefs::SetString("OtherPart", "x");
    GameData::AmountOfCookies = 7;
    // Reset wipes the store and then saves what is in memory, so 7 is stored and not the shipped
    // 3. It does not bring the globals back to their defaults.
    UserData::Reset();
    EXPECT_FALSE(tv::Prefs::HasKey("OtherPart"));
    EXPECT_EQ(GameData::AmountOfCookies, 7);
    EXPECT_EQ(Stored()->At("AmountOfCookies")->i(), 7);
}

}  // namespace
