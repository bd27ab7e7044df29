/*
 * Moves the cat through eight steps and hands the sneaker over to its head and back. Start records
 * the sneaker's position, rotation and parent, step 5 attaches it to the skull, and pPutBack
 * restores the recorded values at step 8 or when ResetObject is called. The skull has to be looked
 * up in step 0, before step 5 uses it.
 */
#include "cat/ToySneaker.h"

#include "audio/GlobalAudio.h"
#include "cat/CatScript.h"
#include "cat/ClipNames.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"

namespace tabbyvale {
TV_DEFINE_CLASS(ToySneaker) {}

void ToySneaker::Start() {
    // The home pose and parent are recorded here because step 5 changes them, and pPutBack has no
    // other source for them.
    ShoeStartPosition = transform()->position();
    ShoeStartRotation = transform()->eulerAngles();
    pHomeParent = transform()->parent();
    actionNameForVariables = "SneakerToy";
    const tv::Vector3 tNone = tv::kVectorZero;

    CreateSteps(8);
    SetStep(0, ChildPosition("ToysSneakerCatPosition1Dummy"), tNone, "", 0.0f);
    SetStep(1, tNone, transform()->position(), ClipNames::StandToAttack1, 0.0f);
    SetStep(2, tNone, tNone, ClipNames::StandToAttack1, -0.2f);
    SetStep(3, ChildPosition("ToysSneakerCatPosition2Dummy"), tNone, ClipNames::AttackJump1, 0.1f);
    SetStep(4, tNone, tNone, ClipNames::StandFrontLowIdle1, -0.8f);
    SetStep(5, tNone, tNone, ClipNames::StandShakeItem1, 3.0f);
    SetStep(6, tNone, tNone, ClipNames::StandFrontLowIdle1, 0.9f);
    SetStep(7, tNone, tNone, ClipNames::StandMeowScared1, 0.2f);
}

void ToySneaker::SpecificObjectChanges() {
    CatScript& tCat = Cat();
    switch (currentStep) {
        case 0:
            CatHeadGameObject = tv::GameObject::Find(std::string(CatScript::OBJECT_NAME) + "/" +
                                                     CatScript::BONE_PATH_SKULL);
            // Step 5 switches the wrap mode to Loop, so each new game has to set Once again.
            tCat.Anim().SetWrapMode(tv::WrapMode::Once);
            tCat.lookAtCurrentFocus = false;
            RunOrWalk();
            break;
        case 1:
            tCat.movementSpeed = tCat.walkSpeed;
            tCat.lookAtCurrentFocus = true;
            break;
        case 3:
            // The attack jump.
            tCat.movementSpeed = 1.0f;
            break;
        case 4:
            tCat.movementSpeed = tCat.walkSpeed;
            break;
        case 5:
            // Picked up: from here on the sneaker moves with the head.
            tCat.Anim().SetWrapMode(tv::WrapMode::Loop);
            // If step 0 found no skull, the sneaker stays where it is and the cat shakes without
            // it.
            if (tv::GameObject* const tHead = CatHeadGameObject.get()) {
                // This step can run many times, so the parent is changed only on the first pass.
                if (transform()->parent() != tHead->transform()) {
                    transform()->SetParent(tHead->transform());
                }
                // The offset is added as it stands, without the head's rotation. With the head at
                // (1, 1, 1) the sneaker sits at (1.15, 0.7, 1.15). Once this step ends, being a
                // child of the head is what carries it along.
                transform()->SetPosition(tHead->transform()->position() + MOUTH_OFFSET);
            }
            break;
        // CreateSteps(8) makes steps 0 to 7, so 8 is the value after the last step and the place
        // to clean up.
        case 8: {
            GlobalAudio& tAudio = CatScript::Audio();
            if (tAudio.GetSFX("CatGrowlSoft1")) {
                tAudio.StopSFX("CatGrowlSoft1");
            }
            pPutBack();
            break;
        }
        default:
            break;
    }
}

void ToySneaker::ResetObject() {
    pPutBack();
}

void ToySneaker::pPutBack() {
    // The parent goes back first, so that the position and rotation set afterwards are the final
    // ones. Calling this again sets the same values.
    transform()->SetParent(pHomeParent.get());
    transform()->SetPosition(ShoeStartPosition);
    transform()->SetEulerAngles(ShoeStartRotation);
}
}  // namespace tabbyvale
