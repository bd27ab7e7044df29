/*
 * Runs the mouse through six scene points while the cat watches and chases it. Start fills the
 * step table, SpecificObjectChanges picks the action for currentStep, and MoveTowards moves the
 * mouse and raises currentStep on arrival. The mouse runs in steps 0, 1, 3, 4, 6 and 7. Steps 2, 5
 * and 8 are the cat's chases, whose targets are written during the run just before them.
 */
#include "cat/ToyMouse.h"

#include <algorithm>
#include <string>

#include "audio/GlobalAudio.h"
#include "audio/SoundNames.h"
#include "cat/CatScript.h"
#include "cat/ClipNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"

namespace tabbyvale {
TV_DEFINE_CLASS(ToyMouse) {
    c.Field("movementSpeed", &ToyMouse::movementSpeed);
}

void ToyMouse::Start() {
    actionNameForVariables = "MouseToy";
    // The scene names count from 1 and the array from 0, so dummyPositions[0] is Dummy1 and
    // dummyPositions[5] is Dummy6.
    for (int i = 0; i < POINT_COUNT; ++i) {
        dummyPositions[static_cast<std::size_t>(i)] =
            ScenePosition("ToyMouseParent/Dummy" + std::to_string(i + 1));
    }

    // Every turn and chase entry starts at the mouse so that none of them reads as "no step":
    // the turns follow the mouse itself, and the chases are set while the mouse runs.
    const tv::Vector3 tMouse = transform()->position();
    const tv::Vector3 tNone = tv::kVectorZero;
    CreateSteps(10);
    SetStep(0, tNone, tMouse, ClipNames::StandFrontLowIdle1, -1.0f);
    SetStep(1, tNone, tMouse, ClipNames::StandFrontLowIdle1, -0.8f);
    SetStep(2, tMouse, tNone, ClipNames::Run1, 0.1f);
    SetStep(3, tNone, tMouse, ClipNames::AttackLowPaw1, 3.0f);
    SetStep(4, tNone, tMouse, ClipNames::StandFrontLowIdle1, 3.0f);
    SetStep(5, tMouse, tNone, ClipNames::Run1, 0.1f);
    SetStep(6, tNone, tMouse, ClipNames::AttackLowPaw2, 3.0f);
    SetStep(7, tNone, tMouse, ClipNames::StandFrontLowIdle1, 3.0f);
    SetStep(8, tMouse, tNone, ClipNames::Run1, 0.1f);
    SetStep(9, tNone, tNone, ClipNames::StandMeowScared1, 0.1f);

    startRotation = transform()->rotation();
}

void ToyMouse::SpecificObjectChanges() {
    CatScript& tCat = Cat();
    switch (currentStep) {
        case 0:
            MoveTowards(dummyPositions[0]);
            tCat.movementSpeed = tCat.runSpeed;
            // The cat watches the mouse for the whole game.
            tCat.lookAtCurrentFocus = true;
            break;
        case 1:
            // Each call of this step overwrites the position Start gave step 2, so the entry
            // follows the mouse until the run ends. Steps 4 and 7 do the same for steps 5 and 8.
            pSetChaseTarget(2, tv::Vector3(0.4f, 0.0f, -0.2f));
            MoveTowards(dummyPositions[1]);
            break;
        case 3:
            MoveTowards(dummyPositions[2]);
            break;
        case 4:
            pSetChaseTarget(5, tv::Vector3(-0.2f, 0.0f, 0.3f));
            MoveTowards(dummyPositions[3]);
            break;
        case 6:
            MoveTowards(dummyPositions[4]);
            break;
        case 7:
            pSetChaseTarget(8, tv::Vector3(-0.2f, 0.0f, 0.3f));
            MoveTowards(dummyPositions[5]);
            break;
        // The mouse stands still in the chase steps, so its running sound stops here; the next
        // MoveTowards finds no such sound and starts it again.
        case 2:
        case 5:
        case 8:
            CatScript::Audio().StopSFX("ToyMouseRun");
            break;
        default:
            break;
    }
}

// The offset is subtracted: a mouse at (2, 0, 1) with offset (0.4, 0, -0.2) sends the cat to (1.6,
// 0, 1.2).
void ToyMouse::pSetChaseTarget(int aStep, const tv::Vector3& anOffset) {
    positions[aStep] = transform()->position() - anOffset;
}

void ToyMouse::MoveTowards(const tv::Vector3& aTarget) {
    GlobalAudio& tAudio = CatScript::Audio();
    // This runs on every call of a leg, so the lookup keeps a sound that is already there from
    // being started again.
    if (!tAudio.GetSFX("ToyMouseRun")) {
        tAudio.PlaySFX(SoundNames::ToyMouseRun, 1.0f, -1);
    }

    // Puts back the rotation without the model pitch. Turning from the shown rotation instead
    // would add MODEL_PITCH again on each call.
    transform()->SetRotation(saveRotation);
    const tv::Vector3 tPosition = transform()->position();
    // The direction runs from the target to the mouse, so the wanted forward axis points away from
    // the way it travels.
    const tv::Quaternion tWanted = tv::LookRotation(tPosition - aTarget, tv::kVectorUp);
    // Never reset, so after 2 s of running in all the mouse turns at once.
    rotationTimer += tv::Time::deltaTime() * 0.5f;
    transform()->SetRotation(
        tv::Lerp(transform()->rotation(), tWanted, std::min(rotationTimer, 1.0f)));

    // A full step past the target would overshoot back and forth for ever at low frame rates.
    const float tDistance = tv::Distance(tPosition, aTarget);
    // At speed 1 and a 0.1 s frame the step is 0.1, but with only 0.06 left it is 0.06 and ends on
    // the target.
    const float tStep = std::min(movementSpeed * tv::Time::deltaTime(), tDistance);
    transform()->SetPosition(tPosition + tv::SafeNormalize(aTarget - tPosition) * tStep);

    // Saved before the pitch is added, so the next call can go on turning from the plain heading.
    saveRotation = transform()->rotation();
    transform()->SetEulerAngles(transform()->eulerAngles() + tv::Vector3(MODEL_PITCH, 0.0f, 0.0f));

    // Within 0.02 of the target the mouse is put exactly on it, so the next leg starts from the
    // point itself. The step advances inside this call, and the new step's case runs from the next
    // call on.
    if (tv::Distance(transform()->position(), aTarget) < 0.02f) {
        transform()->SetPosition(aTarget);
        ++currentStep;
    }
}

void ToyMouse::ResetObject() {
    // Dummy6 is where the run of step 7 ends, so a finished game leaves the mouse in place, while
    // one cut short moves it there.
    transform()->SetPosition(dummyPositions[POINT_COUNT - 1]);
    transform()->SetRotation(startRotation);
}
}  // namespace tabbyvale
