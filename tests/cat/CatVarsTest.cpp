/*
 * Applies cat actions through catScript and checks their arithmetic, storage and timing. A named
 * action adds its table row to the record bound as GameData::currentCat, refreshes the mirror
 * values in GameData and stores the progress, and the tests compare these places. Binding has to
 * come before start values are set, because it decides which record and personality later actions
 * use. Tables and bindings are global, so the looping tests load the tables again for each case.
 * The timed tests run frames instead of calling the action themselves, and count ticks in the
 * bound record.
 */
#include "cat/CatFixture.h"

#include "framework/KeyNotFoundError.h"

#include <limits>

using namespace tabbyvale;

namespace {

constexpr float kHuge = 3e38f;  // twice of it is past the float range
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
// LevelUpLines compares this with the whole text of a log line, so it has to match the logged
// message to the last character or the count stays 0.
constexpr const char* kLevelUp = "LEVEL UP! (Still needs an animation of some sort and sparkles!)";

int LevelUpLines(const tv::LogCapture& aCapture) {
    int tCount = 0;
    for (const auto& tLine : aCapture.Lines()) {
        if (tLine.text == kLevelUp) ++tCount;
    }
    return tCount;
}

using NeedsTest = CatFixture;

// Runs each row against a freshly loaded game. For "Fat", Hungry starts at 0.1 and gains 0.35 *
// 0.8 = 0.28 twice, ending at 0.66, while Energy gains its plain 0.1 twice and ends at 0.3. For
// levels, XP 2.5 at level 2 drops by 1 for one action, giving 1.5 at level 3, and the remaining
// 1.5 waits for the next action.
TEST_F(NeedsTest, ActionArithmetic) {
    struct Case {
        const char* what;
        const char*
            cat;  // Cat1 is "Fat", Cat2 "Skinny", Cat3 "Lazy", Cat4 "Enthusiastic", Cat5 none
        // SetActionRow gives this action the amounts in row, so even "PerSec" and "SleepPerSec"
        // can be applied directly, without waiting for a tick.
        const char* action;
        CatValues row;
        CatValues start;
        // The action is applied this many times in a row; expected and levelUps describe the state
        // after the last one.
        int times;
        CatValues expected;
        // Counts logged level-ups, not the change in Level: a row that adds 6 to Level itself
        // moves it from 1 to 7 with no level-up.
        int levelUps;
    };
    //                                       Plays  Happy  Hungry Healthy Energy XP     Level
    const std::vector<Case> cases = {
        {"XP of exactly 1 stays",
         "Cat5",
         "Probe",
         {0, 0, 0, 0, 0, 0, 0},
         {0, .5f, .5f, .5f, .5f, 1, 1},
         1,
         {0, .5f, .5f, .5f, .5f, 1, 1},
         0},
        {"XP past 1 levels up",
         "Cat5",
         "Probe",
         {0, 0, 0, 0, 0, 0, 0},
         {0, .5f, .5f, .5f, .5f, 1.25f, 4},
         1,
         {0, .5f, .5f, .5f, .5f, .25f, 5},
         1},
        {"at level 5 XP is cut to 1",
         "Cat5",
         "Probe",
         {0, 0, 0, 0, 0, .3f, 0},
         {0, .5f, .5f, .5f, .5f, 1, 5},
         1,
         {0, .5f, .5f, .5f, .5f, 1, 5},
         0},
        {"at level 5 XP of 1 stays",
         "Cat5",
         "Probe",
         {0, 0, 0, 0, 0, 0, 0},
         {0, .5f, .5f, .5f, .5f, 1, 5},
         1,
         {0, .5f, .5f, .5f, .5f, 1, 5},
         0},
        {"one level per action",
         "Cat5",
         "Probe",
         {0, 0, 0, 0, 0, 0, 0},
         {0, .5f, .5f, .5f, .5f, 2.5f, 2},
         1,
         {0, .5f, .5f, .5f, .5f, 1.5f, 3},
         1},
        {"the next action levels again",
         "Cat5",
         "Probe",
         {0, 0, 0, 0, 0, 0, 0},
         {0, .5f, .5f, .5f, .5f, 2.5f, 2},
         2,
         {0, .5f, .5f, .5f, .5f, .5f, 4},
         2},
        {"meters are clamped, plays and level are not",
         "Cat5",
         "Probe",
         {3, .9f, -.7f, .6f, -1.2f, 0, 6},
         {2, .5f, .5f, .8f, 1, 0, 1},
         1,
         {5, 1, 0, 1, 0, 0, 7},
         0},
        {"Fat scales Hungry by 0.8 each time",
         "Cat1",
         "Probe",
         {0, .1f, .35f, 0, .1f, 0, 0},
         {0, .1f, .1f, .1f, .1f, 0, 1},
         2,
         {0, .3f, .66f, .1f, .3f, 0, 1},
         0},
        {"Skinny scales Hungry by 1.2",
         "Cat2",
         "Probe",
         {0, 0, .25f, 0, .25f, 0, 0},
         {0, .1f, .1f, .1f, .1f, 0, 1},
         1,
         {0, .1f, .4f, .1f, .35f, 0, 1},
         0},
        {"Lazy scales Energy by 1.2",
         "Cat3",
         "Probe",
         {0, 0, .25f, 0, .25f, 0, 0},
         {0, .1f, .1f, .1f, .1f, 0, 1},
         1,
         {0, .1f, .35f, .1f, .4f, 0, 1},
         0},
        {"Enthusiastic scales Energy by 0.8",
         "Cat4",
         "Probe",
         {0, 0, .25f, 0, .25f, 0, 0},
         {0, .1f, .1f, .1f, .1f, 0, 1},
         1,
         {0, .1f, .35f, .1f, .3f, 0, 1},
         0},
        {"PerSec ignores the personality",
         "Cat1",
         "PerSec",
         {0, 0, .25f, 0, .25f, 0, 0},
         {0, .1f, .1f, .1f, .1f, 0, 1},
         1,
         {0, .1f, .35f, .1f, .35f, 0, 1},
         0},
        {"SleepPerSec ignores the personality",
         "Cat3",
         "SleepPerSec",
         {0, 0, .25f, 0, .25f, 0, 0},
         {0, .1f, .1f, .1f, .1f, 0, 1},
         1,
         {0, .1f, .35f, .1f, .35f, 0, 1},
         0},
        // Values that are not finite would stay so and stop every later save.
        {"a step past the float range leaves the value as it was",
         "Cat5",
         "Probe",
         {kHuge, 0, 0, 0, 0, 0, 0},
         {kHuge, .5f, .5f, .5f, .5f, 0, 1},
         1,
         {kHuge, .5f, .5f, .5f, .5f, 0, 1},
         0},
        {"a value that is not a number starts again from 0",
         "Cat5",
         "Probe",
         {0, .25f, 0, 0, 0, 0, 0},
         {0, kNaN, .5f, .5f, .5f, 0, 1},
         1,
         {0, 0, .5f, .5f, .5f, 0, 1},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Discards the values and the action row left by the case before. It has to precede
        // SetActionRow, which edits the loaded table.
        Data::Init(ConfigAsset("GlobalsData.txt"), ConfigAsset("SharedData.txt"));
        SetActionRow(c.action, c.row);
        GameData::cat = c.cat;
        // Binds the record and picks the personality. SetValues writes through currentCat, so
        // calling it earlier would not fill the record of this case's cat.
        catScript->SetCatVars();
        SetValues(GameData::currentCat, c.start);

        GameData::enableLogging = true;
        // Created after the binding, so the count covers what the actions log.
        const tv::LogCapture capture;
        for (int i = 0; i < c.times; ++i) catScript->VarsAfterAction(c.action);
        GameData::enableLogging = false;

        // The same seven values are expected in three places: the bound record, the mirrors and
        // the progress read back from the store.
        ExpectValues(ValuesOf(GameData::currentCat), c.expected);
        ExpectValues(Mirrors(), c.expected);
        ExpectValues(ValuesOf(StoredProgress()->At(c.cat)->d()), c.expected);
        EXPECT_EQ(LevelUpLines(capture), c.levelUps);
        // The table itself is never scaled.
        ExpectValues(ValuesOf(CatActions()->At(c.action)->d()), c.row);
    }
}

// The multiplier is chosen at binding, so a second game start has to replace the one from the
// first. The expected sums have no clamp and hold as long as 0.1 plus the table's amount is at
// most 1.
TEST_F(NeedsTest, ThePersonalityFollowsTheCatSelectedAtTheGameStart) {
    const float tEat = CatActions()->At("Eat")->d()->At("Hungry")->f();
    StartWith("Cat1");  // "Fat"
    GameData::currentCat->At("Hungry")->f(0.1f);
    catScript->VarsAfterAction("Eat");
    EXPECT_NEAR(GameData::hungry, 0.1f + 0.8f * tEat, 1e-6f);

    // If "Fat" survived this start, the amount would again be multiplied by 0.8 and the last check
    // would see too little.
    StartWith("Cat5");
    EXPECT_EQ(catScript->multiplier, "None");
    GameData::currentCat->At("Hungry")->f(0.1f);
    catScript->VarsAfterAction("Eat");
    EXPECT_NEAR(GameData::hungry, 0.1f + tEat, 1e-6f);
}

// An empty name adds nothing and does not refresh the mirrors, but it still writes the current
// state to the store.
TEST_F(NeedsTest, TheEmptyActionOnlyStores) {
    StartWith("Cat2");
    const CatValues tMirrors = Mirrors();
    // Written straight to the record, behind the mirrors' back, so that a refresh would show up as
    // a difference from tMirrors.
    GameData::currentCat->At("Happy")->f(0.125f);
    GameData::AmountOfCookies = 41;

    catScript->VarsAfterAction("");

    ExpectValues(Mirrors(), tMirrors);
    const DicDict tStored = StoredProgress();
    EXPECT_FLOAT_EQ(tStored->At("Cat2")->d()->At("Happy")->f(), 0.125f);
    EXPECT_EQ(tStored->At("AmountOfCookies")->i(), 41);
}

// Binding hands out the cat's own record rather than a copy, so a change made through currentCat
// also shows in cat3 and in the globals table.
TEST_F(NeedsTest, BindingTheSelectedCatSharesItsRecords) {
    StartWith("Cat3");
    EXPECT_EQ(GameData::currentCat, GameData::cat3);
    EXPECT_EQ(GameData::currentCatSpecific, GameData::cat3Specific);
    EXPECT_EQ(Data::GetGlobals()->At("Cat3")->d(), GameData::cat3);
    EXPECT_EQ(catScript->skin, 3);
    EXPECT_EQ(catScript->multiplier, "Lazy");
    EXPECT_EQ(catVars->catScript.get(), catScript);
    // Skins count from 1 and the material array from 0, so skin 3 uses index 2.
    EXPECT_EQ(meshRenderer->sharedMaterial(), materials[2].get());
    // Binding applies "Save": the mirrors and the store hold the cat's values.
    ExpectValues(Mirrors(), ValuesOf(GameData::cat3));
    ExpectValues(ValuesOf(StoredProgress()->At("Cat3")->d()), ValuesOf(GameData::cat3));

    // Another selection without a game start changes nothing that is bound.
    GameData::cat = "Cat4";
    catScript->VarsAfterAction("Pet");
    EXPECT_EQ(GameData::currentCat, GameData::cat3);
}

// SetCatVars fails before it replaces currentCat. Later actions keep working on Cat2's record,
// while the stored selection is the unknown name.
TEST_F(NeedsTest, AnUnknownCatKeepsTheBindingAndStillStores) {
    StartWith("Cat2");
    const DicDict tBound = GameData::currentCat;
    GameData::cat = "Cat9";
    EXPECT_THROW(catScript->SetCatVars(), KeyNotFoundError);  // the "Cats" table has no Cat9
    EXPECT_EQ(GameData::currentCat, tBound);

    catScript->VarsAfterAction("Pet");
    EXPECT_EQ(GameData::cat2, tBound);
    EXPECT_EQ(StoredProgress()->At("Cat")->s(), "Cat9");
}

// Covers a skin below the first slot (0 would mean index -1), a number with no material, a
// negative one, and skin 4, whose slot at index 3 is emptied. Each has to log an error and finish
// the binding instead of throwing.
TEST_F(NeedsTest, ASkinWithoutAMaterialLeavesTheMeshAsItIs) {
    struct Case {
        int skin;
        bool clearSlot;
    };
    for (const Case& c : std::vector<Case>{{0, false}, {7, false}, {-3, false}, {4, true}}) {
        SCOPED_TRACE("skin " + std::to_string(c.skin));
        Data::Init(ConfigAsset("GlobalsData.txt"), ConfigAsset("SharedData.txt"));
        // The skin is read while binding, so it is changed after the tables are loaded and before
        // StartWith.
        Data::Shared->At("Cats")->d()->At("Cat1")->d()->At("Skin")->i(c.skin);
        if (c.clearSlot) catScript->CatMaterial[3] = nullptr;
        // Starts from no material, so any assignment made by the binding would be noticed.
        meshRenderer->SetSharedMaterial(nullptr);

        GameData::enableLogging = true;
        const tv::LogCapture capture;
        StartWith("Cat1");
        GameData::enableLogging = false;

        EXPECT_EQ(meshRenderer->sharedMaterial(), nullptr);
        EXPECT_TRUE(capture.Contains("CatVars:", tv::Log::Level::Error));
        // The rest of the binding still happens.
        ExpectValues(Mirrors(), ValuesOf(GameData::cat1));
        catScript->CatMaterial[3] = materials[3].get();
    }
}

// An unknown action fails before it changes anything. A row with a missing column fails partway:
// Plays, Happy and Hungry are added in that order, then Healthy is not found, so Energy, XP and
// Level keep their old values.
TEST_F(NeedsTest, ConfigurationErrorsStopTheActionBeforeTheSave) {
    StartWith("Cat5");
    // StartWith has already saved once; with that save removed, the key can exist at the end only
    // if a failed action stored something.
    tv::Prefs::DeleteAll();
    const CatValues tMirrors = Mirrors();
    const CatValues tBefore = ValuesOf(GameData::currentCat);

    EXPECT_THROW(catScript->VarsAfterAction("Juggle"), KeyNotFoundError);
    ExpectValues(ValuesOf(GameData::currentCat), tBefore);

    SetActionRow("Probe", {1, .1f, .1f, .1f, .1f, .1f, 0});
    CatActions()->At("Probe")->d()->Remove("Healthy");
    EXPECT_THROW(catScript->VarsAfterAction("Probe"), KeyNotFoundError);
    // What was added before the missing key stays.
    ExpectValues(ValuesOf(GameData::currentCat),
                 {tBefore[0] + 1, tBefore[1] + .1f, tBefore[2] + .1f, tBefore[3], tBefore[4],
                  tBefore[5], tBefore[6]});
    // The exception also comes before the mirrors are refreshed, so they still show the values
    // from before both actions.
    ExpectValues(Mirrors(), tMirrors);
    EXPECT_FALSE(tv::Prefs::HasKey(UserData::kSaveKey));
}

// ResetCatVars writes the two reset rows into the bound records and stores them, but leaves the
// mirrors to the next tick.
TEST_F(NeedsTest, AResetSetsTheRowAndTheMetersFollowAtTheNextTick) {
    StartWith("Cat4");
    SetValues(GameData::currentCat, {7, .2f, .3f, .4f, .5f, .6f, 3});
    GameData::currentCatSpecific->At("Hat")->s("Sombrero");
    GameData::currentCatSpecific->At("Name")->s("Rex");
    // Brings the mirrors level with the values just set, so tShown differs from the reset row and
    // an early refresh would be caught.
    catScript->VarsAfterAction("Save");
    const CatValues tShown = Mirrors();

    catScript->ResetCatVars("Reset");

    const CatValues tReset = ValuesOf(CatActions()->At("Reset")->d());
    ExpectValues(ValuesOf(GameData::cat4), tReset);
    const DicDict tResetSpecific = CatActions()->At("ResetSpecific")->d();
    for (const char* tKey : {"Hat", "Collar", "Tshirt", "Shoe", "Name"}) {
        EXPECT_EQ(GameData::cat4Specific->At(tKey)->s(), tResetSpecific->At(tKey)->s()) << tKey;
    }
    const DicDict tStored = StoredProgress();
    ExpectValues(ValuesOf(tStored->At("Cat4")->d()), tReset);
    EXPECT_EQ(tStored->At("Cat4Specific")->d()->At("Name")->s(), tResetSpecific->At("Name")->s());
    ExpectValues(Mirrors(), tShown);

    // 64 frames bring one tick, which refreshes the mirrors. Plays and level are compared because
    // that tick's own row may already have moved the meters.
    Frames(64);
    EXPECT_NEAR(GameData::plays, tReset[0], 1e-6f);
    EXPECT_NEAR(GameData::level, tReset[6], 1e-6f);
}

// Ticks are counted with rows that only move a counter: "PerSec" adds a play, "SleepPerSec" a
// level.
class NeedsTickTest : public CatFixture {
protected:
    void SetUp() override {
        CatFixture::SetUp();
        SetActionRow("PerSec", {1, 0, 0, 0, 0, 0, 0});
        SetActionRow("SleepPerSec", {0, 0, 0, 0, 0, 0, 1});
        StartWith("Cat5");
        // Both counters start at 0, and XP at 0 keeps a level-up from adding to the level that
        // counts sleep ticks.
        SetValues(GameData::currentCat, {0, .5f, .5f, .5f, .5f, 0, 0});
    }
    static float Ticks() { return GameData::currentCat->At("Plays")->f(); }
    static float SleepTicks() { return GameData::currentCat->At("Level")->f(); }
};

// The tick comes on the 64th frame and not before, and the timer is back at 1 in that same frame.
// Another 192 frames then bring three more ticks, four in total.
TEST_F(NeedsTickTest, OneActionPerSecondOfGameTime) {
    Frames(63);
    EXPECT_EQ(Ticks(), 0.0f);
    Frames(1);
    EXPECT_EQ(Ticks(), 1.0f);
    EXPECT_FLOAT_EQ(catScript->perSecTimer, 1.0f);
    EXPECT_EQ(GameData::plays, 1.0f);  // each tick refreshes the mirrors
    Frames(64 * 3);
    EXPECT_EQ(Ticks(), 4.0f);
    EXPECT_EQ(SleepTicks(), 0.0f);
    EXPECT_EQ(StoredProgress()->At("Cat5")->d()->At("Plays")->f(), 4.0f);  // and stores
}

TEST_F(NeedsTickTest, TheOvershootIsDropped) {
    // 0.3 s frames: the timer reaches -0.2 at 1.2 s and starts again from 1, so the second tick
    // comes at 2.4 s, not at 2.1 s.
    tv::Time::SetFixedStep(0.3f);
    Frames(4);
    EXPECT_EQ(Ticks(), 1.0f);
    // Seven frames make 2.1 s. A timer that carried the overshoot over would have restarted from
    // 0.8 and run out here.
    Frames(3);
    EXPECT_EQ(Ticks(), 1.0f);
    Frames(1);
    EXPECT_EQ(Ticks(), 2.0f);
}

// Sleeping swaps the action but keeps the pace: 128 frames give two sleep ticks and no waking one.
// At time scale 0 the timer stands still, so after the pause a full 64 frames are needed for the
// next tick.
TEST_F(NeedsTickTest, ASleepingCatTicksWithSleepPerSecAndAPausedGameNotAtAll) {
    catScript->isSleeping = true;
    Frames(128);
    EXPECT_EQ(SleepTicks(), 2.0f);
    EXPECT_EQ(Ticks(), 0.0f);

    catScript->isSleeping = false;
    tv::Time::SetTimeScale(0.0f);
    Frames(640);
    EXPECT_EQ(Ticks(), 0.0f);
    tv::Time::SetTimeScale(1.0f);
    Frames(64);
    EXPECT_EQ(Ticks(), 1.0f);
}

// The medals that actions feed; counters start at 0 and the targets are the game's own.
TEST_F(NeedsTest, ActionsFeedTheirMedals) {
    struct Case {
        const char* what;
        const char* action;
        // Plays before the action, so 9 stands for the tenth play.
        float selectedPlays;
        int otherCatsWithPlays;
        // Indexed by medal number. Medal4 gets 10 when the play count lands on exactly 10, with
        // nothing for 9 or 11. Medal5 gets 6 once all six cats have a play, counting the one just
        // made, and no partial count: four others plus the selected cat leave it at 0.
        std::array<int, 7> counters;
    };
    const std::vector<Case> cases = {
        {"medical kit", "MediKit", 0, 0, {1, 0, 0, 0, 0, 0, 0}},
        {"rubber duck", "RubberDuckToy", 0, 0, {0, 1, 0, 0, 0, 0, 0}},
        {"other actions feed none", "Eat", 9, 5, {0, 0, 0, 0, 0, 0, 0}},
        {"a first play", "CompleteRooms", 0, 0, {0, 0, 0, 1, 0, 0, 0}},
        {"the tenth play of a cat", "CompleteRooms", 9, 0, {0, 0, 0, 1, 10, 0, 0}},
        {"the ninth play", "CompleteRooms", 8, 0, {0, 0, 0, 1, 0, 0, 0}},
        {"the eleventh play", "CompleteRooms", 10, 0, {0, 0, 0, 1, 0, 0, 0}},
        {"the last cat's first play", "CompleteRooms", 0, 5, {0, 0, 0, 1, 0, 6, 0}},
        {"every cat played before", "CompleteRooms", 2, 5, {0, 0, 0, 1, 0, 6, 0}},
        {"one cat still without a play", "CompleteRooms", 0, 4, {0, 0, 0, 1, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Data::Init(ConfigAsset("GlobalsData.txt"), ConfigAsset("SharedData.txt"));
        // Renewed together with the data, so a case does not see what the one before it fed.
        Scripts::medalsManager = std::make_shared<MedalsManager>();
        // The selected cat is Cat6; the others played in order from Cat1.
        const std::array<DicDict*, 5> tOthers = {&GameData::cat1, &GameData::cat2, &GameData::cat3,
                                                 &GameData::cat4, &GameData::cat5};
        for (int i = 0; i < c.otherCatsWithPlays; ++i) (*tOthers[i])->At("Plays")->f(3.0f);
        // Written through cat6 because currentCat does not refer to this cat until StartWith binds
        // it.
        GameData::cat6->At("Plays")->f(c.selectedPlays);
        StartWith("Cat6");

        catScript->VarsAfterAction(c.action);

        // Checks all seven counters, so a medal fed by mistake fails as well as one left out.
        for (int tMedal = 0; tMedal < 7; ++tMedal) {
            EXPECT_EQ(MedalCounter(tMedal), c.counters[tMedal]) << "Medal" << tMedal;
        }
    }
}

}  // namespace
