/*
 * Plays the care stations from the click to the end of their sequences and checks steps, waits,
 * sounds, particles and where the cat ends up. The tests of whole sequences make a station with
 * its child points, give it to the cat with Click and let RunToStep and RunToEnd pass the frames
 * while they read the station's step and timers. Sequences run forward, so steps are asked for in
 * rising order. Sounds are cleared right before the stretch in which they are counted. The last
 * test skips the sequence and calls PlaySound directly to map random draws to meows.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>

#include "cat/CatBasketScript.h"
#include "cat/FoodBowlScript.h"
#include "cat/LitterBoxScript.h"
#include "cat/MediKitScript.h"
#include "cat/ObjectFixture.h"
#include "cat/WaterBowlScript.h"

using namespace tabbyvale;

namespace {

class StationsTest : public ObjectFixture {
protected:
    // Both bowls share one layout, with the cat's place 0.4 m to the side of the bowl.
    template <class T>
    T* MakeBowl(const char* aName) {
        return Make<T>(aName, tv::Vector3(1.0f, 0.0f, -2.5f), {{"Dummy", {0.6f, 0.0f, -2.5f}}});
    }
    // "Dummy1" is beside the basket and "Dummy2" inside it, 0.2 above the floor.
    CatBasketScript* MakeBasket() {
        return Make<CatBasketScript>(
            "CatBasket", tv::Vector3(-1.5f, 0.0f, -2.5f),
            {{"Dummy1", {-0.8f, 0.0f, -2.5f}}, {"Dummy2", {-1.5f, 0.2f, -2.5f}}});
    }
};

TEST_F(StationsTest, TheFoodBowlSplashesOnceSparklesAndLeavesTheCatStanding) {
    GameData::currentRoom = Room::Kitchen;
    FoodBowlScript* const tBowl = MakeBowl<FoodBowlScript>("FoodBowl");
    ASSERT_NE(tBowl->particleSystem.get(), nullptr);
    EXPECT_FALSE(tBowl->particleSystem->isPlaying());
    Click(tBowl);
    ASSERT_TRUE(RunToStep(tBowl, 2));
    // Cleared before step 3 begins, so the eating sound is counted from its first frame.
    ClearSounds();
    ASSERT_TRUE(RunToStep(tBowl, 3));
    // The splash starts as the eating clip passes 0.28-0.3 s (read after the frame has
    // sampled the clip on by one step), and only then.
    int tSplashFrames = 0;
    // Negative means no splash seen yet, which lets the loop tell a second start from the first.
    float tSplashAt = -1.0f;
    while (tBowl->currentStep == 3) {
        // Read before the frame, so a start shows as a change from not playing to playing. Later
        // frames of the same splash count as splash frames but not as starts.
        const bool tWasPlaying = tBowl->particleSystem->isPlaying();
        Frame();
        if (!tBowl->particleSystem->isPlaying()) continue;
        ++tSplashFrames;
        if (!tWasPlaying) {
            const tv::AnimationState* const tEat = anim->GetState("Eat_Animation");
            ASSERT_NE(tEat, nullptr);
            EXPECT_LT(tSplashAt, 0.0f) << "the splash started a second time";
            tSplashAt = tEat->time;
        }
    }
    EXPECT_GE(tSplashFrames, 1);
    EXPECT_GT(tSplashAt, 0.28f);
    // The clip has already moved on by one step when it is read, hence the extra FRAME.
    EXPECT_LE(tSplashAt, 0.3f + FRAME + 1e-4f);
    EXPECT_EQ(Started("CatEatWetFood"), 1);

    ASSERT_EQ(tBowl->currentStep, 4);
    // Taken as step 4 begins, before it counts down, because the sparkle counts below are worked
    // out from the full wait.
    const float tWait = tBowl->waitTimer;
    EXPECT_NEAR(tWait, ClipLength("EatSatisfied_Animation") + 0.5f, 0.05f);
    ClearSounds();
    // A sparkle every 0.5 s of the satisfied clip; the bling only while more than 3.3 s remain.
    int tSparkles = 0;
    while (tBowl->currentActiveState) {
        const float tParticles = tBowl->particles;
        Frame();
        // A rise in this value over one frame marks one sparkle.
        tSparkles += tBowl->particles > tParticles ? 1 : 0;
    }
    EXPECT_FALSE(tBowl->particleSystem->isPlaying());
    // With a wait of 5 s this would be 10 sparkles and, for the 1.7 s above 3.3 s, 4 blings. One
    // more or less is allowed, since the frames do not fall exactly on the half seconds.
    EXPECT_NEAR(tSparkles, std::ceil(tWait / 0.5f), 1.0);
    EXPECT_NEAR(Started("Bling"), std::ceil((tWait - 3.3f) / 0.5f), 1.0);
    EXPECT_EQ(Started("CatLickSatisfied"), 1);
    EXPECT_EQ(catScript->currentState, CatScript::IDLE);
    EXPECT_NEAR(tv::Distance(Position(), tv::Vector3(0.6f, 0.0f, -2.5f)), 0.0f, 1e-4f);
    EXPECT_EQ(ActionsApplied(), 1);
}

TEST_F(StationsTest, TheWaterBowlStartsTheDrinkingSoundAgainNearTheEndOfTheClip) {
    // 1/128 is exact in binary, so adding up steps brings no rounding drift into the moment the
    // sound starts again.
    tv::Time::SetFixedStep(1.0f / 128.0f);
    GameData::currentRoom = Room::Kitchen;
    WaterBowlScript* const tBowl = MakeBowl<WaterBowlScript>("WaterBowl");
    EXPECT_EQ(tBowl->actionNameForVariables, "Drink");
    Click(tBowl);
    ASSERT_TRUE(RunToStep(tBowl, 2));
    ClearSounds();
    // Runs through all of step 3, so both starts of the drinking sound fall into the count.
    ASSERT_TRUE(RunToStep(tBowl, 4));
    EXPECT_EQ(Started("CatDrink"), 2);
    ASSERT_TRUE(FirstStart("CatDrink"));
    EXPECT_FALSE(FirstStart("CatDrink")->loop) << "each drinking sound plays once";
    EXPECT_EQ(FirstStart("CatDrink")->volume, 1.0f);
    ASSERT_TRUE(RunToEnd(tBowl));
    EXPECT_EQ(ActionsApplied(), 1);
}

// Three waits are the clip length plus a correction: -3 s leaves the standing clip early, +3 s
// holds the sitting one past its end. Afterwards the cat walks off to the kitchen's spawn point
// instead of staying at the box.
TEST_F(StationsTest, TheLitterBoxWaitsAndTurnsToTheKitchenCamera) {
    GameData::currentRoom = Room::Kitchen;
    LitterBoxScript* const tBox =
        Make<LitterBoxScript>("LitterBox", tv::Vector3(1.5f, 0.0f, -2.5f),
                              {{"Dummy1", {0.8f, 0.0f, -2.5f}}, {"Dummy2", {1.5f, 0.0f, -2.5f}}});
    EXPECT_EQ(tBox->rotations[4], kKitchenCamera);
    Click(tBox);
    struct Wait {
        int stepAfterStart;
        const char* clip;
        float correction;
    };
    for (const Wait w :
         {Wait{4, "StandIdle1_Animation", -3.0f}, Wait{6, "SitLitterBox_Animation", 3.0f},
          Wait{9, "StandIdle1_Animation", -2.5f}}) {
        SCOPED_TRACE(w.clip);
        ASSERT_TRUE(RunToStep(tBox, w.stepAfterStart));
        // Read on reaching the step; the tolerance is far below a frame, so one countdown would
        // already fail it.
        EXPECT_NEAR(tBox->waitTimer, ClipLength(w.clip) + w.correction, 1e-4f);
    }
    ClearSounds();
    ASSERT_TRUE(RunToEnd(tBox));
    EXPECT_EQ(catScript->currentState, CatScript::WALK);
    EXPECT_EQ(catScript->moveTowardsPoint, CatScript::CatSpawnOf(Room::Kitchen));
    EXPECT_EQ(ActionsApplied(), 1);
}

// The kit is made without child points, and the cat must end exactly where it stood at the click.
TEST_F(StationsTest, TheMedicalKitCelebratesWhereTheCatStands) {
    GameData::currentRoom = Room::Kitchen;
    MediKitScript* const tKit = Make<MediKitScript>("MediKit", tv::Vector3(1.0f, 0.0f, -2.0f));
    const tv::Vector3 tStart = Position();
    // The finishing sparkle is wherever the last one went; the celebration brings it to the cat.
    tv::ParticleSystem* const tSparkle = catScript->tFinishParticles.get();
    ASSERT_NE(tSparkle, nullptr);
    tSparkle->transform()->SetPosition(tv::Vector3(5.0f, 5.0f, 5.0f));
    Click(tKit);
    ASSERT_TRUE(RunToEnd(tKit));
    EXPECT_LT(tv::Distance(tSparkle->transform()->position(), tStart), 1e-4f);
    EXPECT_TRUE(tSparkle->gameObject()->activeSelf());
    EXPECT_GE(Started("Bling"), 1);
    EXPECT_GE(Started("Cat1MeowHungry3"), 1);
    EXPECT_EQ(catScript->currentState, CatScript::IDLE);
    EXPECT_EQ(Position(), tStart);
    EXPECT_EQ(ActionsApplied(), 1);
}

// Step 5 has no fixed length: it holds while energy is below full, and the snoring loops once
// started instead of being started again.
TEST_F(StationsTest, TheBasketSleepsUntilTheEnergyIsFull) {
    CatBasketScript* const tBasket = MakeBasket();
    Click(tBasket);
    ASSERT_TRUE(RunToStep(tBasket, 5));
    Seconds(10.0f);
    EXPECT_EQ(tBasket->currentStep, 5);
    EXPECT_TRUE(catScript->isSleeping);
    EXPECT_TRUE(anim->IsPlaying("SleepIdle1_Animation"));
    EXPECT_GT(GameData::energy, 0.5f);  // sleeping pays energy
    EXPECT_EQ(Started("CatSnoring"), 1);
    ASSERT_TRUE(FirstStart("CatSnoring"));
    EXPECT_TRUE(FirstStart("CatSnoring")->loop) << "the snoring goes on while the cat sleeps";

    // Filled by hand rather than slept up; a single frame must then end the sleep.
    GameData::energy = 1.0f;
    Frame();
    EXPECT_EQ(tBasket->currentStep, 6);
    ASSERT_TRUE(RunToStep(tBasket, 7));
    // The sleeping mark lasts through step 6 and is gone by step 7.
    EXPECT_FALSE(catScript->isSleeping);
    ASSERT_TRUE(RunToEnd(tBasket));
    EXPECT_EQ(catScript->currentState, CatScript::WALK);
    EXPECT_EQ(catScript->moveTowardsPoint, kLivingRoomSpawn);
    EXPECT_EQ(ActionsApplied(), 0);  // the basket changes no needs at its end
}

// Energy is already full when step 5 begins, so the cat goes straight to stretching with no
// sleeping clip and no snoring.
TEST_F(StationsTest, WithFullEnergyTheCatStretchesAtOnce) {
    CatBasketScript* const tBasket = MakeBasket();
    Click(tBasket);
    ASSERT_TRUE(RunToStep(tBasket, 4));
    catScript->perSecTimer = 1e6f;  // no needs tick changes the mirror from here on
    GameData::energy = 1.0f;
    ASSERT_TRUE(RunToStep(tBasket, 5));
    ClearSounds();
    // Enough to pass through step 5 and start the clip of step 6.
    Frames(2);
    EXPECT_EQ(tBasket->currentStep, 6);
    EXPECT_TRUE(anim->IsPlaying("SleepStretching_Animation"));
    EXPECT_FALSE(anim->IsPlaying("SleepIdle1_Animation"));
    ASSERT_TRUE(RunToStep(tBasket, 7));
    // Still marked asleep when the stretching clip ends.
    EXPECT_EQ(Started("CatSleepStretching"), 1);
    EXPECT_EQ(Started("CatSnoring"), 0);
    EXPECT_GE(tBasket->stretchTimer, ClipLength("SleepStretching_Animation"));
}

// The click ends the sleep early, and its point replaces the spawn point as the place the cat
// walks to once the sequence is over.
TEST_F(StationsTest, AFloorClickWakesTheCatWhichThenWalksToTheClick) {
    CatBasketScript* const tBasket = MakeBasket();
    Click(tBasket);
    ASSERT_TRUE(RunToStep(tBasket, 5));
    Seconds(0.2f);  // the sleep clip has just begun: far more than 2 s are left
    const tv::Vector3 tClick{1.0f, 0.0f, -1.2f};
    // Given to the cat directly, as this fixture has no pointer component. The step changes within
    // the call, before a frame runs.
    catScript->ProcessMouseData("Floor", nullptr, tClick);
    EXPECT_EQ(tBasket->currentStep, 6);
    EXPECT_FALSE(catScript->isSleeping);
    ASSERT_TRUE(RunToStep(tBasket, 7));
    // The stretch timer passed 2 s while the sleep clip ran out, so no stretching clip.
    EXPECT_FALSE(anim->IsPlaying("SleepStretching_Animation"));
    ASSERT_TRUE(RunToEnd(tBasket));
    EXPECT_EQ(catScript->currentState, CatScript::WALK);
    EXPECT_EQ(catScript->moveTowardsPoint, tClick);
    ASSERT_TRUE(FramesUntil([&] { return catScript->currentState == CatScript::IDLE; }));
    EXPECT_NEAR(tv::Distance(Position(), tClick), 0.0f, 1e-4f);
}

TEST_F(StationsTest, TheScaredMeowIsOneOfThreeSplitAtOneAndTwoThirds) {
    MediKitScript* const tKit = Make<MediKitScript>("MediKit", tv::Vector3(1.0f, 0.0f, -2.0f));
    // The draw the sound will take is read ahead from a copy of the generator, so every value
    // 0..99 is seen with the meow it gives.
    std::map<int, int> tMeowOf;
    // 5000 tries are far more than 100 equally likely values need to turn up; the limit only stops
    // an endless loop.
    for (int i = 0; i < 5000 && tMeowOf.size() < 100u; ++i) {
        const std::mt19937 tState = tv::Random::Engine();
        const int r = tv::Random::Range(0, 100);
        // Puts the generator back, so PlaySound draws the same value that was just read.
        tv::Random::Engine() = tState;
        ClearSounds();
        tKit->PlaySound("StandMeowScared1_Animation");
        CollectSounds();
        ASSERT_EQ(started.size(), 1u);
        for (int tMeow = 1; tMeow <= 3; ++tMeow) {
            const std::string tName = "Cat1MeowExcited" + std::to_string(tMeow);
            if (const std::optional<StartedSound> tHow = FirstStart(tName)) {
                tMeowOf[r] = tMeow;
                EXPECT_FALSE(tHow->loop) << tName;
                EXPECT_EQ(tHow->volume, 1.0f) << tName;
            }
        }
        ASSERT_EQ(tMeowOf.count(r), 1u) << started.front();
        // Silences this meow, so the next round starts with nothing playing.
        audio->StopAllSFX();
    }
    ASSERT_EQ(tMeowOf.size(), 100u);
    for (const auto& [r, tMeow] : tMeowOf) {
        // 0 to 33 give the first meow, 34 to 66 the second and 67 to 99 the third: 34, 33 and 33
        // values.
        EXPECT_EQ(tMeow, r <= 33 ? 1 : (r <= 66 ? 2 : 3)) << r;
    }
}

}  // namespace
