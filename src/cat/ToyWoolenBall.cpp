/*
 * Rolls the ball away from the cat and back while the cat paws at it and chases it. Start fills
 * nine steps and records the ball's pose, SpecificObjectChanges acts on currentStep, and
 * MoveTowards rolls the ball and raises currentStep on arrival. Step 2 picks a random point, which
 * step 3 uses as the ball's goal and step 4 as the cat's chase target. Step 7 rolls the ball back
 * to where it started.
 */
#include "cat/ToyWoolenBall.h"

#include <algorithm>
#include <string>

#include "cat/CatScript.h"
#include "cat/ClipNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace tabbyvale {
TV_DEFINE_CLASS(ToyWoolenBall) {
    c.Field("movementSpeed", &ToyWoolenBall::movementSpeed);
}

void ToyWoolenBall::Start() {
    actionNameForVariables = "WoolenBallToy";
    for (int i = 0; i < POINT_COUNT; ++i) {
        dummyPositions[static_cast<std::size_t>(i)] =
            ScenePosition("ToyWoolenBallParent/Dummy" + std::to_string(i + 1));
    }

    const tv::Vector3 tStart = transform()->position();
    const tv::Vector3 tNone = tv::kVectorZero;
    CreateSteps(9);
    SetStep(0, dummyPositions[0], tNone, "", 0.0f);
    SetStep(1, tNone, tStart, ClipNames::StandFrontLowIdle1, 0.1f);
    SetStep(2, tNone, tNone, ClipNames::AttackLowPaw1, 0.1f);
    SetStep(3, tNone, tStart, ClipNames::StandFrontLowIdle1, 3.0f);
    // The position here is only a first value; step 2 replaces it with the point picked at random.
    SetStep(4, dummyPositions[0], tNone, ClipNames::Run1, 0.1f);
    SetStep(5, tNone, tStart, ClipNames::StandFrontLowIdle1, 0.1f);
    SetStep(6, tNone, tNone, ClipNames::AttackLowPaw2, 0.1f);
    SetStep(7, tNone, tStart, ClipNames::StandFrontLowIdle1, 3.0f);
    SetStep(8, tNone, tNone, ClipNames::StandMeowScared1, 0.1f);

    startRotation = transform()->rotation();
    startPosition = tStart;
}

void ToyWoolenBall::SpecificObjectChanges() {
    CatScript& tCat = Cat();
    switch (currentStep) {
        case 0:
            // The cat follows the ball with its body and eyes.
            tCat.lookAtCurrentFocus = true;
            RunOrWalk();
            break;
        case 2:
            // Never point 0, where the cat stands.
            randomDummy = tv::Random::Range(1, POINT_COUNT);
            // Each call in step 2 picks again, and writing the cat's target right after the pick
            // keeps it paired with the ball's goal. The pick is an index into dummyPositions, so
            // it has to stay within 1 to 5.
            positions[4] = dummyPositions[static_cast<std::size_t>(randomDummy)];
            tCat.movementSpeed = tCat.runSpeed;
            break;
        case 3:
            // The ball lies still until the timer is down to 0.1, which gives the paw stroke time
            // to play. It then stops at REST_OFFSET from the point, while the cat's target in step
            // 4 is the point itself.
            if (waitTimer <= 0.1f) {
                MoveTowards(dummyPositions[static_cast<std::size_t>(randomDummy)] + REST_OFFSET,
                            SPIN_DEGREES);
            }
            break;
        case 4:
            // The second paw sound may play.
            SFXisPlaying = false;
            break;
        case 7:
            // The same delay as in step 3, with the opposite spin for the way back.
            if (waitTimer <= 0.1f) {
                MoveTowards(startPosition, -SPIN_DEGREES);
            }
            break;
        default:
            break;
    }
}

void ToyWoolenBall::MoveTowards(const tv::Vector3& aTarget, float aRotation) {
    const tv::Vector3 tPosition = transform()->position();
    // A full step past the target would overshoot back and forth for ever at low frame rates.
    const float tStep =
        std::min(movementSpeed * tv::Time::deltaTime(), tv::Distance(tPosition, aTarget));
    // At speed 2 and a 0.05 s frame the ball moves 0.1, but with 0.04 left it moves 0.04.
    // SafeNormalize also has to cope with a zero direction when the ball is already on the target.
    transform()->SetPosition(tPosition + tv::SafeNormalize(aTarget - tPosition) * tStep);
    // The angle grows by aRotation on each call and is not scaled by frame time: three calls with
    // 5 make 15 degrees.
    currentRotationValue += aRotation;
    transform()->SetEulerAngles(tv::Vector3(currentRotationValue, -90.0f, -90.0f));

    // Within 0.02 the ball is put exactly on the target, and the angle returns to zero so that the
    // next roll counts from the start.
    if (tv::Distance(transform()->position(), aTarget) < 0.02f) {
        currentRotationValue = 0.0f;
        transform()->SetPosition(aTarget);
        ++currentStep;
    }
}

void ToyWoolenBall::ResetObject() {
    // Uses the pose recorded in Start, so the ball returns home from whichever point it had
    // reached.
    transform()->SetPosition(startPosition);
    transform()->SetRotation(startRotation);
}
}  // namespace tabbyvale
