/*
 * Lays out nine steps in Start and sets the cat's speed and gaze for some of them in
 * SpecificObjectChanges. The cat goes to the far point, creeps to the near one, sniffs, paws and
 * bites, then returns to the far point. A speed set in one case lasts through the steps that have
 * no case, so the cases have to be read in order.
 */
#include "cat/ToyRubberDuck.h"

#include "cat/CatScript.h"
#include "cat/ClipNames.h"
#include "platform/core/Reflection.h"

namespace tabbyvale {
TV_DEFINE_CLASS(ToyRubberDuck) {}

void ToyRubberDuck::Start() {
    actionNameForVariables = "RubberDuckToy";
    // Both points are read once here, so the steps keep these positions even if the duck is moved
    // later.
    const tv::Vector3 tNear = ChildPosition("ToyRubberDuckCatPosition1Dummy");
    const tv::Vector3 tFar = ChildPosition("ToyRubberDuckCatPosition2Dummy");
    const tv::Vector3 tNone = tv::kVectorZero;

    CreateSteps(9);
    SetStep(0, tFar, tNone, "", 0.0f);
    SetStep(1, tNone, transform()->position(), "", 0.0f);
    SetStep(2, tNone, tNone, ClipNames::StandFrontLowIdle1, 0.1f);
    SetStep(3, tNear, tNone, ClipNames::WalkCurious1, 0.1f);
    SetStep(4, tNone, tNone, ClipNames::StandFrontLowSniff1, 0.1f);
    SetStep(5, tNone, tNone, ClipNames::AttackLowPaw2, 0.1f);
    SetStep(6, tNone, tNone, ClipNames::BiteScared1, -1.1f);
    SetStep(7, tFar, tNone, "", 0.0f);
    SetStep(8, tNone, tNone, ClipNames::StandMeowScared1, 0.1f);
}

void ToyRubberDuck::SpecificObjectChanges() {
    CatScript& tCat = Cat();
    switch (currentStep) {
        case 0:
            tCat.lookAtCurrentFocus = false;
            RunOrWalk();
            break;
        case 1:
            // Set ahead of the approach in step 3; steps 2 to 4 have no case, so the creep speed
            // still holds there.
            tCat.movementSpeed = CREEP_SPEED;
            tCat.lookAtCurrentFocus = true;
            break;
        // Running speed is set two steps before step 7 sends the cat to the far point, and step 6
        // leaves it alone.
        case 5:
            // The retreat after the squeak.
            tCat.movementSpeed = tCat.runSpeed;
            break;
        case 8:
            tCat.movementSpeed = tCat.walkSpeed;
            break;
        default:
            break;
    }
}
}  // namespace tabbyvale
