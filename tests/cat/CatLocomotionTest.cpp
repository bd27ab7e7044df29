/*
 * Checks how the cat walks, runs, turns and idles, by driving the script from the shared fixture
 * and reading back its position, rotation, timers, clips and sounds. Some tests let whole frames
 * carry the motion; others park the cat in a state that does not move it and call MoveTowards or
 * RotateTowards directly, so that one call is one step. The objects and doors are held still by
 * the fixture, so a change in their step shows that the cat reported an arrival or a finished
 * turn. Signals to the camera, the treat and the dressing room are read from the fixture's
 * counters.
 */
#include <functional>

#include "cat/CatBehaviourFixture.h"

using namespace tabbyvale;

namespace {

class CatLocomotionTest : public CatBehaviourFixture {
protected:
    // Nothing in the COOKIE state moves the cat by itself, so a test can drive it.
    void Hold() { catScript->currentState = CatScript::COOKIE; }

    // The rotation that faces the (flattened) point.
    tv::Quaternion Facing(tv::Vector3 aPoint) const {
        // Only the point is flattened, so the result is level only while the cat itself stands at
        // height 0, as it does at the spawn. The direction runs from the point to the cat, because
        // the cat's face is on the side opposite to the axis that LookRotation aims.
        aPoint.y = 0.0f;
        return tv::LookRotation(Position() - aPoint, tv::kVectorUp);
    }
    // Turns the cat in one go, so that the next RotateTowards to the same point finds the turn
    // already finished and reports it without a frame passing.
    void Face(const tv::Vector3& aPoint) { cat->transform()->SetRotation(Facing(aPoint)); }
};

TEST_F(CatLocomotionTest, WalksToTheClickedPointWithFootstepsAndSettles) {
    const tv::Vector3 tTarget(1.0f, 0.0f, -2.6f);
    // The path is about 1.28 long (1 across and 0.8 in depth), and the walk should take that
    // length divided by the speed.
    const float tSeconds = tv::Distance(kLivingRoomSpawn, tTarget) / catScript->walkSpeed;
    catScript->ProcessMouseData("Floor", nullptr, tTarget);
    Frames(20);
    EXPECT_TRUE(anim->IsPlaying("Walk1_Animation"));
    EXPECT_EQ(anim->GetState("Walk1_Animation")->wrapMode, tv::WrapMode::Loop);
    ASSERT_FALSE(upward->cameraTargets.empty());
    EXPECT_NEAR(upward->cameraTargets.back().y, Position().y + 0.25f, 1e-5f)
        << "the camera follows the cat";

    int tFrames = 20;
    // The frame limit, about 15.6 s of game time, makes a cat that never arrives fail the checks
    // below instead of hanging the test.
    while (catScript->currentState == CatScript::WALK && tFrames < 1000) {
        Frame();
        ++tFrames;
    }
    EXPECT_EQ(catScript->currentState, CatScript::IDLE);
    EXPECT_EQ(Position(), tTarget) << "snapped onto the point";
    // The count starts at 20 for the frames already run above. The margin of 2.5 frames covers the
    // start of the walk and the final snap.
    EXPECT_NEAR(tFrames * FRAME, tSeconds, 2.5f * FRAME);
    // The first footstep after 0.4 s, then one every 0.2 s, alternating.
    EXPECT_EQ(Started("CatFootStep2"), 4);
    // Seven steps at 0.4, 0.6 and so on up to 1.6 s, alternating from the second sound, give four
    // of one and three of the other.
    EXPECT_EQ(Started("CatFootStep3"), 3);
    EXPECT_EQ(Started("CatFootStep1"), 0);
}

TEST_F(CatLocomotionTest, RunsWhenFasterThanTwiceTheWalkingSpeed) {
    struct Case {
        float speed;
        const char* clip;
    };
    // 1.5 and 1.51 sit on either side of the limit: exactly twice the walking speed still walks,
    // and only more than that runs.
    for (const Case& tCase : {Case{2.2f, "Run1_Animation"}, Case{1.5f, "Walk1_Animation"},
                              Case{1.51f, "Run1_Animation"}, Case{0.75f, "Walk1_Animation"}}) {
        Hold();
        // Without the stop, a clip left from the previous case could still be playing and satisfy
        // the check.
        anim->Stop();
        catScript->movementSpeed = tCase.speed;
        Frame();
        // The point is more than 2 away and a step at 2.2 covers about 0.03, so the four cases
        // together never bring the cat near arrival.
        catScript->MoveTowards(tv::Vector3(2.0f, 0.0f, -3.0f));
        EXPECT_TRUE(anim->IsPlaying(tCase.clip)) << tCase.speed;
    }
}

// Arrival goes to the first of: the object in use, the door, the petting, else the cat idles.
TEST_F(CatLocomotionTest, ArrivingWithinTwoCentimetresSnapsAndReports) {
    tv::GameObject* const tObject = MakeObject("LitterBox", tv::Vector3(2.0f, 0.0f, -2.0f));
    tv::GameObject* const tDoor = tv::GameObject::Create("LivingToKitchen");
    AddDoor(tDoor);
    auto& tObjectState = *tObject->GetComponent<TestInteractiveobject>();
    auto& tDoorState = *tDoor->GetComponent<Door>();
    // 0.015 is inside the 0.02 arrival distance, so a single call must both snap the cat and
    // report.
    const tv::Vector3 tTarget = Position() + tv::Vector3(0.015f, 0.0f, 0.0f);
    const std::function<void()> tCheckIdle = [&] {
        EXPECT_EQ(catScript->currentState, CatScript::IDLE);
    };
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> check;
    };
    const Case tCases[] = {
        {"object",
         [&] {
             catScript->currentInteractiveobject = tObject->GetComponent<TestInteractiveobject>();
             tObjectState.currentStep = 2;
         },
         [&] { EXPECT_EQ(tObjectState.currentStep, 3); }},
        {"door", [&] { catScript->currentDoorObject = tDoor; },
         [&] {
             EXPECT_EQ(tDoorState.currentStep, 1);
             EXPECT_EQ(Started("DoorOpenClose"), 1);
         }},
        {"petting",
         [&] {
             catScript->currentState = CatScript::PET_CAT;
             actions->petTimer = 0.0f;
         },
         [&] { EXPECT_EQ(actions->petTimer, 1.0f); }},
        {"walk", [] {}, tCheckIdle},
    };
    for (const Case& tCase : tCases) {
        Hold();
        // The object is asked before the door and the door before the petting, so a leftover from
        // an earlier case would take the arrival meant for a later one.
        catScript->currentInteractiveobject = nullptr;
        catScript->currentDoorObject = nullptr;
        cat->transform()->SetPosition(kLivingRoomSpawn);
        tCase.arrange();
        // Sounds from earlier cases are marked as seen here. No frame runs in this loop, so
        // CollectSounds has to be called by hand after the move to notice the door's sound.
        ClearSounds();
        catScript->MoveTowards(tTarget);
        CollectSounds();
        EXPECT_EQ(Position(), tTarget) << tCase.what;
        tCase.check();
    }
}

TEST_F(CatLocomotionTest, ARunningCatArrivesAtLowFrameRates) {
    // A step of 0.11 is much longer than the 0.02 arrival distance, so a cat that only tested its
    // distance after each step could jump past the spot again and again.
    tv::Time::SetFixedStep(1.0f / 20.0f);  // 0.11 per step at run speed
    cat->transform()->SetPosition(tv::Vector3(0.0f, 0.0f, -3.0f));
    catScript->ProcessMouseData("Cat", cat, Position());
    ASSERT_EQ(catScript->movementSpeed, catScript->runSpeed);
    // petTimer leaves 0 when the cat arrives to be petted. The limit is turned into frames with
    // the fixture's 1/64 s, so 3 s here means 192 frames, which at 1/20 s each are 9.6 s of game
    // time.
    ASSERT_TRUE(FramesUntil([&] { return actions->petTimer > 0.0f; }, 3.0f));
    EXPECT_EQ(Position(), CatScript::PETTING_SPOT);
    EXPECT_NEAR(upward->cameraTargets.back().y, 0.5f, 1e-5f) << "petting lifts the view";
}

TEST_F(CatLocomotionTest, ATurnTakesHalfASecondThenSnaps) {
    // In COOKIE a finished turn is reported as facing the treat, which is the signal the loop
    // below waits for.
    Hold();
    const tv::Vector3 tTarget = Position() + tv::Vector3(5.0f, 0.0f, 0.0f);
    const tv::Quaternion tWanted = Facing(tTarget);
    actions->rotationTimer = 0.0f;  // the set-up frame began a turn towards the camera
    int tCalls = 0;
    while (upward->treatFacings == 0 && tCalls < 100) {
        // The frame moves the clock on; the turn itself comes only from the explicit call after
        // it.
        Frame();
        catScript->RotateTowards(tTarget);
        ++tCalls;
        // The call that finishes the turn also sets the timer back to 0, so the running value is
        // compared only before that.
        if (upward->treatFacings == 0) {
            // The timer grows at half speed, 1/128 per call, and so reaches 0.25 on call 32. These
            // fractions are exact in binary, which is why plain equality works.
            EXPECT_EQ(actions->rotationTimer, tCalls * FRAME * 0.5f);
        }
    }
    EXPECT_EQ(tCalls, 32) << "0.5 s of game time";
    EXPECT_EQ(upward->treatFacings, 1) << "the treat starts";
    EXPECT_EQ(actions->rotationTimer, 0.0f);
    EXPECT_LT(tv::Angle(cat->transform()->rotation(), tWanted), 0.01f);

    // Facing the point already, the turn is done at once.
    upward->treatFacings = 0;
    // No frame has passed since the turn ended, so this one call has to report by itself.
    catScript->RotateTowards(tTarget);
    EXPECT_EQ(upward->treatFacings, 1);
}

// A completed turn goes to the first of: the object turning, the treat, the door, the petting.
TEST_F(CatLocomotionTest, ACompletedTurnReportsToWhoeverWaits) {
    constexpr int kMove = Interactiveobject::MOVE;
    constexpr int kRotation = Interactiveobject::ROTATION;
    tv::GameObject* const tDoor = tv::GameObject::Create("LivingToKitchen");
    AddDoor(tDoor);
    struct Case {
        const char* object;
        int objectState;
        int step;
        int stepAfter;
        CatScript::State state;
        // -1 means that the case has no door.
        int doorStep;
    };
    // The bowl moves on from step 2, while the toys stay at 2, 3, 4 and 7 and the ball goes on
    // only from 5 to 6. An object in MOVE is not waiting for a turn, so the report passes to the
    // treat. A door at step 1 takes the report and is released; at step 0 it ignores it.
    const Case tCases[] = {
        {"FoodBowl", kRotation, 2, 3, CatScript::USE_INTERACTIVEOBJECT, -1},
        {"ToyMouse", kRotation, 2, 2, CatScript::USE_INTERACTIVEOBJECT, -1},
        {"ToyWoolenBall", kRotation, 3, 3, CatScript::USE_INTERACTIVEOBJECT, -1},
        {"ToyWoolenBall", kRotation, 4, 4, CatScript::USE_INTERACTIVEOBJECT, -1},
        {"ToyWoolenBall", kRotation, 5, 6, CatScript::USE_INTERACTIVEOBJECT, -1},
        {"ToyWoolenBall", kRotation, 7, 7, CatScript::USE_INTERACTIVEOBJECT, -1},
        {"FoodBowl", kMove, 2, 2, CatScript::COOKIE, -1},
        {nullptr, 0, 0, 0, CatScript::DOOR, 1},
        {nullptr, 0, 0, 0, CatScript::DOOR, 0},
    };
    const tv::Vector3 tTarget(0.0f, 0.0f, -4.0f);
    for (const Case& tCase : tCases) {
        catScript->currentState = tCase.state;
        catScript->currentInteractiveobject = nullptr;
        catScript->currentDoorObject = nullptr;
        upward->treatFacings = 0;
        TestInteractiveobject* tObject = nullptr;
        if (tCase.object) {
            tObject = MakeObject(tCase.object, tv::Vector3(1.0f, 0.0f, -2.0f))
                          ->GetComponent<TestInteractiveobject>();
            tObject->currentState = static_cast<Interactiveobject::State>(tCase.objectState);
            tObject->currentStep = tCase.step;
            catScript->currentInteractiveobject = tObject;
        }
        if (tCase.doorStep >= 0) {
            tDoor->GetComponent<Door>()->currentStep = tCase.doorStep;
            catScript->currentDoorObject = tDoor;
        }
        // The cat already faces the target, so each case is one finished turn and its effects come
        // from that single call.
        Face(tTarget);
        catScript->RotateTowards(tTarget);

        // The label joins the two steps, so the first case reads "FoodBowl 2-1".
        const std::string tWhat = std::string(tCase.object ? tCase.object : "door") + " " +
                                  std::to_string(tCase.step) + std::to_string(tCase.doorStep);
        if (tObject) {
            EXPECT_EQ(tObject->currentStep, tCase.stepAfter) << tWhat;
        }
        EXPECT_EQ(upward->treatFacings, tCase.state == CatScript::COOKIE ? 1 : 0) << tWhat;
        if (tCase.doorStep == 1) {
            EXPECT_EQ(tDoor->GetComponent<Door>()->currentStep, 2);
            EXPECT_EQ(catScript->currentDoorObject.get(), nullptr) << "the door is done";
            EXPECT_EQ(catScript->currentState, CatScript::IDLE);
        } else if (tCase.doorStep == 0) {
            EXPECT_EQ(tDoor->GetComponent<Door>()->currentStep, 0);
            EXPECT_EQ(catScript->currentDoorObject.get(), tDoor);
            EXPECT_EQ(catScript->currentState, CatScript::DOOR);
        }
    }

    catScript->currentDoorObject = nullptr;
    catScript->currentState = CatScript::PET_CAT;
    // petTimer also marks the phase: arrival sets it to 1, and a finished turn takes exactly 1 on
    // to 2. Before arrival (0) and later in the petting (2.5) the turn must leave it alone.
    for (const float tPhase : {0.0f, 1.0f, 2.5f}) {
        actions->petTimer = tPhase;
        catScript->RotateTowards(tTarget);
        EXPECT_EQ(actions->petTimer, tPhase == 1.0f ? 2.0f : tPhase);
    }

    catScript->currentState = CatScript::COOKIE;
    GameData::currentRoom = Room::DressingRoom;
    catScript->RotateTowards(tTarget);
    // The counter is never reset in this test, so a total of 1 also shows that the earlier turns,
    // made in the living room, did not send this signal.
    EXPECT_EQ(upward->turnEnds, 1) << "the dressing room hears of the finished turn";
}

TEST_F(CatLocomotionTest, TurnsAreFlatExceptTheJumpIntoTheBasket) {
    // The point is 0.6 up and 1 away, an angle of about 31 degrees, well above the 10 asked for
    // below.
    const tv::Vector3 tHigh = Position() + tv::Vector3(0.0f, 0.6f, -1.0f);
    tv::GameObject* const tBasket = MakeObject("CatBasket", tv::Vector3(-1.0f, 0.0f, -2.0f));
    auto* const tState = tBasket->GetComponent<TestInteractiveobject>();
    tState->currentState = Interactiveobject::ROTATION;
    for (const int tStep : {1, 2}) {
        tState->currentStep = tStep;
        catScript->currentInteractiveobject = tState;
        catScript->currentState = CatScript::USE_INTERACTIVEOBJECT;
        // From this rotation the cat already faces the point when height is ignored, so any tilt
        // found afterwards comes from the pitch alone.
        cat->transform()->SetRotation(tv::kQuaternionIdentity);
        // The object's own update is held, so its step changes only when the cat reports the
        // finished turn.
        while (tState->currentStep == tStep) {
            Frame();
            catScript->RotateTowards(tHigh);
        }
        const float tPitch = cat->transform()->eulerAngles().x;
        if (tStep == 2) {
            // Euler angles may give an upward tilt as 329 instead of -31, so the smaller of the
            // angle and its complement to 360 is compared.
            EXPECT_GT(std::min(tPitch, 360.0f - tPitch), 10.0f) << "the cat looks up to jump";
        } else {
            EXPECT_NEAR(std::min(tPitch, 360.0f - tPitch), 0.0f, 1e-3f);
        }
    }
}

// With lookAtCurrentFocus the cat faces what it deals with; with neither, the given point.
TEST_F(CatLocomotionTest, TheFocusReplacesTheTurnTarget) {
    tv::GameObject* const tToy = MakeObject("ToySneaker", tv::Vector3(3.0f, 0.0f, -1.8f));
    tv::GameObject* const tDoor = tv::GameObject::Create("LivingToDressing");
    AddDoor(tDoor);
    tDoor->transform()->SetPosition(tv::Vector3(-3.0f, 0.0f, -1.8f));
    const tv::Vector3 tGiven(0.0f, 0.0f, -5.0f);
    struct Case {
        const char* what;
        Interactiveobject* object;
        tv::GameObject* door;
        tv::Vector3 faced;
    };
    // The first case sets both an object and a door, which shows that the object wins. The given
    // point lies in another direction than either, so facing the wrong one fails.
    const Case tCases[] = {
        {"object", tToy->GetComponent<TestInteractiveobject>(), tDoor,
         tToy->transform()->position()},
        {"door", nullptr, tDoor, tDoor->transform()->position()},
        {"neither", nullptr, nullptr, tGiven},
    };
    for (const Case& tCase : tCases) {
        Hold();
        catScript->lookAtCurrentFocus = true;
        catScript->currentInteractiveobject = tCase.object;
        catScript->currentDoorObject = tCase.door;
        // A turn takes 32 frames, so 40 leave room for it to finish.
        for (int i = 0; i < 40; ++i) {
            Frame();
            catScript->RotateTowards(tGiven);
        }
        EXPECT_LT(tv::Angle(cat->transform()->rotation(), Facing(tCase.faced)), 0.01f)
            << tCase.what;
    }
}

TEST_F(CatLocomotionTest, TheSeatedIdleClipsCycleWithTheirSounds) {
    // The run lasts 26 s, and in the living room the cat would walk off after 11.
    GameData::currentRoom = Room::Kitchen;  // no wandering off here
    std::vector<int> tClips = {actions->currentIdleAnimation};
    std::vector<int> tChangedAt;
    for (int tFrame = 1; tFrame <= static_cast<int>(26.0f / FRAME); ++tFrame) {
        Frame();
        if (actions->currentIdleAnimation != tClips.back()) {
            tClips.push_back(actions->currentIdleAnimation);
            tChangedAt.push_back(tFrame);
        }
        const std::string tClip =
            "SitIdle" + std::to_string(actions->currentIdleAnimation) + "_Animation";
        ASSERT_TRUE(anim->IsPlaying(tClip)) << tFrame;
    }
    // Changes come every 321 frames, so five fit into the 1664 frames and the sixth, near frame
    // 1926, does not.
    EXPECT_EQ(tClips, (std::vector<int>{1, 2, 3, 4, 5, 1}));
    for (std::size_t i = 1; i < tChangedAt.size(); ++i) {
        // 320 frames are exactly 5 s, and the timer has to go over that, which takes one more.
        EXPECT_EQ(tChangedAt[i] - tChangedAt[i - 1], 321) << "just over 5 s each";
    }
    EXPECT_EQ(catScript->currentState, CatScript::IDLE);
    // Only clips 1, 4 and 5 have a sound, once at their start.
    EXPECT_EQ(Started("CatSitIdle4"), 1);
    EXPECT_EQ(Started("CatSitIdle5"), 1);
    // This is the clip's return at the end; its first showing began in the set-up, whose sounds
    // were cleared.
    EXPECT_EQ(Started("CatSitIdle1"), 1);
    EXPECT_EQ(started.size(), 3u);
}

TEST_F(CatLocomotionTest, TheHappyClipHoldsTheIdleClipsUntilItsLastSecondAndAHalf) {
    anim->CrossFade("Happy1_Animation", 0.0f);
    const float tTimer = actions->currentIdleTimer;
    // The idle timer must stand still after 1 s and be running again by 2 s, so the end of the
    // hold, 1.5 s before the clip's end, has to fall between them.
    Seconds(1.0f);
    EXPECT_EQ(actions->currentIdleTimer, tTimer);
    Seconds(1.0f);
    EXPECT_GT(actions->currentIdleTimer, tTimer);
}

TEST_F(CatLocomotionTest, TheCatWandersOffAfterElevenSecondsWithoutAClick) {
    // Gives the start of the walk a sound to stop, which the last check looks for.
    audio->PlaySFX("Characters/CatPurr", 0.5f, -1);
    // One frame has passed in the set-up: 11 s exactly is not yet over 11 s.
    Frames(static_cast<int>(11.0f / FRAME) - 1);
    // 703 frames here and one in the set-up make 704, exactly 11 s; the next frame goes over it.
    ASSERT_EQ(catScript->currentState, CatScript::IDLE);
    Frame();
    EXPECT_EQ(catScript->currentState, CatScript::WALK);
    const tv::Vector3 tPoint = catScript->moveTowardsPoint;
    EXPECT_EQ(tPoint.y, 0.0f);
    // The point is random, so only its bounds on the floor are checked, not its value.
    EXPECT_GE(tPoint.x, -1.5f);
    EXPECT_LE(tPoint.x, 1.5f);
    EXPECT_GE(tPoint.z, -2.5f);
    EXPECT_LE(tPoint.z, -1.0f);
    EXPECT_EQ(actions->playerInactiveTimer, 0.0f);
    // Clips 2 and 3 came at 5 s and 10 s; the walk moves on to the next.
    EXPECT_EQ(actions->currentIdleAnimation, 4);
    EXPECT_EQ(actions->currentIdleTimer, 0.0f);
    EXPECT_FALSE(Playing("CatPurr")) << "every sound stops";
}

TEST_F(CatLocomotionTest, TheCatStaysWhereAClickOrTheKitchenKeepsIt) {
    Seconds(10.0f);
    catScript->ProcessMouseData("", nullptr, tv::Vector3(0.0f));
    // 20 s have passed in total, but only 10 since the click, which is short of the 11 s wait.
    Seconds(10.0f);
    EXPECT_EQ(catScript->currentState, CatScript::IDLE) << "the click restarted the wait";
    GameData::currentRoom = Room::Kitchen;
    // Now 22 s have passed since the click, so only the room can be what keeps the cat seated.
    Seconds(12.0f);
    EXPECT_EQ(catScript->currentState, CatScript::IDLE);
}

}  // namespace
