/*
 * Fills the nine-step table that the base class plays and adjusts the cat around it. The hook keys
 * on currentStep, which already names the next step while a standing clip plays, so its cases
 * often act during the previous clip.
 */
#include "cat/LitterBoxScript.h"

#include "cat/CatScript.h"
#include "cat/ClipNames.h"
#include "platform/core/Reflection.h"

namespace tabbyvale {
TV_DEFINE_CLASS(LitterBoxScript) {}

void LitterBoxScript::Start() {
    actionNameForVariables = "Poop";
    const tv::Vector3 tDummy1 = ChildPosition("Dummy1");
    const tv::Vector3 tDummy2 = ChildPosition("Dummy2");
    const tv::Vector3 tCamera = ScenePosition("RoomsDummies_Prefab/Kitchen/CameraSpawn");
    const tv::Vector3 tNone = tv::kVectorZero;

    CreateSteps(9);
    SetStep(0, tNone, tDummy1, ClipNames::Walk1, 0.5f);
    SetStep(1, tDummy1, tNone, ClipNames::Walk1, 0.1f);
    SetStep(2, tDummy2, tNone, ClipNames::Jump1, 0.1f);
    // The negative value shortens the wait: a 4 second idle clip would hold the next step for 1
    // second. Step 5's 3.0 lengthens the sitting instead.
    SetStep(3, tNone, tNone, ClipNames::StandIdle1, -3.0f);
    SetStep(4, tNone, tCamera, "", 0.0f);
    SetStep(5, tNone, tNone, ClipNames::SitLitterBox, 3.0f);
    SetStep(6, tNone, tNone, ClipNames::StandLitterBoxFinish, 0.1f);
    SetStep(7, tDummy1, tNone, ClipNames::Jump1, 0.1f);
    SetStep(8, tNone, tNone, ClipNames::StandIdle1, -2.5f);
}

void LitterBoxScript::SpecificObjectChanges() {
    CatScript& tCat = Cat();
    switch (currentStep) {
        case 0:
            // Derived from walkSpeed each time, because scaling movementSpeed in place would
            // compound every frame.
            tCat.movementSpeed = 1.5f * tCat.walkSpeed;
            break;
        case 1:
            tCat.lookAtCurrentFocus = true;
            tCat.movementSpeed = 1.5f * tCat.walkSpeed;
            break;
        case 2:
            tCat.lookAtCurrentFocus = true;
            break;
        case 3:
            tCat.lookAtCurrentFocus = false;
            break;
        case 4:
        case 6:
            // Lets the litter and sweeping sounds of the next clips play.
            tCat.lookAtCurrentFocus = false;
            SFXisPlaying = false;
            break;
        default:
            break;
    }
}
}  // namespace tabbyvale
