/*
 * Checks the shipped configuration texts themselves: that the keys exist with the right kinds,
 * that names in one place lead to entries in another, and that the numbers keep the game balanced.
 * Both texts are parsed once for the whole suite into two static dictionaries, which the tests
 * only read. The helpers above the fixture test the shape of a record, and the tests apply them to
 * cats, actions and the reset rows. A change to a text can therefore fail here without a change to
 * the code.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "framework/DicEntry.h"
#include "framework/TextLoader.h"

using namespace tabbyvale;

namespace {

using Kind = DicEntry::EntryType;

// A file that can't be opened is reported but does not stop the test; the caller then gets an
// empty string. Binary mode hands the line ends to the parser as they are in the file.
std::string Asset(const std::string& aName) {
    std::ifstream in(std::string(TV_SOURCE_ASSETS) + "/Config/" + aName, std::ios::binary);
    EXPECT_TRUE(in) << aName;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// LoadText fills the dictionary it is given, so the handle is const while its content still
// changes.
DicDict LoadAsset(const std::string& aName) {
    const DicDict dictionary = DicEntry::NewDict();
    TextLoader::LoadText(Asset(aName), dictionary);
    return dictionary;
}

// The count check in ExpectFloatRecord uses the size of this list, so a new meter in the texts has
// to be added here too.
const std::vector<std::string> kCatKeys = {"Plays",  "Happy", "Hungry", "Healthy",
                                           "Energy", "XP",    "Level"};
const std::vector<std::string> kSpecificKeys = {"Hat", "Collar", "Tshirt", "Shoe", "Name"};

// The equal count and the presence of each key together mean that a record has these keys and no
// others. The ASSERT leaves only this helper, so the calling test goes on with its next record.
void ExpectFloatRecord(const DicDictionary& aRecord, const std::string& aName) {
    EXPECT_EQ(aRecord.Count(), kCatKeys.size()) << aName;
    for (const std::string& key : kCatKeys) {
        ASSERT_TRUE(aRecord.ContainsKey(key)) << aName << " " << key;
        EXPECT_EQ(aRecord.At(key)->type, Kind::FLOAT) << aName << " " << key;
    }
}

// The count is not compared, so extra keys pass. An empty string fails, so a slot without an item
// still needs some text.
void ExpectStringRecord(const DicDictionary& aRecord, const std::string& aName) {
    for (const std::string& key : kSpecificKeys) {
        ASSERT_TRUE(aRecord.ContainsKey(key)) << aName << " " << key;
        EXPECT_FALSE(aRecord.At(key)->s().empty()) << aName << " " << key;
    }
}

class ConfigTexts : public testing::Test {
protected:
    // Runs once before the first test of the suite. A test that changed an entry would change it
    // for the tests after it.
    static void SetUpTestSuite() {
        globals = LoadAsset("GlobalsData.txt");
        shared = LoadAsset("SharedData.txt");
    }
    static inline DicDict globals;
    static inline DicDict shared;

    // The reference points into the shared dictionary and stays valid while that is loaded and the
    // row is not replaced.
    static const DicDictionary& Action(const std::string& aName) {
        return *shared->At("CatActions")->d()->At(aName)->d();
    }
};

TEST_F(ConfigTexts, GlobalsHoldEveryKeyWithItsKind) {
    std::map<std::string, Kind> keys = {
        {"Scene", Kind::STRING},
        {"VersionNumber", Kind::STRING},
        {"LoadUserData", Kind::BOOL},
        {"SaveList", Kind::LIST},
        {"SFX", Kind::BOOL},
        {"Music", Kind::BOOL},
        {"MuteAllSounds", Kind::BOOL},
        {"HighDetails", Kind::BOOL},
        {"FullScreenWidth", Kind::INT},
        {"FullScreenHeight", Kind::INT},
        {"TargetFrameRate", Kind::INT},
        {"ClickLinks", Kind::BOOL},
        {"Branding", Kind::STRING},
        {"Platform", Kind::STRING},
        {"Splash", Kind::BOOL},
        {"Debug", Kind::BOOL},
        {"Cheats", Kind::BOOL},
        {"UseAssetBundles", Kind::BOOL},
        {"HideMouseCursor", Kind::BOOL},
        {"MedalProgression", Kind::DICT},
        {"Difficulty", Kind::STRING},
        {"AmountOfCookies", Kind::INT},
        {"Cat", Kind::STRING},
        {"CatSpecificUnlock", Kind::DICT},
        {"EnableTwoPlayerButton", Kind::BOOL},
        {"SplitScreen", Kind::BOOL},
        {"VerticalSplit", Kind::BOOL},
        {"FreeKittyTreat", Kind::BOOL},
    };
    // Adds the numbered keys, from Cat1 and Cat1Specific up to Cat6 and Cat6Specific.
    for (int i = 1; i <= 6; ++i) {
        keys["Cat" + std::to_string(i)] = Kind::DICT;
        keys["Cat" + std::to_string(i) + "Specific"] = Kind::DICT;
    }
    // Only the listed keys are looked up, so a further key in the text does not fail the test.
    for (const auto& [key, kind] : keys) {
        ASSERT_TRUE(globals->ContainsKey(key)) << key;
        EXPECT_EQ(globals->At(key)->type, kind) << key;
    }
    for (int i = 1; i <= 6; ++i) {
        const std::string cat = "Cat" + std::to_string(i);
        ExpectFloatRecord(*globals->At(cat)->d(), cat);
        ExpectStringRecord(*globals->At(cat + "Specific")->d(), cat + "Specific");
    }
    const DicDictionary& medals = *globals->At("MedalProgression")->d();
    // Medals count from 0, so there are seven of them, and a new game starts with none earned.
    for (int i = 0; i <= 6; ++i) {
        EXPECT_EQ(medals.At("Medal" + std::to_string(i))->i(), 0);
    }
    // Read back as text, so it must not look like a number.
    EXPECT_EQ(globals->At("VersionNumber")->s(), "1.0.0");
    EXPECT_EQ(globals->At("Cat")->s(), "Cat1");
}

TEST_F(ConfigTexts, TheSaveListIsThePlayersProgress) {
    std::set<std::string> saved;
    // Each name in the list has to be a key of the globals. The ASSERT stops before the lookup
    // that would otherwise follow with a missing key.
    for (const DicEntryPtr& name : *globals->At("SaveList")->l()) {
        ASSERT_TRUE(globals->ContainsKey(name->s())) << name->s();
        const DicEntry& entry = *globals->At(name->s());
        if (entry.type == Kind::DICT) {
            EXPECT_FALSE(entry.d()->Empty()) << name->s();
        }
        saved.insert(name->s());
    }
    for (const char* needed :
         {"VersionNumber", "Cat", "AmountOfCookies", "MedalProgression", "MuteAllSounds", "SFX",
          "Music", "HighDetails", "Cat1", "Cat6", "Cat1Specific", "Cat6Specific"}) {
        EXPECT_TRUE(saved.count(needed)) << needed;
    }
    // A name from this group in the list would put the setting into the saved text along with the
    // progress.
    for (const char* fromTheBuild : {"Scene", "Platform", "Branding", "Cheats", "LoadUserData"}) {
        EXPECT_FALSE(saved.count(fromTheBuild)) << fromTheBuild;
    }
    // The stored progress reads back to the same values.
    const std::string text = TextLoader::SaveText(globals);
    const DicDict back = DicEntry::NewDict();
    TextLoader::LoadText(text, back);
    // Both sides are written with the same sorted list of names, so the texts can differ only
    // through a value that changed on the way out and back.
    EXPECT_EQ(TextLoader::SaveText(back, std::vector<std::string>(saved.begin(), saved.end())),
              TextLoader::SaveText(globals, std::vector<std::string>(saved.begin(), saved.end())));
}

TEST_F(ConfigTexts, SixCatsWithEveryPersonality) {
    const DicDictionary& cats = *shared->At("Cats")->d();
    std::set<int> skins;
    std::multiset<std::string> personalities;
    for (int i = 1; i <= 6; ++i) {
        const DicDictionary& cat = *cats.At("Cat" + std::to_string(i))->d();
        skins.insert(cat.At("Skin")->i());
        personalities.insert(cat.At("Multipliers")->s());
    }
    // A set drops duplicates, so two cats with the same skin would leave fewer than six numbers
    // and fail.
    EXPECT_EQ(skins, (std::set<int>{1, 2, 3, 4, 5, 6}));
    for (const char* personality : {"Fat", "Skinny", "Lazy", "Enthusiastic"}) {
        // The multiset keeps duplicates, so the count proves that exactly one cat has each of
        // these personalities.
        EXPECT_EQ(personalities.count(personality), 1u) << personality;
    }
    EXPECT_EQ(personalities.size() - 4, 2u);
}

TEST_F(ConfigTexts, EveryActionRowHasTheSevenFloats) {
    // ResetSpecific is left out because it holds strings; it gets its own check below.
    const std::vector<std::string> rows = {
        "PerSec",          "SleepPerSec", "Eat",           "Drink",      "Poop",          "MediKit",
        "CardboardBoxToy", "MouseToy",    "RubberDuckToy", "SneakerToy", "WoolenBallToy", "Pet",
        "CompleteRooms",   "Save",        "Reset"};
    for (const std::string& row : rows) ExpectFloatRecord(Action(row), row);
    ExpectStringRecord(Action("ResetSpecific"), "ResetSpecific");

    for (const std::string& row : rows) {
        // Reset holds starting values and not changes, so its Level is 1 and it is checked
        // separately.
        if (row == "Reset") continue;
        // Only finishing the rooms counts as a play. A value in another row would count plays for
        // eating or petting too.
        EXPECT_EQ(Action(row).At("Plays")->f(), row == "CompleteRooms" ? 1.0f : 0.0f) << row;
        EXPECT_EQ(Action(row).At("Level")->f(), 0.0f) << row;
        if (row == "Save") {
            // The Save row has to be zero throughout, so applying it changes no meter.
            for (const std::string& key : kCatKeys)
                EXPECT_EQ(Action(row).At(key)->f(), 0.0f) << key;
        }
    }
    const DicDictionary& reset = Action("Reset");
    EXPECT_EQ(reset.At("Level")->f(), 1.0f);
    EXPECT_EQ(reset.At("Plays")->f(), 0.0f);
}

TEST_F(ConfigTexts, TheNeedsBalance) {
    const DicDictionary& cat = *globals->At("Cat1")->d();
    const DicDictionary& tick = Action("PerSec");
    // The meters are fill levels: time lowers each of them, Hungry included, and eating raises it.
    // A high Hungry therefore means a fed cat.
    for (const char* meter : {"Happy", "Hungry", "Healthy", "Energy"}) {
        const float perSecond = tick.At(meter)->f();
        EXPECT_LT(perSecond, 0.0f) << meter << " does not change in a session";
        // Ten minutes of ticks leave every meter clear of empty.
        EXPECT_GT(cat.At(meter)->f() + 600.0f * perSecond, 0.3f) << meter;
        EXPECT_GE(Action("Reset").At(meter)->f(), 0.5f) << meter;
    }
    // Sleeping fills energy from empty within about a minute.
    const float sleep = Action("SleepPerSec").At("Energy")->f();
    // Needed beside the next check, because a negative rate would give a negative time and pass
    // there.
    EXPECT_GT(sleep, 0.0f);
    // 1 / rate is the number of seconds from empty to full: 0.02 takes 50 seconds, and anything
    // under 1 / 60 is too slow.
    EXPECT_LE(1.0f / sleep, 60.0f);
    // Each station and toy clearly moves its meter.
    const std::pair<std::string, std::string> moves[] = {
        {"Eat", "Hungry"},          {"Drink", "Hungry"},        {"Drink", "Healthy"},
        {"Poop", "Healthy"},        {"MediKit", "Healthy"},     {"CardboardBoxToy", "Happy"},
        {"MouseToy", "Happy"},      {"RubberDuckToy", "Happy"}, {"SneakerToy", "Happy"},
        {"WoolenBallToy", "Happy"}, {"Pet", "Happy"},
    };
    for (const auto& [action, meter] : moves) {
        EXPECT_GE(Action(action).At(meter)->f(), 0.1f) << action << " " << meter;
        EXPECT_GT(Action(action).At("XP")->f(), 0.0f) << action;
    }
}

TEST_F(ConfigTexts, SoundsMedalsAndInputSets) {
    const DicDictionary& sound = *shared->At("SoundSet")->d()->At("Default")->d();
    for (const char* key :
         {"Volume", "Pitch", "MinDistance", "MaxDistance", "DopplerLevel", "Spread", "PanLevel"}) {
        EXPECT_EQ(sound.At(key)->type, Kind::FLOAT) << key;
    }
    EXPECT_EQ(sound.At("RollofMode")->s(), "Logarithmic");
    // Loop is read as a number, so the text has to say 0 and not false.
    EXPECT_EQ(sound.At("Loop")->i(), 0);

    const DicDictionary& medals = *shared->At("Medals")->d();
    for (int i = 0; i <= 6; ++i) {
        EXPECT_GE(medals.At("Medal" + std::to_string(i))->d()->At("Data")->i(), 1) << i;
    }
    EXPECT_EQ(medals.At("Medal4")->d()->At("Data")->i(), 10);
    EXPECT_EQ(medals.At("Medal5")->d()->At("Data")->i(), 6);

    const DicDictionary& sets = *shared->At("Input")->d();
    for (const char* player : {"Player1PC", "Player1Android"}) {
        // Input may be one name or a list of names. Both forms are brought into one vector, so the
        // checks below treat them alike.
        const DicEntry& input = *shared->At("Player")->d()->At(player)->d()->At("Input");
        std::vector<std::string> names;
        if (input.type == Kind::STRING) {
            names.push_back(input.s());
        } else {
            for (const DicEntryPtr& name : *input.l()) names.push_back(name->s());
        }
        EXPECT_FALSE(names.empty()) << player;
        for (const std::string& name : names) {
            // A player's input name has to be a key of the Input dictionary, so renaming a set
            // means changing its players as well.
            ASSERT_TRUE(sets.ContainsKey(name)) << name;
            EXPECT_EQ(sets.At(name)->d()->At("Type")->type, Kind::STRING) << name;
        }
    }
}

}  // namespace
