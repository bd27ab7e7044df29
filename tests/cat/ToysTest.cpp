/*
 * Plays the toys and, for speeds and aborts, the stations too, checking the cat's movement, the
 * toy's own movement and that things end back in place. The helpers build each toy with the points
 * it uses, Click starts its sequence, and RunToStep and RunToEnd carry it forward while the tests
 * read positions, speeds and timers. The later tests are tables of factories run through one
 * shared body. The cases share one cat and one scene, so each resets the cat and destroys its
 * object, along with any separate parent of points, before the next begins.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "cat/CatBasketScript.h"
#include "cat/FoodBowlScript.h"
#include "cat/LitterBoxScript.h"
#include "cat/MediKitScript.h"
#include "cat/ObjectFixture.h"
#include "cat/ToyCardboardBox.h"
#include "cat/ToyMouse.h"
#include "cat/ToyRubberDuck.h"
#include "cat/ToySneaker.h"
#include "cat/ToyWoolenBall.h"
#include "cat/WaterBowlScript.h"

using namespace tabbyvale;

namespace {

// The order matters: the mouse's escapes go to indices 1, 3 and 5. Index 5 is also where it
// starts, so the last escape brings it home.
const std::vector<tv::Vector3> kMousePoints = {{-1.0f, 0.0f, -3.0f}, {1.0f, 0.0f, -3.0f},
                                               {1.5f, 0.0f, -2.0f},  {-1.5f, 0.0f, -2.0f},
                                               {-1.0f, 0.0f, -1.0f}, {0.5f, 0.0f, -1.0f}};
// Index 0 must never be picked as the target of a roll.
const std::vector<tv::Vector3> kBallPoints = {
    {0.5f, 0.0f, -2.0f}, {1.5f, 0.0f, -2.0f}, {-0.5f, 0.0f, -3.0f}, {-1.0f, 0.0f, -2.0f}};
// Not one of the roll points, so a ball that is back here has really been returned.
const tv::Vector3 kBallStart{0.5f, 0.0f, -2.5f};

class ToysTest : public ObjectFixture {
protected:
    ToyCardboardBox* MakeBox() {
        return Make<ToyCardboardBox>(
            "ToyCardboardBox", tv::Vector3(1.5f, 0.0f, -1.5f),
            {{"Dummy1", {0.6f, 0.0f, -1.5f}}, {"Dummy2", {1.5f, 0.0f, -1.5f}}});
    }
    // The second point is 0.8 m further from the duck than the first and is where the cat's run
    // back ends.
    ToyRubberDuck* MakeDuck() {
        return Make<ToyRubberDuck>("ToyRubberDuck", tv::Vector3(1.5f, 0.0f, -1.0f),
                                   {{"ToyRubberDuckCatPosition1Dummy", {1.1f, 0.0f, -1.0f}},
                                    {"ToyRubberDuckCatPosition2Dummy", {0.3f, 0.0f, -1.0f}}});
    }
    ToySneaker* MakeSneaker() {
        return Make<ToySneaker>("ToySneaker", tv::Vector3(-1.2f, 0.0f, -1.2f),
                                {{"ToysSneakerCatPosition1Dummy", {-0.5f, 0.0f, -1.2f}},
                                 {"ToysSneakerCatPosition2Dummy", {-1.0f, 0.0f, -1.2f}}});
    }
    // The points are made first, so they exist when the toy's component is added. They hang under
    // a parent of their own and outlive the toy unless destroyed by name.
    ToyMouse* MakeMouse() {
        MakePoints("ToyMouseParent", kMousePoints);
        return Make<ToyMouse>("ToyMouse", kMousePoints[5]);
    }
    // The points come first and have their own parent, as for the mouse.
    ToyWoolenBall* MakeBall() {
        MakePoints("ToyWoolenBallParent", kBallPoints);
        return Make<ToyWoolenBall>("ToyWoolenBall", kBallStart);
    }
};

TEST_F(ToysTest, TheCatHidesInTheBoxAndShowsForTheLastFourSecondsOfPeeking) {
    ToyCardboardBox* const tBox = MakeBox();
    Click(tBox);
    ASSERT_TRUE(RunToStep(tBox, 3));
    // The cat is hidden during a frame of step 3, not at the moment the step is reached.
    Frame();
    EXPECT_FALSE(CatMeshShown());
    ASSERT_TRUE(RunToStep(tBox, 5));
    ASSERT_TRUE(FramesUntil([&] { return CatMeshShown(); }));
    // Showing the cat depends on the time left, not on the time since the step began. Two frames
    // of slack cover the frame that notices it.
    EXPECT_NEAR(tBox->waitTimer, 4.0f, 2.0f * FRAME);
    ASSERT_TRUE(RunToEnd(tBox));
    EXPECT_EQ(ActionsApplied(), 1);
}

// The cat approaches at the creeping speed, sniffs, sets off the duck once and returns at running
// speed to the second point.
TEST_F(ToysTest, TheCatCreepsUpToTheDuckAndRunsBack) {
    ToyRubberDuck* const tDuck = MakeDuck();
    Click(tDuck);
    ASSERT_TRUE(RunToStep(tDuck, 3));
    // The creep starts once the crouching clip of step 2 has run out.
    ASSERT_TRUE(FramesUntil([&] { return anim->IsPlaying("WalkCurious1_Animation"); }));
    EXPECT_FLOAT_EQ(catScript->movementSpeed, ToyRubberDuck::CREEP_SPEED);
    const tv::Vector3 tBefore = Position();
    Frame();
    // The speed is also checked on the ground: one frame must move the cat by speed times frame
    // time.
    EXPECT_NEAR(tv::Distance(Position(), tBefore), ToyRubberDuck::CREEP_SPEED * FRAME, 1e-4f);
    ClearSounds();
    ASSERT_TRUE(RunToStep(tDuck, 7));
    EXPECT_EQ(Started("Cat1Sniffing"), 1);
    EXPECT_EQ(Started("RubberDuck1"), 1);
    // The running speed is set in the first frame of step 7, not on entering it.
    Frame();
    EXPECT_FLOAT_EQ(catScript->movementSpeed, catScript->runSpeed);
    ASSERT_TRUE(RunToStep(tDuck, 8));
    EXPECT_NEAR(tv::Distance(Position(), tv::Vector3(0.3f, 0.0f, -1.0f)), 0.0f, 1e-4f);
    ASSERT_TRUE(RunToEnd(tDuck));
    EXPECT_EQ(ActionsApplied(), 1);
}

// The toy is carried by making it a child of the cat's head. It must move with the head while it
// is shaken and then return to its old parent and place.
TEST_F(ToysTest, TheSneakerFollowsTheHeadAndSnapsHome) {
    ToySneaker* const tShoe = MakeSneaker();
    // Taken before the click, because the sneaker is moved and given another parent later.
    const tv::Vector3 tHome = tShoe->transform()->position();
    Click(tShoe);
    ASSERT_TRUE(RunToStep(tShoe, 6));
    ASSERT_NE(tShoe->CatHeadGameObject.get(), nullptr);
    tv::Transform* const tHead = tShoe->CatHeadGameObject->transform();
    EXPECT_EQ(tShoe->transform()->parent(), tHead);
    const tv::Vector3 tOffset = tShoe->transform()->position() - tHead->position();
    EXPECT_NEAR(tv::Distance(tOffset, ToySneaker::MOUTH_OFFSET), 0.0f, 0.05f);
    // Shaken with the head: the sneaker keeps its place against the skull.
    while (tShoe->currentStep < 8) {
        Frame();
        const tv::Vector3 tLocal = tHead->InverseTransformPoint(tShoe->transform()->position());
        // The world position seen from the head must equal the stored local position, which holds
        // while the head is the parent and the sneaker moves with it.
        EXPECT_NEAR(tv::Distance(tLocal, tShoe->transform()->localPosition()), 0.0f, 1e-4f);
    }
    // The sneaker is put back in the first frame of step 8.
    Frame();
    EXPECT_NE(tShoe->transform()->parent(), tHead);
    EXPECT_NEAR(tv::Distance(tShoe->transform()->position(), tHome), 0.0f, 1e-5f);
    EXPECT_FALSE(Playing("CatGrowlSoft1"));
    ASSERT_TRUE(RunToEnd(tShoe));
    EXPECT_EQ(ActionsApplied(), 1);
}

TEST_F(ToysTest, TheMouseEscapesThreeTimes) {
    ToyMouse* const tMouse = MakeMouse();
    Click(tMouse);
    // The model lies on its back: while it runs it is drawn a 270-degree pitch from the way it
    // heads.
    Frames(2);
    ASSERT_EQ(tMouse->currentStep, 0);
    // The pitch is multiplied on the right, so it turns about the mouse's own side axis after the
    // heading, whichever way the mouse runs.
    const tv::Quaternion tDrawn = tMouse->saveRotation * tv::AngleAxis(270.0f, tv::kVectorRight);
    EXPECT_LT(tv::Angle(tMouse->transform()->rotation(), tDrawn), 0.5f);
    // Each escape: the mouse runs to a point, the cat chases to beside it.
    struct Escape {
        int chaseStep;
        int point;
        tv::Vector3 offset;
    };
    // Each chase ends at the point minus the offset. For the first escape that is (1, 0, -3) -
    // (0.4, 0, -0.2) = (0.6, 0, -2.8).
    for (const Escape e : {Escape{2, 1, {0.4f, 0.0f, -0.2f}}, Escape{5, 3, {-0.2f, 0.0f, 0.3f}},
                           Escape{8, 5, {-0.2f, 0.0f, 0.3f}}}) {
        SCOPED_TRACE(e.chaseStep);
        ASSERT_TRUE(RunToStep(tMouse, e.chaseStep));
        EXPECT_EQ(tMouse->transform()->position(), kMousePoints[static_cast<std::size_t>(e.point)]);
        // The running sound stops a frame after the mouse has arrived.
        Frame();
        EXPECT_FALSE(Playing("ToyMouseRun"));
        ASSERT_TRUE(RunToStep(tMouse, e.chaseStep + 1));
        const tv::Vector3 tChase = kMousePoints[static_cast<std::size_t>(e.point)] - e.offset;
        // The target is taken before the mouse's last step of the frame it arrives.
        EXPECT_NEAR(tv::Distance(Position(), tChase), 0.0f, 0.05f);
    }
    ASSERT_TRUE(RunToEnd(tMouse));
    EXPECT_EQ(tMouse->transform()->position(), kMousePoints[5]);
    EXPECT_EQ(ActionsApplied(), 1);
}

// Twelve seeds make it likely that several targets turn up. The test asks for at least two
// different ones and never index 0, and only the first seed plays the sequence to its end.
TEST_F(ToysTest, TheBallRollsToARandomPointThatIsNeverTheFirst) {
    std::set<int> tTargets;
    for (uint32_t tSeed = 1; tSeed <= 12; ++tSeed) {
        SCOPED_TRACE(tSeed);
        tv::Random::InitState(tSeed);
        tv::GameObject* const tOld = tv::GameObject::Find("ToyWoolenBallParent");
        // Both old and new points hang under the same name, so the old parent must go before a new
        // ball is made or it could be found instead.
        if (tOld) tv::Object::DestroyImmediate(tOld);
        ToyWoolenBall* const tBall = MakeBall();
        cat->transform()->SetPosition(kLivingRoomSpawn);
        Click(tBall);
        ASSERT_TRUE(RunToStep(tBall, 3));
        // It rolls: on the way it turns on by 10 degrees every frame.
        std::vector<tv::Quaternion> tTurns;
        while (tBall->currentStep == 3) {
            const tv::Vector3 tFrom = tBall->transform()->position();
            Frame();
            // Leaves out frames in which the ball is still waiting and the one in which it
            // arrives, because neither has to show a full turn.
            if (tBall->currentStep == 3 && tBall->transform()->position() != tFrom) {
                tTurns.push_back(tBall->transform()->rotation());
            }
        }
        ASSERT_GE(tTurns.size(), 3u);
        for (std::size_t i = 1; i < tTurns.size(); ++i) {
            EXPECT_NEAR(tv::Angle(tTurns[i - 1], tTurns[i]), 10.0f, 0.5f);
        }
        ASSERT_TRUE(RunToStep(tBall, 4));
        tTargets.insert(tBall->randomDummy);
        const tv::Vector3 tTarget = kBallPoints[static_cast<std::size_t>(tBall->randomDummy)];
        // The chosen point is written into the positions of the sequence, where step 4 uses it for
        // the cat. The ball itself rests at that point plus REST_OFFSET.
        EXPECT_EQ(tBall->positions[4], tTarget);
        EXPECT_EQ(tBall->transform()->position(), tTarget + ToyWoolenBall::REST_OFFSET);
        if (tSeed == 1) {
            ASSERT_TRUE(RunToEnd(tBall));
            EXPECT_EQ(tBall->transform()->position(), kBallStart);
            EXPECT_EQ(ActionsApplied(), 1);
        } else {
            // The other seeds only need the target, so the sequence is broken off before the ball
            // is destroyed.
            catScript->ResetCatToIdle();
        }
        tv::Object::DestroyImmediate(tBall->gameObject());
    }
    EXPECT_EQ(tTargets.count(0), 0u);
    EXPECT_GE(tTargets.size(), 2u);
}

// Toys reached by a walk or a run: a run from more than 2 m away at the click.
TEST_F(ToysTest, TheCatRunsToAFarToyAndWalksToANearOne) {
    struct Case {
        const char* name;
        // A factory rather than an object, so each toy is made when its case runs and the toys are
        // never in the scene together.
        std::function<Interactiveobject*()> make;
        tv::Vector3 near, far;
    };
    const Case kCases[] = {
        {"ToyCardboardBox",
         [this]() -> Interactiveobject* { return MakeBox(); },
         {0.5f, 0.0f, -1.5f},
         {-1.5f, 0.0f, -1.0f}},
        {"ToySneaker",
         [this]() -> Interactiveobject* { return MakeSneaker(); },
         {-0.2f, 0.0f, -1.2f},
         {2.0f, 0.0f, -1.2f}},
        {"ToyWoolenBall",
         [this]() -> Interactiveobject* { return MakeBall(); },
         {0.5f, 0.0f, -1.8f},
         {2.5f, 0.0f, -1.0f}},
    };
    for (const Case& c : kCases) {
        Interactiveobject* const tObject = c.make();
        for (const bool tFar : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (tFar ? " far" : " near"));
            const tv::Vector3 tFrom = tFar ? c.far : c.near;
            // Guards the table itself: for the box the near start is 1 m away and the far one
            // about 3.04 m, on either side of the 2 m limit.
            ASSERT_EQ(tv::Distance(tFrom, tObject->transform()->position()) > 2.0f, tFar);
            cat->transform()->SetPosition(tFrom);
            Click(tObject);
            // The speed is chosen in the first frame after the click.
            Frame();
            EXPECT_EQ(catScript->movementSpeed, tFar ? catScript->runSpeed : catScript->walkSpeed);
            // Ends the approach, so the far run starts with a new click on the same toy.
            catScript->ResetCatToIdle();
            Frame();
        }
        tv::Object::DestroyImmediate(tObject->gameObject());
        // Only the ball leaves a parent of points behind; for the other toys nothing is found.
        if (tv::GameObject* const tPoints = tv::GameObject::Find("ToyWoolenBallParent")) {
            tv::Object::DestroyImmediate(tPoints);
        }
    }
}

// The steps that set a speed of their own, measured on the cat's stride.
TEST_F(ToysTest, JumpsAndTheLitterBoxWalkHaveTheirOwnSpeeds) {
    struct Case {
        const char* name;
        std::function<Interactiveobject*()> make;
        int step;
        float speed;  // in walking speeds, or metres a second when perWalk is false
        bool perWalk;
    };
    const Case kCases[] = {
        {"LitterBox",
         [this]() -> Interactiveobject* {
             return Make<LitterBoxScript>(
                 "LitterBox", {1.5f, 0.0f, -2.5f},
                 {{"Dummy1", {0.8f, 0.0f, -2.5f}}, {"Dummy2", {1.5f, 0.0f, -2.5f}}});
         },
         1, 1.5f, true},
        {"ToyCardboardBox", [this]() -> Interactiveobject* { return MakeBox(); }, 2, 2.0f, true},
        {"CatBasket",
         [this]() -> Interactiveobject* {
             return Make<CatBasketScript>(
                 "CatBasket", {-1.5f, 0.0f, -2.5f},
                 {{"Dummy1", {-0.8f, 0.0f, -2.5f}}, {"Dummy2", {-1.5f, 0.2f, -2.5f}}});
         },
         2, 1.1f, false},
        {"ToySneaker", [this]() -> Interactiveobject* { return MakeSneaker(); }, 3, 1.0f, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Interactiveobject* const tObject = c.make();
        cat->transform()->SetPosition(kLivingRoomSpawn);
        Click(tObject);
        ASSERT_TRUE(RunToStep(tObject, c.step));
        Frame();
        ASSERT_EQ(tObject->currentStep, c.step);
        // 1.5 for the litter box means one and a half walking speeds, while 1.1 for the basket is
        // already in metres a second.
        const float tSpeed = c.perWalk ? c.speed * catScript->walkSpeed : c.speed;
        EXPECT_FLOAT_EQ(catScript->movementSpeed, tSpeed);
        // The first stride (a jump may wait for the clip before it).
        float tStride = 0.0f;
        // Takes the first frame in which the cat moves at all, and gives up after 128 frames,
        // which leaves 0 and fails the check below.
        for (int i = 0; i < 128 && tStride == 0.0f; ++i) {
            const tv::Vector3 tBefore = Position();
            Frame();
            tStride = tv::Distance(Position(), tBefore);
        }
        // Without this the stride could belong to a later step with another speed.
        ASSERT_EQ(tObject->currentStep, c.step) << "still on the way";
        EXPECT_NEAR(tStride, tSpeed * FRAME, 1e-3f);
        catScript->ResetCatToIdle();
        Frame();
        tv::Object::DestroyImmediate(tObject->gameObject());
    }
}

// Every object, aborted half-way: nothing is applied, the object is idle and back in place.
TEST_F(ToysTest, AbortingASequenceAppliesNothingAndPutsTheObjectBack) {
    struct Case {
        const char* name;
        std::function<Interactiveobject*()> make;
        // Chosen so there is something to undo: at 5 the basket has the cat asleep, at 6 the
        // sneaker hangs from the cat's head, and at 4 the ball lies at its random point.
        int abortAtStep;
    };
    const Case kCases[] = {
        {"FoodBowl",
         [this]() -> Interactiveobject* {
             return Make<FoodBowlScript>("FoodBowl", {1.0f, 0.0f, -2.5f},
                                         {{"Dummy", {0.6f, 0.0f, -2.5f}}});
         },
         3},
        {"WaterBowl",
         [this]() -> Interactiveobject* {
             return Make<WaterBowlScript>("WaterBowl", {1.0f, 0.0f, -2.5f},
                                          {{"Dummy", {0.6f, 0.0f, -2.5f}}});
         },
         3},
        {"LitterBox",
         [this]() -> Interactiveobject* {
             return Make<LitterBoxScript>(
                 "LitterBox", {1.5f, 0.0f, -2.5f},
                 {{"Dummy1", {0.8f, 0.0f, -2.5f}}, {"Dummy2", {1.5f, 0.0f, -2.5f}}});
         },
         6},
        {"MediKit",
         [this]() -> Interactiveobject* {
             return Make<MediKitScript>("MediKit", {1.0f, 0.0f, -2.0f});
         },
         1},
        {"CatBasket",
         [this]() -> Interactiveobject* {
             return Make<CatBasketScript>(
                 "CatBasket", {-1.5f, 0.0f, -2.5f},
                 {{"Dummy1", {-0.8f, 0.0f, -2.5f}}, {"Dummy2", {-1.5f, 0.2f, -2.5f}}});
         },
         5},
        {"ToyCardboardBox", [this]() -> Interactiveobject* { return MakeBox(); }, 5},
        {"ToyRubberDuck", [this]() -> Interactiveobject* { return MakeDuck(); }, 4},
        {"ToySneaker", [this]() -> Interactiveobject* { return MakeSneaker(); }, 6},
        {"ToyMouse", [this]() -> Interactiveobject* { return MakeMouse(); }, 4},
        {"ToyWoolenBall", [this]() -> Interactiveobject* { return MakeBall(); }, 4},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Interactiveobject* const tObject = c.make();
        // Read before the click, as the mouse, ball and sneaker leave their places during the
        // sequence.
        const tv::Vector3 tHome = tObject->transform()->position();
        cat->transform()->SetPosition(kLivingRoomSpawn);
        Click(tObject);
        ASSERT_TRUE(RunToStep(tObject, c.abortAtStep));
        // Lets the step do its work in a few frames, since some effects start only after the step
        // is reached.
        Frames(3);
        catScript->ResetCatToIdle();
        EXPECT_FALSE(tObject->currentActiveState);
        EXPECT_EQ(tObject->currentStep, 0);
        EXPECT_EQ(tObject->waitTimer, 0.0f);
        EXPECT_FALSE(catScript->isSleeping);
        // Gives anything still pending time to show: a late action, a new state or a toy that
        // moves on by itself.
        Seconds(4.0f);
        EXPECT_EQ(ActionsApplied(), 0);
        EXPECT_EQ(catScript->currentState, CatScript::IDLE);
        // The mouse must be exactly on its last point, while the others may differ by rounding, as
        // the sneaker does when it changes parents.
        if (std::string(c.name) == "ToyMouse") {
            EXPECT_EQ(tObject->transform()->position(), kMousePoints[5]);
        } else {
            EXPECT_NEAR(tv::Distance(tObject->transform()->position(), tHome), 0.0f, 1e-5f);
        }
        tv::Object::DestroyImmediate(tObject->gameObject());
        // The points are not children of the toy, so they are removed by name and cannot be found
        // by a later case.
        for (const char* tParent : {"ToyMouseParent", "ToyWoolenBallParent"}) {
            if (tv::GameObject* const tPoints = tv::GameObject::Find(tParent)) {
                tv::Object::DestroyImmediate(tPoints);
            }
        }
    }
}

}  // namespace
