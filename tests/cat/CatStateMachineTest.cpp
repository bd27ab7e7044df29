/*
 * Checks how the cat's state machine reacts to clicks, triggers, resets and room changes. The
 * tests hand messages straight to ProcessMouseData or call entry points such as OnTriggerEnter and
 * RotateEyes themselves, then read back the state, the lock, timers, sounds and positions. Many
 * checks follow the call at once, before a frame runs, so that they see what the call itself did;
 * CollectSounds then has to come before the sounds are counted. Others run frames first, because
 * clips, the cat's collider and the particles change there. Tables of cases share one cat, so
 * their loops put it into a known state each round.
 */
#include <optional>

#include "cat/CatBehaviourFixture.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

using namespace tabbyvale;

namespace {

using State = CatScript::State;

class CatStateMachineTest : public CatBehaviourFixture {};

TEST_F(CatStateMachineTest, NothingRunsWhileTheGameIsNotStarted) {
    GameScript::SetStarted(false);
    // A walk with a target is already under way, so standing still can only come from the stopped
    // game and not from having nothing to do.
    catScript->moveTowardsPoint = tv::Vector3(1.0f, 0.0f, -2.0f);
    catScript->currentState = CatScript::WALK;
    const float tTimer = catScript->perSecTimer;
    Seconds(2.0f);
    EXPECT_EQ(Position(), kLivingRoomSpawn);
    EXPECT_EQ(catScript->perSecTimer, tTimer) << "no needs tick either";
    EXPECT_EQ(catScript->currentState, CatScript::WALK);
}

TEST_F(CatStateMachineTest, TheTemplateMakesTheCatFindableAndComplete) {
    EXPECT_EQ(cat->name(), "Cat_Prefab");
    EXPECT_EQ(tv::GameObject::Find("Cat_Prefab"), cat);
    EXPECT_EQ(Scripts::catScript.get(), catScript);
    EXPECT_EQ(catScript->catActions.get(), actions);
    EXPECT_NE(catScript->catVars.get(), nullptr);
    EXPECT_EQ(catScript->mainCamera.get(), camera);
    EXPECT_NE(catScript->headTransform.get(), nullptr);
    EXPECT_NE(catScript->eyeL.get(), nullptr);
    EXPECT_NE(catScript->eyeRLookAt.get(), nullptr);
    for (const auto& tMaterial : catScript->CatMaterial) EXPECT_NE(tMaterial.get(), nullptr);
    EXPECT_EQ(catScript->currentState, CatScript::IDLE);
    EXPECT_EQ(catScript->skin, 1);
}

// What each click message does when no action is running.
struct ClickCase {
    const char* message;
    State state;
    // The lock expected after the click. A walk leaves it open, so another click can redirect the
    // cat; petting, objects and doors close it.
    bool noActionAllowed;
    // Each of these must start exactly once, and the size check rejects further ones, so an empty
    // list means a silent click.
    std::vector<const char*> sounds;
};

class CatClickTest : public CatBehaviourFixture, public testing::WithParamInterface<ClickCase> {};

TEST_P(CatClickTest, StartsTheActionOfTheMessage) {
    const ClickCase& tCase = GetParam();
    tv::GameObject* const tHit = MakeObject("ToySneaker", tv::Vector3(1.0f, 0.0f, -2.0f));
    // One object carries both the interactive component and the door, so each case can show that
    // its message activated the right one and left the other alone.
    AddDoor(tHit);
    const tv::Vector3 tClick(-1.0f, 0.0f, -2.5f);
    // Any value but zero will do: it makes the restart visible even for messages that start no
    // action.
    actions->playerInactiveTimer = 7.0f;

    catScript->ProcessMouseData(tCase.message, tHit, tClick);
    CollectSounds();

    EXPECT_EQ(catScript->currentState, tCase.state);
    EXPECT_EQ(catScript->NoActionAllowed, tCase.noActionAllowed);
    EXPECT_EQ(actions->playerInactiveTimer, 0.0f) << "every click restarts the wander timer";
    for (const char* tSound : tCase.sounds) EXPECT_EQ(Started(tSound), 1) << tSound;
    EXPECT_EQ(started.size(), tCase.sounds.size());

    const auto& tObject = *tHit->GetComponent<TestInteractiveobject>();
    const bool tUsesObject = tCase.state == CatScript::USE_INTERACTIVEOBJECT;
    EXPECT_EQ(tObject.currentActiveState, tUsesObject);
    EXPECT_EQ(catScript->currentInteractiveobject.get() != nullptr, tUsesObject);
    if (tUsesObject) {
        // No frame has run since the click, so the cat is still at its spawn and the distance is
        // the one at the moment of the click.
        EXPECT_NEAR(tObject.distanceBetweenToyAndCat,
                    tv::Distance(kLivingRoomSpawn, tHit->transform()->position()), 1e-5f);
    }
    const bool tUsesDoor = tCase.state == CatScript::DOOR;
    EXPECT_EQ(tHit->GetComponent<Door>()->isActive, tUsesDoor);
    EXPECT_EQ(catScript->currentDoorObject.get() == tHit, tUsesDoor);
    // The click point differs from the object's position, so this also shows that a walk heads for
    // the point and not for the object that was hit.
    if (tCase.state == CatScript::WALK) {
        EXPECT_EQ(catScript->moveTowardsPoint, tClick);
    }
}

// The last two messages have no action: the cat stays idle, unlocked and silent, yet the wander
// timer still restarts.
INSTANTIATE_TEST_SUITE_P(
    Messages, CatClickTest,
    testing::Values(
        ClickCase{"Floor", CatScript::WALK, false, {}},
        ClickCase{"Cat", CatScript::PET_CAT, true, {"ObjectPickUp", "TapCat1"}},
        ClickCase{"Interactiveobject", CatScript::USE_INTERACTIVEOBJECT, true, {"ObjectPickUp"}},
        ClickCase{"Door", CatScript::DOOR, true, {}}, ClickCase{"", CatScript::IDLE, false, {}},
        ClickCase{"TurningTable", CatScript::IDLE, false, {}}));

TEST_F(CatStateMachineTest, ClickOnTheCatRunsFromAfarAndResetsThePetting) {
    struct Case {
        tv::Vector3 from;
        float speed;
    };
    // The first two starts lie 2 cm apart on either side of the running distance: from z -2.71 the
    // cat runs at 2.2, from z -2.69 it walks at 0.75.
    for (const Case& tCase :
         {Case{tv::Vector3(0.0f, 0.0f, -2.71f), 2.2f}, Case{tv::Vector3(0.0f, 0.0f, -2.69f), 0.75f},
          Case{kLivingRoomSpawn, 0.75f}}) {
        // The round before left the cat in a petting, where another click on it is ignored.
        // Without this reset the new click would start nothing and its speed could not be checked.
        catScript->ResetCatToIdle();
        cat->transform()->SetPosition(tCase.from);
        // Leftovers of an earlier petting, set after the reset so that the zeros below are the
        // click's own doing.
        actions->sadnessTimer = 2.0f;
        actions->happyness = 120.0f;
        actions->lickWaitTimer = 1.0f;
        actions->lickParticles = 1.0f;
        catScript->ProcessMouseData("Cat", cat, tCase.from);
        EXPECT_EQ(catScript->movementSpeed, tCase.speed) << tCase.from.z;
        EXPECT_EQ(actions->sadnessTimer, 0.0f);
        EXPECT_EQ(actions->happyness, 0.0f);
        EXPECT_EQ(actions->lickWaitTimer, 0.0f);
        EXPECT_EQ(actions->lickParticles, 0.0f);
    }
}

TEST_F(CatStateMachineTest, ClicksAreIgnoredWhileAnActionRuns) {
    tv::GameObject* const tBowl = MakeObject("FoodBowl", tv::Vector3(1.0f, 0.0f, -2.0f));
    tv::GameObject* const tToy = MakeObject("ToyMouse", tv::Vector3(-1.0f, 0.0f, -2.0f));
    catScript->ProcessMouseData("Interactiveobject", tBowl, tBowl->transform()->position());
    // The accepted click on the bowl made its own sound; once that is dropped, a single sound from
    // the ignored clicks fails the test.
    ClearSounds();
    for (const char* tMessage : {"Interactiveobject", "Floor", "Cat", "Door", ""}) {
        // The toy would be a valid target for the object message, so a click that slipped through
        // would replace the bowl or activate the toy.
        catScript->ProcessMouseData(tMessage, tToy, tv::Vector3(2.0f, 0.0f, -1.0f));
        EXPECT_EQ(catScript->currentState, CatScript::USE_INTERACTIVEOBJECT) << tMessage;
        EXPECT_EQ(catScript->currentInteractiveobject.get(),
                  tBowl->GetComponent<TestInteractiveobject>());
    }
    EXPECT_FALSE(tToy->GetComponent<TestInteractiveobject>()->currentActiveState);
    CollectSounds();
    EXPECT_TRUE(started.empty());
}

TEST_F(CatStateMachineTest, AClickOnAnObjectWithoutItsComponentIsRefused) {
    // It has neither an interactive component nor a door. A lock set for it would have no action
    // behind it to open it again.
    tv::GameObject* const tBare = tv::GameObject::Create("Vase");
    for (const char* tMessage : {"Interactiveobject", "Door"}) {
        catScript->ProcessMouseData(tMessage, tBare, tv::Vector3(1.0f, 0.0f, -2.0f));
        EXPECT_EQ(catScript->currentState, CatScript::IDLE) << tMessage;
        EXPECT_FALSE(catScript->NoActionAllowed) << "later clicks still work";
    }
}

// Only the basket lets the floor click through, and only while the cat sleeps in it.
TEST_F(CatStateMachineTest, AFloorClickWakesTheCatSleepingInTheBasket) {
    struct Case {
        const char* object;
        bool sleeping;
        const char* message;
        // Waking means three things at once: the step goes from 6 to 7, the clicked point becomes
        // the return position, and isSleeping is cleared.
        bool wakes;
    };
    // The first row wakes the cat; each of the others changes just one of its conditions, in turn
    // the sleep, the message (twice) and the object.
    const Case tCases[] = {
        {"CatBasket", true, "Floor", true}, {"CatBasket", false, "Floor", false},
        {"CatBasket", true, "Cat", false},  {"CatBasket", true, "", false},
        {"FoodBowl", true, "Floor", false},
    };
    const tv::Vector3 tClick(1.2f, 0.0f, -2.2f);
    for (const Case& tCase : tCases) {
        catScript->ResetCatToIdle();
        tv::GameObject* const tObject = MakeObject(tCase.object, tv::Vector3(-1.0f, 0.0f, -2.0f));
        auto& tState = *tObject->GetComponent<TestInteractiveobject>();
        catScript->ProcessMouseData("Interactiveobject", tObject, tObject->transform()->position());
        // The action is put at step 6 by hand, after the click that starts it, so its earlier
        // steps need not run.
        tState.currentStep = 6;
        catScript->isSleeping = tCase.sleeping;

        catScript->ProcessMouseData(tCase.message, nullptr, tClick);

        const std::string tWhat = std::string(tCase.object) + " " + tCase.message;
        EXPECT_EQ(tState.currentStep, tCase.wakes ? 7 : 6) << tWhat;
        EXPECT_EQ(tState.returnPosition, tCase.wakes ? tClick : tv::Vector3(0.0f)) << tWhat;
        EXPECT_EQ(catScript->isSleeping, tCase.sleeping && !tCase.wakes) << tWhat;
        // Waking only moves the action on. The cat still belongs to the basket and stays locked
        // until the action ends.
        EXPECT_EQ(catScript->currentState, CatScript::USE_INTERACTIVEOBJECT) << tWhat;
        EXPECT_TRUE(catScript->NoActionAllowed) << tWhat;
        // The object goes while the cat still refers to it, so the reset at the start of the next
        // round also has to cope with a vanished object.
        tv::Object::DestroyImmediate(tObject);
    }
}

// A petting ends on a click before the paws reach the screen (phase 4), not after.
TEST_F(CatStateMachineTest, ClicksBreakOffAPettingOnlyBeforeItsFourthPhase) {
    struct Case {
        // The whole part is the phase: 3.9 is still phase 3 and can be broken off, 4.0 is phase 4
        // and cannot.
        float petTimer;
        const char* message;
        bool breaksOff;
        const char* sound;
        // True where the cat walks to the clicked point, as after a floor click. The other
        // messages that break off the petting send it to its spawn point.
        bool toClick;
    };
    // Object and door clicks only end the petting here: they start no action of their own, and the
    // cat walks off as it does for an empty message. A click on the cat itself changes nothing.
    const Case tCases[] = {
        {0.0f, "Floor", true, "TapFloor", true}, {3.9f, "Floor", true, "TapFloor", true},
        {2.5f, "", true, "Tap1", false},         {2.5f, "Interactiveobject", true, "Tap1", false},
        {2.5f, "Door", true, "Tap1", false},     {2.5f, "Cat", false, nullptr, false},
        {4.0f, "Floor", false, nullptr, false},  {6.5f, "", false, nullptr, false},
    };
    const tv::Vector3 tClick(1.0f, 0.0f, -2.5f);
    for (const Case& tCase : tCases) {
        catScript->ResetCatToIdle();
        catScript->ProcessMouseData("Cat", cat, Position());
        // Set after the click, which starts a petting at 0.
        actions->petTimer = tCase.petTimer;
        actions->purrTimer = 2.0f;
        audio->PlaySFX("Characters/CatPurr", 0.5f);
        if (actions->pettingFeedback) actions->pettingFeedback->emissionEnabled = true;
        // Hidden by hand, so that finding it visible below proves that breaking off shows the mesh
        // again.
        cat->transform()->Find("CatMesh")->GetComponent<tv::Renderer>()->SetEnabled(false);
        // Drops the sounds of the starting click and the purr, leaving only what the next click
        // starts. The purr itself keeps playing, which the checks below rely on.
        ClearSounds();

        catScript->ProcessMouseData(tCase.message, nullptr, tClick);
        CollectSounds();

        const std::string tWhat = std::to_string(tCase.petTimer) + " " + tCase.message;
        if (!tCase.breaksOff) {
            EXPECT_EQ(catScript->currentState, CatScript::PET_CAT) << tWhat;
            EXPECT_EQ(actions->petTimer, tCase.petTimer) << tWhat;
            EXPECT_TRUE(catScript->NoActionAllowed) << tWhat;
            EXPECT_TRUE(Playing("CatPurr")) << tWhat;
            continue;
        }
        EXPECT_EQ(catScript->currentState, CatScript::WALK) << tWhat;
        EXPECT_EQ(catScript->moveTowardsPoint, tCase.toClick ? tClick : kLivingRoomSpawn) << tWhat;
        EXPECT_EQ(Started(tCase.sound), 1) << tWhat;
        EXPECT_EQ(actions->petTimer, 0.0f) << tWhat;
        EXPECT_EQ(actions->purrTimer, 0.0f) << tWhat;
        EXPECT_FALSE(catScript->NoActionAllowed) << tWhat;
        EXPECT_FALSE(Playing("CatPurr")) << tWhat;
        EXPECT_TRUE(cat->transform()->Find("CatMesh")->GetComponent<tv::Renderer>()->enabled())
            << tWhat;
        if (actions->pettingFeedback) {
            EXPECT_FALSE(actions->pettingFeedback->emissionEnabled);
        }
    }
}

TEST_F(CatStateMachineTest, ResetCatToIdleAbortsEveryAction) {
    // Leftovers of several actions are piled up at once, the basket, sleep, running, purring and a
    // half-done petting, so one reset has to clear them all.
    tv::GameObject* const tBasket = MakeObject("CatBasket", tv::Vector3(-1.0f, 0.0f, -2.0f));
    catScript->ProcessMouseData("Interactiveobject", tBasket, tBasket->transform()->position());
    catScript->isSleeping = true;
    catScript->lookAtCurrentFocus = true;
    catScript->movementSpeed = catScript->runSpeed;
    audio->PlaySFX("Characters/CatSnoring", 1.0f, -1);
    audio->PlaySFX("Characters/CatPurr", 0.5f);
    actions->petTimer = 2.5f;
    actions->purrTimer = 3.0f;

    // The setup may have caused resets of its own, so only the difference counts.
    const int tResets = upward->resets;

    catScript->ResetCatToIdle();

    const auto& tObject = *tBasket->GetComponent<TestInteractiveobject>();
    // Exactly one abort: the object must be told, but not twice.
    EXPECT_EQ(tObject.aborts, 1);
    EXPECT_FALSE(tObject.currentActiveState);
    EXPECT_EQ(catScript->currentInteractiveobject.get(), nullptr);
    EXPECT_EQ(upward->resets, tResets + 1) << "the treat and the dressing room's turn are dropped";
    EXPECT_FALSE(catScript->lookAtCurrentFocus);
    EXPECT_FALSE(catScript->NoActionAllowed);
    EXPECT_EQ(catScript->currentState, CatScript::IDLE);
    EXPECT_EQ(catScript->movementSpeed, catScript->walkSpeed);
    // The basket and the petting leave nothing behind.
    EXPECT_FALSE(catScript->isSleeping);
    EXPECT_FALSE(Playing("CatSnoring"));
    EXPECT_FALSE(Playing("CatPurr"));
    EXPECT_EQ(actions->petTimer, 0.0f);
    EXPECT_EQ(actions->purrTimer, 0.0f);
    // The idle clip is started by the frame and not by the reset. A clip time of exactly one FRAME
    // then shows that it began at 0 and did not carry on from before.
    Frame();
    EXPECT_TRUE(anim->IsPlaying("SitIdle1_Animation"));
    EXPECT_EQ(anim->GetState("SitIdle1_Animation")->time, FRAME) << "started afresh";

    // The next petting starts at its first phase.
    catScript->ProcessMouseData("Cat", cat, Position());
    EXPECT_EQ(actions->petTimer, 0.0f);
}

TEST_F(CatStateMachineTest, TheFurnitureStopsOnlyAWalk) {
    tv::GameObject* const tSofa = tv::GameObject::Create("LivingRoomAssets");
    auto* const tCollider = tSofa->AddComponent<tv::BoxCollider>();
    for (const State tState : {CatScript::WALK, CatScript::PET_CAT, CatScript::DOOR,
                               CatScript::USE_INTERACTIVEOBJECT, CatScript::COOKIE}) {
        cat->transform()->SetPosition(tv::Vector3(0.0f, 0.0f, -2.0f));
        // The target lies towards negative z, so backing away by 0.1 takes the cat from z -2.0 to
        // -1.9.
        catScript->moveTowardsPoint = tv::Vector3(0.0f, 0.0f, -3.0f);
        catScript->currentState = tState;
        // Called by hand, without a real contact, so that each state meets the same collider at
        // the same place.
        catScript->OnTriggerEnter(tCollider);
        if (tState == CatScript::WALK) {
            EXPECT_EQ(catScript->currentState, CatScript::IDLE);
            EXPECT_TRUE(anim->IsPlaying("StandIdle1_Animation"));
            EXPECT_NEAR(Position().z, -1.9f, 1e-5f) << "0.1 back, away from the target";
        } else {
            EXPECT_EQ(catScript->currentState, tState);
            EXPECT_EQ(Position().z, -2.0f);
        }
    }
    // Set up like the sofa except for its name, so the name decides what stops the cat. The state
    // has to be set again because the loop ended in COOKIE.
    tv::GameObject* const tRug = tv::GameObject::Create("Rug");
    catScript->currentState = CatScript::WALK;
    catScript->OnTriggerEnter(tRug->AddComponent<tv::BoxCollider>());
    EXPECT_EQ(catScript->currentState, CatScript::WALK) << "other colliders do nothing";
}

TEST_F(CatStateMachineTest, WalkingIntoTheFurnitureEndsTheWalk) {
    tv::GameObject* const tSofa = tv::GameObject::Create("LivingRoomAssets");
    // The box reaches from x 1.3 to 1.7 and the target lies behind it at x 3. A cat that ended its
    // walk by arriving would fail the last check. This time the physics has to report the contact.
    tSofa->transform()->SetPosition(tv::Vector3(1.5f, 0.3f, -1.8f));
    tSofa->AddComponent<tv::BoxCollider>()->size = tv::Vector3(0.4f, 0.6f, 2.0f);
    catScript->ProcessMouseData("Floor", nullptr, tv::Vector3(3.0f, 0.0f, -1.8f));
    ASSERT_TRUE(FramesUntil([&] { return catScript->currentState != CatScript::WALK; }));
    EXPECT_EQ(catScript->currentState, CatScript::IDLE);
    EXPECT_LT(Position().x, 1.5f);
}

TEST_F(CatStateMachineTest, TheCatIsClickableOnlyInTheLivingRoom) {
    auto* const tCollider = cat->GetComponent<tv::Collider>();
    // The living room comes twice, so the collider has to be switched on again after it was off.
    for (const Room tRoom :
         {Room::Kitchen, Room::LivingRoom, Room::DressingRoom, Room::LivingRoom}) {
        GameData::currentRoom = tRoom;
        Frame();
        EXPECT_EQ(tCollider->enabled(), tRoom == Room::LivingRoom) << tRoom;
    }
}

TEST_F(CatStateMachineTest, TheEyesFollowAPointWhereTheRoomAllows) {
    catScript->currentState = CatScript::COOKIE;  // nothing else moves the eyes
    // Two world points 3 units from the origin, one along the head's forward direction and one
    // against it.
    const tv::Vector3 tAhead = catScript->headTransform->forward() * 3.0f;
    const tv::Vector3 tBehind = -tAhead;
    struct Case {
        Room room;
        tv::Vector3 point;
        State state;
        bool moves;
    };
    // The kitchen lets the eyes follow even a point behind; the living room and the dressing room
    // only one ahead. In the living room a walk, or a point just above the cat's own position,
    // also keeps them still. The last row uses a value one past the named rooms.
    const Case tCases[] = {
        {Room::Kitchen, tBehind, CatScript::COOKIE, true},
        {Room::LivingRoom, tAhead, CatScript::COOKIE, true},
        {Room::LivingRoom, tAhead, CatScript::WALK, false},
        {Room::LivingRoom, tBehind, CatScript::COOKIE, false},
        {Room::LivingRoom, Position() + tv::Vector3(0.0f, 0.4f, 0.0f), CatScript::COOKIE, false},
        {Room::DressingRoom, tAhead, CatScript::COOKIE, true},
        {Room::DressingRoom, tBehind, CatScript::COOKIE, false},
        {static_cast<Room>(ROOM_NAMES.size()), tAhead, CatScript::COOKIE, false},  // no room
    };
    for (const Case& tCase : tCases) {
        GameData::currentRoom = tCase.room;
        catScript->currentState = tCase.state;
        // Far from every point in the table, so a moved centre cannot be mistaken for one left
        // alone. It is set anew each round because the case before may have moved it.
        const tv::Vector3 tBefore(9.0f, 9.0f, 9.0f);
        catScript->eyeLookAtCenter->transform()->SetPosition(tBefore);
        catScript->RotateEyes(tCase.point);
        const tv::Vector3 tNow = catScript->eyeLookAtCenter->transform()->position();
        EXPECT_EQ(tv::Distance(tNow, tCase.point) < 1e-4f, tCase.moves) << tCase.room;
        if (!tCase.moves) {
            EXPECT_LT(tv::Distance(tNow, tBefore), 1e-4f) << tCase.room;
            // The eye bones are checked only where the centre moved; otherwise they need not point
            // at their aims.
            continue;
        }
        // Each eye bone looks at its own aim through the axis a quarter turn down from its
        // forward one (the bones rest that way in the model).
        const std::pair<tv::Transform*, tv::GameObject*> tEyes[] = {
            {catScript->eyeL.get(), catScript->eyeLLookAt.get()},
            {catScript->eyeR.get(), catScript->eyeRLookAt.get()}};
        for (const auto& [tEye, tAim] : tEyes) {
            const tv::Vector3 tSight =
                tEye->rotation() * (tv::AngleAxis(90.0f, tv::kVectorRight) * tv::kVectorForward);
            // Each eye is compared with its own aim and not with the shared point, since the two
            // eyes have separate aims.
            EXPECT_LT(tv::Angle(tSight, tAim->transform()->position() - tEye->position()), 1.0f)
                << tCase.room << " " << tEye->name();
        }
    }
}

TEST_F(CatStateMachineTest, EquippingClothesCyclesThroughTheSixClips) {
    GameData::currentRoom = Room::DressingRoom;
    // Seven entries for six clips: the last one shows the cycle starting over.
    const char* const tExpected[] = {"PutOnCollar1_Animation", "PutOnCollar2_Animation",
                                     "PutOnHat1_Animation",    "PutOnHat2_Animation",
                                     "PutOnShoes1_Animation",  "PutOnShoes2_Animation",
                                     "PutOnCollar1_Animation"};
    for (const char* tClip : tExpected) {
        catScript->EquipHatOrCollar();
        Frame();
        EXPECT_TRUE(anim->IsPlaying(tClip)) << tClip;
        // Stops the clip so that the next round can only find one that it started itself.
        anim->Stop();
    }
    // The index names the clip to play next: after six calls it is back at 0, after the seventh at
    // 1.
    EXPECT_EQ(catScript->currentClothAnimation, 1);
}

TEST_F(CatStateMachineTest, TheCelebrationPlaysItsSoundEvenWithoutTheSparkle) {
    // With the effect gone, the call has to skip it and still reach the sound.
    catScript->tFinishParticles = nullptr;
    catScript->DoneToyParticle();
    CollectSounds();
    EXPECT_EQ(Started("Bling"), 1);
}

TEST_F(CatStateMachineTest, InTheDressingRoomTheCatSitsOnceTheClothesAreOn) {
    GameData::currentRoom = Room::DressingRoom;
    // Clears whatever was playing, so a sitting clip found later was started by the cat during
    // this test.
    anim->Stop();
    anim->CrossFade("PutOnHat1_Animation", 0.0f);
    Frames(4);
    EXPECT_FALSE(anim->IsPlaying("SitIdle1_Animation")) << "waits for the clip";
    // Stands for the clip reaching its end, without waiting for its full length.
    anim->Stop("PutOnHat1_Animation");
    Frames(2);
    EXPECT_TRUE(anim->IsPlaying("SitIdle1_Animation"));
}

}  // namespace

// Z letters rise over the head while the cat sleeps, however the sleep ends.
TEST_F(CatStateMachineTest, SleepLettersRiseOnlyWhileTheCatSleeps) {
    tv::Transform* const tCue = cat->transform()->Find(
        "CatRoot/CatPelvis/CatSpine1/CatSpine2/CatSpine3/CatRibcage/CatNeck1/CatNeck2/CatScull/"
        "SleepCue");
    ASSERT_NE(tCue, nullptr) << "the cat carries its sleep cue on the head";
    auto* const tLetters = tCue->gameObject()->GetComponent<tv::ParticleSystem>();
    ASSERT_NE(tLetters, nullptr);
    Frames(64);
    EXPECT_EQ(tLetters->particleCount(), 0) << "awake: no letters";
    // The flag is set without the basket, so the letters depend on the sleep alone and not on the
    // action that brought it.
    catScript->isSleeping = true;
    Frames(128);
    EXPECT_GT(tLetters->particleCount(), 0) << "asleep: letters rise";
    catScript->ResetCatToIdle();
    // Letters already in the air live on after the sleep ends, so the count drops to zero only
    // after a wait.
    Frames(64 * 3);
    EXPECT_EQ(tLetters->particleCount(), 0) << "woken: the last letters have faded";
}
