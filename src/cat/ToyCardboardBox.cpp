/*
 * Lays out the cat's seven steps in Start, then adds speed, gaze and visibility changes in
 * SpecificObjectChanges, which acts on the value of currentStep. The cat goes to Dummy1, jumps to
 * Dummy2, vanishes, peeks and jumps back to Dummy1. Step 4 needs no extra work and falls to the
 * default case.
 */
#include "cat/ToyCardboardBox.h"

#include "cat/CatScript.h"
#include "cat/ClipNames.h"
#include "platform/core/Reflection.h"

namespace tabbyvale {
TV_DEFINE_CLASS(ToyCardboardBox) {}

void ToyCardboardBox::Start() {
    actionNameForVariables = "CardboardBoxToy";
    const tv::Vector3 tDummy1 = ChildPosition("Dummy1");
    const tv::Vector3 tDummy2 = ChildPosition("Dummy2");
    const tv::Vector3 tNone = tv::kVectorZero;

    CreateSteps(7);
    SetStep(0, tDummy1, tNone, "", 0.0f);
    SetStep(1, tNone, tDummy2, ClipNames::StandIdle1, 0.1f);
    SetStep(2, tDummy2, tNone, ClipNames::Jump2, 0.1f);
    SetStep(3, tNone, CameraPosition(), "", 0.0f);
    SetStep(4, tNone, tNone, ClipNames::HidePeek, 1.1f);
    SetStep(5, tDummy1, tNone, ClipNames::Jump2, 0.1f);
    SetStep(6, tNone, tNone, ClipNames::StandMeowScared1, 0.1f);
}

void ToyCardboardBox::SpecificObjectChanges() {
    CatScript& tCat = Cat();
    switch (currentStep) {
        case 0:
            tCat.lookAtCurrentFocus = false;
            RunOrWalk();
            break;
        case 2:
            // The jump into the box.
            tCat.movementSpeed = 2.0f * tCat.walkSpeed;
            break;
        // No case shows the mesh again before step 5, so the cat stays hidden through step 4.
        case 3:
            // Inside the box.
            ShowCatMesh(false);
            break;
        case 5:
            // The last 4 s of the peeking clip.
            if (waitTimer <= 4.0f) {
                // Repeated calls at or below 4 just ask for the same visible state again.
                ShowCatMesh(true);
            }
            break;
        case 6:
            // Ends the doubled speed that step 2 set for the jump and that steps 3 to 5 left
            // alone.
            tCat.movementSpeed = tCat.walkSpeed;
            break;
        default:
            break;
    }
}
}  // namespace tabbyvale
