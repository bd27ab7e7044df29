/*
 * Runs the step sequencer of Interactiveobject on small tables written by the tests, and checks
 * its timing, sounds, finish and return of the cat. A sequence test makes the object, which runs
 * one frame for its Start, then fills the table, clicks the object and lets frames pass. The table
 * has to be filled before the click, because the next frame already works on step 0. The sound
 * tests skip the sequence and call PlaySound directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "cat/ObjectFixture.h"
#include "platform/core/Reflection.h"

using namespace tabbyvale;

// An object whose table the test writes.
class TableObject : public Interactiveobject {
    TV_CLASS(TableObject, Interactiveobject)
public:
    // Builds no table, so the steps come from the test alone. "Eat" is one of the actions the
    // fixture gives one play, which lets ActionsApplied count how often the finish applied it.
    void Start() override { actionNameForVariables = "Eat"; }
    void Table(int anAmount) { CreateSteps(anAmount); }
    void Step(int aStep, const tv::Vector3& aPosition, const tv::Vector3& aRotation,
              const std::string& aClip, float aValue) {
        SetStep(aStep, aPosition, aRotation, aClip, aValue);
    }
    // Counts calls, so a test can compare them with the number of frames run.
    void SpecificObjectChanges() override { ++hookCalls; }
    int hookCalls = 0;
};
TV_REGISTER_CLASS(TableObject) {}

namespace {

// A zero vector stands for no position or no rotation: a step with just a clip starts it where the
// cat stands.
const tv::Vector3 kNone{0.0f};

class SequencerTest : public ObjectFixture {
protected:
    // The name is more than a label: "Toy" gets a celebration at the finish, "FoodBowl" does not,
    // and "CatBasket" changes the landing sound.
    TableObject* MakeTable(const std::string& aName = "Toy") {
        return Make<TableObject>(aName, tv::Vector3(0.8f, 0.0f, -2.2f));
    }
};

TEST_F(SequencerTest, ATableValueSetsTheFadeAndCorrectsTheClipsWait) {
    struct Case {
        float value;
        float fade;  // the clip's weight after one frame is frame / fade
    };
    // A value of 0.5 is used as the fade itself, while 3 and -3 both give a fade of 0.1. The wait
    // takes the value with its sign, so -3 ends the step three seconds before the clip does.
    for (const Case c : {Case{-3.0f, 0.1f}, Case{3.0f, 0.1f}, Case{0.5f, 0.5f}, Case{0.0f, 0.0f}}) {
        SCOPED_TRACE(c.value);
        // Clears the clip left by the case before, so the weight measured below grows from zero.
        anim->Stop();
        TableObject* const tObject = MakeTable();
        tObject->Table(1);
        tObject->Step(0, kNone, kNone, "StandIdle1_Animation", c.value);
        Click(tObject);
        Frame();
        EXPECT_EQ(tObject->currentStep, 1);
        EXPECT_NEAR(tObject->waitTimer, ClipLength("StandIdle1_Animation") + c.value, 1e-4f);
        const float tWeight = anim->GetState("StandIdle1_Animation")->weight;
        // With a fade of 0.5 one frame gives a weight of FRAME / 0.5. A fade of 0 means full
        // weight at once and must not reach the division.
        EXPECT_NEAR(tWeight, c.fade == 0.0f ? 1.0f : FRAME / c.fade, 1e-4f);
        catScript->ResetCatToIdle();
        tv::Object::DestroyImmediate(tObject->gameObject());
    }
}

TEST_F(SequencerTest, AStepWithNothingToDoLogsAndLeavesTheCatAlone) {
    GameData::enableLogging = true;
    TableObject* const tObject = MakeTable();
    // Two steps are created but just step 0 is filled in, which leaves step 1 without position,
    // rotation or clip.
    tObject->Table(2);
    tObject->Step(0, tv::Vector3(0.5f, 0.0f, -2.0f), kNone, "", 0.0f);
    Click(tObject);
    ASSERT_TRUE(RunToStep(tObject, 1));
    const tv::Vector3 tArrived = Position();
    // Capturing starts after the arrival, so the message must come from the frames spent on step
    // 1.
    const tv::LogCapture tLog;
    Seconds(0.5f);
    GameData::enableLogging = false;
    EXPECT_TRUE(tLog.Contains("Step 1 missing a position, rotation or animation"));
    EXPECT_EQ(tObject->currentStep, 1);
    EXPECT_EQ(tObject->currentState, Interactiveobject::MOVE);
    EXPECT_NEAR(tv::Distance(Position(), tArrived), 0.0f, 1e-5f);
    // The sequence stays on the empty step and never reaches the finish, where the action is
    // applied.
    EXPECT_EQ(ActionsApplied(), 0);
}

TEST_F(SequencerTest, AWalkWithAClipPlaysThatClipInsteadOfTheWalk) {
    TableObject* const tObject = MakeTable();
    tObject->Table(1);
    tObject->Step(0, tv::Vector3(0.8f, 0.0f, -1.0f), kNone, "WalkCurious1_Animation", 0.1f);
    Click(tObject);
    Seconds(0.5f);
    EXPECT_EQ(tObject->currentStep, 0);
    EXPECT_TRUE(anim->IsPlaying("WalkCurious1_Animation"));
    EXPECT_NEAR(anim->GetState("WalkCurious1_Animation")->weight, 1.0f, 1e-3f);
    // At 0.75 units a second the cat covers 0.375 in half a second. The two bounds, 0.3 and 0.385,
    // show that it moves at walking speed although another clip plays.
    EXPECT_LT(tv::Distance(Position(), kLivingRoomSpawn), 0.75f * 0.5f + 0.01f);
    EXPECT_GT(tv::Distance(Position(), kLivingRoomSpawn), 0.3f);
}

TEST_F(SequencerTest, TheHookRunsOnlyWhileTheObjectIsInUse) {
    TableObject* const tObject = MakeTable();
    tObject->Table(1);
    tObject->Step(0, kNone, kNone, "StandIdle1_Animation", -3.0f);
    Frames(10);
    EXPECT_EQ(tObject->hookCalls, 0);
    Click(tObject);
    Frames(10);
    // One call a frame from the first frame after the click; the ten idle frames before it added
    // none.
    EXPECT_EQ(tObject->hookCalls, 10);
}

TEST_F(SequencerTest, AToysFinishCelebratesForThreeSecondsThenWalksBack) {
    TableObject* const tObject = MakeTable("Toy");
    tObject->Table(1);
    tObject->Step(0, kNone, kNone, "StandIdle1_Animation", -3.0f);
    Click(tObject);
    // With one table step, step 1 is the finish: it applies the action, starts the celebration and
    // moves on to 2.
    ASSERT_TRUE(FramesUntil([&] { return tObject->currentStep == 2; }));
    EXPECT_TRUE(anim->IsPlaying("Happy1_Animation"));
    EXPECT_EQ(Started("Cat1MeowHungry3"), 1);
    EXPECT_GE(Started("Bling"), 1);
    EXPECT_EQ(ActionsApplied(), 1);

    // The object still holds the cat at 2.9 seconds and must let go within the next 0.5, which
    // brackets the three seconds.
    Seconds(2.9f);
    EXPECT_TRUE(tObject->currentActiveState);
    ASSERT_TRUE(RunToEnd(tObject, 0.5f));
    EXPECT_EQ(catScript->currentState, CatScript::WALK);
    EXPECT_EQ(catScript->moveTowardsPoint, kLivingRoomSpawn);
    EXPECT_FALSE(catScript->NoActionAllowed);
    EXPECT_EQ(catScript->currentInteractiveobject.get(), nullptr);
    // Runs on after the cat is handed back to show that the action is not applied a second time.
    Seconds(2.0f);
    EXPECT_EQ(ActionsApplied(), 1);
}

TEST_F(SequencerTest, ABowlsFinishHandsTheCatBackAtOnceWhereItStands) {
    TableObject* const tObject = MakeTable("FoodBowl");
    tObject->Table(1);
    tObject->Step(0, kNone, kNone, "StandIdle1_Animation", -3.0f);
    Click(tObject);
    ASSERT_TRUE(RunToStep(tObject, 2));
    EXPECT_FALSE(anim->IsPlaying("Happy1_Animation"));
    EXPECT_EQ(Started("Cat1MeowHungry3"), 0);
    // Without a celebration there is nothing to wait for, so one frame after the finish the cat is
    // free, idle rather than walking back.
    Frame();
    EXPECT_FALSE(tObject->currentActiveState);
    EXPECT_EQ(catScript->currentState, CatScript::IDLE);
    EXPECT_EQ(ActionsApplied(), 1);
}

TEST_F(SequencerTest, TheReturnPointFollowsTheRoomWhileIdle) {
    TableObject* const tObject = MakeTable();
    EXPECT_EQ(tObject->returnPosition, kLivingRoomSpawn);
    GameData::currentRoom = Room::Kitchen;
    Frame();
    EXPECT_EQ(tObject->returnPosition, CatScript::CatSpawnOf(Room::Kitchen));
}

TEST_F(SequencerTest, SoundsFollowTheClipThatStarts) {
    struct Case {
        const char* clip;
        const char* sound;
        bool oncePerStep;
    };
    const Case kCases[] = {
        {"Eat_Animation", "CatEatWetFood", true},
        {"Drink_Animation", "CatDrink", true},
        {"SleepIdle1_Animation", "CatSnoring", true},
        {"SitLitterBox_Animation", "CatLitterBox", true},
        {"StandLitterBoxFinish_Animation", "CatLitterBoxSweep", true},
        {"AttackLowPaw1_Animation", "CatAttackLowPaw1", true},
        {"AttackLowPaw2_Animation", "CatAttackLowPaw2", true},
        {"StandShakeItem1_Animation", "CatGrowlSoft1", false},
        {"StandFrontLowSniff1_Animation", "Cat1Sniffing", false},
        {"BiteScared1_Animation", "RubberDuck1", false},
    };
    TableObject* const tObject = MakeTable();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.clip);
        ClearSounds();
        // Clears the mark that keeps a sound from repeating within a step, so each case begins
        // like a new step. The second PlaySound call then tells guarded sounds from unguarded
        // ones.
        tObject->SFXisPlaying = false;
        tObject->PlaySound(c.clip);
        tObject->PlaySound(c.clip);
        CollectSounds();
        EXPECT_EQ(Started(c.sound), c.oncePerStep ? 1 : 2);
    }

    // The excited meow picks one of three.
    ClearSounds();
    // Sixty picks make a missing meow very unlikely: with even odds, one given meow stays out with
    // a chance of (2/3)^60, about 3 in 100 billion.
    for (int i = 0; i < 60; ++i) tObject->PlaySound("StandMeowScared1_Animation");
    CollectSounds();
    for (const char* tMeow : {"Cat1MeowExcited1", "Cat1MeowExcited2", "Cat1MeowExcited3"}) {
        EXPECT_GE(Started(tMeow), 1) << tMeow;
    }
    ClearSounds();
    tObject->PlaySound("Walk1_Animation");
    CollectSounds();
    EXPECT_TRUE(started.empty());
}

TEST_F(SequencerTest, AJumpSoundsAtTakeOffAndOnLanding) {
    for (const char* tName : {"Toy", "CatBasket"}) {
        SCOPED_TRACE(tName);
        TableObject* const tObject = MakeTable(tName);
        anim->Stop();
        anim->CrossFade("Jump1_Animation", 0.0f);
        tv::AnimationState* const tState = anim->GetState("Jump1_Animation");
        ClearSounds();
        // The playing time is set by hand and no frame runs in between, so the four calls see
        // exactly these times. Take-off and landing must each sound once, although several calls
        // fall after each moment.
        for (const float tTime : {0.0f, 0.3f, 0.55f, 0.6f}) {
            tState->time = tTime;
            tObject->PlaySound("Jump1_Animation");
        }
        CollectSounds();
        EXPECT_EQ(Started("CatJump"), 1);
        const bool tBasket = std::string(tName) == "CatBasket";
        EXPECT_EQ(Started("CatBasketSqueak"), tBasket ? 1 : 0);
        EXPECT_EQ(Started("CatLand"), tBasket ? 0 : 1);
        tv::Object::DestroyImmediate(tObject->gameObject());
    }
}

}  // namespace
