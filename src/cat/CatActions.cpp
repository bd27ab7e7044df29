/*
 * Carries out the cat's actions one frame at a time: walking, turning, idling and being petted.
 * The caller repeats a call each frame, and progress is kept in timers and in the step counters of
 * the current object or door. MoveTowards and RotateTowards report their end through
 * pReportArrival and pReportTurnDone, which advance whatever the cat is busy with. Petting is a
 * sequence driven by petTimer, and two of its walks and one turn wait for those reports. Start
 * must run first, because it fetches the cat and the camera that the other methods use.
 */
#include "cat/CatActions.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "audio/GlobalAudio.h"
#include "audio/SoundNames.h"
#include "cat/CatScript.h"
#include "cat/ClipNames.h"
#include "cat/Door.h"
#include "cat/Interactiveobject.h"
#include "cat/MouseScript.h"
#include "framework/Debug.h"
#include "framework/GameData.h"
#include "framework/GameEvents.h"
#include "framework/Scripts.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace tabbyvale {
TV_DEFINE_CLASS(CatActions) {
    c.Method("PettingFeedBackMousePosition", &CatActions::PettingFeedBackMousePosition);
}

namespace {

constexpr const char* kCatActionsTag = "[CatActions] ";

// Where the hearts of a stroke appear, in front of the cat.
const tv::Vector3 kPettingFeedbackPosition{0.0f, 0.5f, -0.07f};

// Maps a cat name from GameData to the bytes that tint the petting particles; a name not in the
// table leaves their colour as it was.
struct FurColour {
    const char* cat;
    int r, g, b;
};
constexpr std::array<FurColour, 6> kFurColours = {{
    {"Cat1", 88, 81, 75},
    {"Cat2", 204, 90, 40},
    {"Cat3", 238, 199, 165},
    {"Cat4", 25, 25, 25},
    {"Cat5", 87, 51, 19},
    {"Cat6", 135, 86, 43},
}};

// Gives null when the object cannot be loaded or has no particle system, so callers test the
// result before using the effect.
tv::ParticleSystem* LoadEffect(const char* aPath) {
    tv::GameObject* const tEffect = CatScript::LoadSharedObject(aPath);
    if (!tEffect) {
        return nullptr;
    }
    tv::ParticleSystem* const tParticles = tEffect->GetComponent<tv::ParticleSystem>();
    if (!tParticles) {
        Debug::LogError(std::string(kCatActionsTag) + aPath + " has no particle system");
    }
    return tParticles;
}

void SetRendererEnabled(tv::Component* aComponent, bool anEnabled) {
    if (!aComponent) return;
    if (tv::Renderer* const tRenderer = aComponent->GetComponent<tv::Renderer>()) {
        tRenderer->SetEnabled(anEnabled);
    }
}

// Null is passed through at each stage, so the result can go straight into SetRendererEnabled,
// which ignores null.
tv::ParticleSystem* TrailChild(tv::ParticleSystem* aTrail) {
    if (!aTrail) return nullptr;
    tv::Transform* const tChild = aTrail->transform()->Find("Trail");
    return tChild ? tChild->GetComponent<tv::ParticleSystem>() : nullptr;
}

}  // namespace

void CatActions::Start() {
    catScript = Scripts::catScript;
    mainCamera = CatScript::FindMainCamera();

    pettingFeedbackMouse = LoadEffect("Effects/MouseInputTrail_PS");
    if (pettingFeedbackMouse) {
        pettingFeedbackMouse->transform()->SetParent(transform());
        pettingFeedbackMouse->Stop();
    }
    pettingFeedback = LoadEffect("Effects/Petting_Feedback_PS");
    if (pettingFeedback) {
        pettingFeedback->transform()->SetPosition(kPettingFeedbackPosition);
        pettingFeedback->transform()->SetParent(transform());
        pettingFeedback->Stop();
    }
}

// Makes one frame's step and must be called again until the arrival branch is reached, which snaps
// the cat onto the target and reports once per call made there.
void CatActions::MoveTowards(const tv::Vector3& aTargetPosition) {
    CatScript& tCat = pCat();
    const tv::Vector3 tPosition = transform()->position();
    const float tDistance = tv::Distance(tPosition, aTargetPosition);
    if (tDistance <= ARRIVAL_DISTANCE) {
        transform()->SetPosition(aTargetPosition);
        pCrossFade(ClipNames::StandIdle1, 0.5f);
        pReportArrival();
        return;
    }

    RotateTowards(aTargetPosition);

    // The clip follows the speed: with a walkSpeed of 1, a speed of 2 still walks and 2.1 runs.
    const char* const tClip =
        tCat.movementSpeed > 2.0f * tCat.walkSpeed ? ClipNames::Run1 : ClipNames::Walk1;
    pCrossFade(tClip, 0.5f);
    if (tv::AnimationState* const tState = tCat.Anim().GetState(tClip)) {
        tState->wrapMode = tv::WrapMode::Loop;
    }

    currentFootStepSoundTimer -= tv::Time::deltaTime();
    if (currentFootStepSoundTimer <= 0.0f) {
        currentFootStepSoundTimer = FOOTSTEP_INTERVAL;
        CatScript::Audio().PlaySFX(
            currentFootStepSound == 0 ? SoundNames::CatFootStep2 : SoundNames::CatFootStep3, 0.5f,
            0);
        // Flips between 0 and 1, so the two footstep sounds take turns.
        currentFootStepSound = 1 - currentFootStepSound;
    }

    // A full step past the target would overshoot back and forth for ever at low frame rates.
    const float tStep = std::min(tCat.movementSpeed * tv::Time::deltaTime(), tDistance);
    // The last step is cut to the remaining distance and ends on the target, so the arrival is
    // reported by the next call.
    const tv::Vector3 tMoved = tPosition + tv::SafeNormalize(aTargetPosition - tPosition) * tStep;
    transform()->SetPosition(tMoved);

    const float tLift = tCat.currentState == CatScript::PET_CAT ? 0.5f : 0.25f;
    GameEvents::cameraTurnTo.Emit(tMoved + tv::Vector3(0.0f, tLift, 0.0f));
}

// The order decides who gets the arrival: an interactive object comes before a door, and both come
// before petting. Petting therefore moves on, from 0 to 1 or from 8 to 9, just when neither of
// them is set.
void CatActions::pReportArrival() {
    CatScript& tCat = pCat();
    if (Interactiveobject* const tObject = tCat.currentInteractiveobject.get()) {
        ++tObject->currentStep;
    } else if (tv::GameObject* const tDoor = tCat.currentDoorObject.get()) {
        CatScript::Audio().PlaySFX(SoundNames::DoorOpenClose, 0.2f);
        if (Door* const tUse = Door::Of(tDoor)) ++tUse->currentStep;
    } else if (tCat.currentState == CatScript::PET_CAT) {
        petTimer += 1.0f;
    } else {
        tCat.currentState = CatScript::IDLE;
    }
}

void CatActions::RotateTowards(const tv::Vector3& aTargetPosition) {
    CatScript& tCat = pCat();
    const Interactiveobject* const tObject = tCat.currentInteractiveobject.get();
    tv::GameObject* const tDoor = tCat.currentDoorObject.get();

    tv::Vector3 tTarget = aTargetPosition;
    if (tCat.lookAtCurrentFocus) {
        // With neither an object nor a door the given target stays.
        if (tObject) {
            tTarget = tObject->transform()->position();
        } else if (tDoor) {
            tTarget = tDoor->transform()->position();
        }
    }
    // Only the jump into the basket turns the cat up or down.
    const bool tBasketJump = tObject && tObject->name() == "CatBasket" && tObject->currentStep == 2;
    if (!tBasketJump) {
        // The target is put at height 0, so a cat standing on the floor at height 0 turns without
        // tilting.
        tTarget.y = 0.0f;
    }

    // The model's forward axis points away from where the cat faces.
    const tv::Quaternion tWanted =
        tv::LookRotation(transform()->position() - tTarget, tv::kVectorUp);
    // The timer is also the blend factor and grows by 0.5 a second. After about half a second it
    // reaches 0.25, and the cat snaps to the wanted rotation; with frames of 0.02 s that is some
    // 25 calls. Matching y components end the turn sooner.
    rotationTimer += tv::Time::deltaTime() * 0.5f;
    transform()->SetRotation(tv::Slerp(transform()->rotation(), tWanted, rotationTimer));
    if (rotationTimer < 0.25f && transform()->rotation().y != tWanted.y) {
        return;
    }

    transform()->SetRotation(tWanted);
    if (GameData::currentRoom == Room::DressingRoom) {
        GameEvents::catTurnEnded.Emit();
    }
    pReportTurnDone();
    rotationTimer = 0.0f;
}

// Turns also finish during a walk, since MoveTowards calls RotateTowards. That is why each case
// checks its state or step first: petting walks run at petTimer 0 and 8, so a turn ending there
// does not match 1 and changes nothing.
void CatActions::pReportTurnDone() {
    CatScript& tCat = pCat();
    Interactiveobject* const tObject = tCat.currentInteractiveobject.get();
    Door* const tDoor = Door::Of(tCat.currentDoorObject.get());
    if (tObject && tObject->currentState == Interactiveobject::ROTATION) {
        // The mouse and the ball advance these steps themselves when the toy gets there.
        const int tStep = tObject->currentStep;
        const bool tToyAdvances =
            tObject->name() == "ToyMouse" ||
            (tObject->name() == "ToyWoolenBall" && (tStep == 3 || tStep == 4 || tStep == 7));
        if (!tToyAdvances) {
            tObject->currentStep = tStep + 1;
        }
    } else if (tCat.currentState == CatScript::COOKIE) {
        GameEvents::catFacedTreat.Emit();
    } else if (tDoor && tDoor->currentStep == Door::TURN_TO_DOOR) {
        // The door's step is advanced before the cat lets go of it; afterwards the cat is idle and
        // no longer refers to the door.
        tDoor->currentStep = Door::SWITCH_ROOMS;
        tCat.currentDoorObject = nullptr;
        tCat.currentState = CatScript::IDLE;
    } else if (tCat.currentState == CatScript::PET_CAT && petTimer == 1.0f) {
        petTimer = 2.0f;
    }
}

void CatActions::IdleAnimationSequence(float crossfadeTimer) {
    currentIdleTimer += tv::Time::deltaTime();
    if (currentIdleTimer > IDLE_CLIP_SECONDS) {
        currentIdleTimer = 0.0f;
        pNextIdleAnimation();
    }

    const std::string tNumber = std::to_string(currentIdleAnimation);
    const std::string tClip = "SitIdle" + tNumber + "_Animation";
    pCrossFade(tClip, crossfadeTimer);

    // Only these clips have a sound, started with the clip.
    if (currentIdleAnimation == 1 || currentIdleAnimation == 4 || currentIdleAnimation == 5) {
        const tv::AnimationState* const tState = pCat().Anim().GetState(tClip);
        GlobalAudio& tAudio = CatScript::Audio();
        const char* const tSound = currentIdleAnimation == 1   ? SoundNames::CatSitIdle1
                                   : currentIdleAnimation == 4 ? SoundNames::CatSitIdle4
                                                               : SoundNames::CatSitIdle5;
        // Several frames can fall within the first 0.05 s, for example at 0, 0.02 and 0.04, so the
        // sound is also looked up by name to avoid starting it again.
        if (tState && tState->time < 0.05f &&
            !tAudio.GetSFX(std::string(SoundNames::LastName(tSound)))) {
            tAudio.PlaySFX(tSound);
        }
    }
}

void CatActions::pNextIdleAnimation() {
    // Numbers run from 1 to IDLE_CLIP_COUNT: the remainder of the last one is 0, which becomes 1
    // again.
    currentIdleAnimation = currentIdleAnimation % IDLE_CLIP_COUNT + 1;
}

// Counts the time over repeated calls; once past the limit it silences the sounds, moves on to the
// next idle clip and sends the cat walking to a random floor point.
void CatActions::RandomInactiveAction() {
    playerInactiveTimer += tv::Time::deltaTime();
    if (playerInactiveTimer <= INACTIVE_SECONDS) {
        return;
    }
    CatScript::Audio().StopAllSFX();
    currentIdleTimer = 0.0f;
    pNextIdleAnimation();
    playerInactiveTimer = 0.0f;
    const float tX = tv::Random::Range(-1.5f, 1.5f);
    const float tZ = tv::Random::Range(-2.5f, -1.0f);
    pCat().moveTowardsPoint = tv::Vector3(tX, 0.0f, tZ);
    pCat().currentState = CatScript::WALK;
}

// The value of petTimer is the phase. At exactly 0, 1, 8 and 9 it does not run by itself: 0 and 8
// wait for an arrival, 1 for the end of a turn, and 9 closes the action. Between 2 and 8 it grows
// with time, and the upper bounds are clamped so that a long frame cannot jump over a phase.
void CatActions::PettingCat() {
    CatScript& tCat = pCat();
    const float tDelta = tv::Time::deltaTime();
    float& t = petTimer;

    if (t == 0.0f) {
        PettingFeedBackMousePosition();
        pPutEyesOnCamera();
        // The speed was chosen by the click on the cat.
        MoveTowards(CatScript::PETTING_SPOT);
    } else if (t == 1.0f) {
        RotateTowards(pCameraPosition());
    } else if (t >= 2.0f && t < 3.0f) {
        pCrossFade(ClipNames::StandPawsToScreen1, 0.1f);
        // Growing at twice the clock rate, this phase lasts half a second; the phases below that
        // use 0.5 take two seconds.
        t = std::min(t + 2.0f * tDelta, 3.0f);
    } else if (t >= 3.0f && t < 4.0f) {
        pStroke();
    } else if (t >= 4.0f && t < 5.0f) {
        pPurr();
        pCrossFade(ClipNames::PawsScreenPet1, 0.1f);
        t = std::min(t + tDelta, 5.0f);
    } else if (t >= 5.0f && t < 6.0f) {
        pPurr();
        pCrossFade(ClipNames::PawsScreenLick1, 0.1f);
        t = std::min(t + 0.5f * tDelta, 6.0f);
    } else if (t >= 6.0f && t < 7.0f) {
        CatScript::Audio().StopSFX("CatPurr");
        // The clamp in the phase before lands on exactly 6, so this equality holds on entry and
        // stops holding once time has been added.
        if (t == 6.0f) {
            tCat.DoneToyParticle();
        }
        t = std::min(t + 0.5f * tDelta, 7.0f);
    } else if (t >= 7.0f && t < 8.0f) {
        pCrossFade(ClipNames::PawsScreenToStand1, 0.1f);
        t += tDelta;
        if (t > 8.0f) {
            pCrossFade(ClipNames::StandIdle1, 0.0f);
            // Cut back to exactly 8, because a value such as 8.02 would match none of the branches
            // and the sequence would stand still.
            t = 8.0f;
        }
    } else if (t == 8.0f) {
        // The walk to the petting spot may have been a run; the way back is at walking speed.
        tCat.movementSpeed = tCat.walkSpeed;
        MoveTowards(CatScript::CatSpawnOf(Room::LivingRoom));
    } else if (t == 9.0f) {
        tCat.VarsAfterAction("Pet");
        tCat.NoActionAllowed = false;
        t = 0.0f;
        tCat.currentState = CatScript::IDLE;
    }
}

void CatActions::pStroke() {
    pPutEyesOnCamera();
    petTimer += 0.5f * tv::Time::deltaTime();
    // Reaching 4 exactly would end the phase as surely as passing it: only a stroked cat
    // (or a sad one) may leave it.
    if (petTimer >= 4.0f && happyness < 170.0f) {
        // Going back to 3.5 gives another second of stroking at this rate before the check can
        // trigger again.
        petTimer = 3.5f;
    }

    const tv::Camera* const tCamera = mainCamera ? mainCamera->GetComponent<tv::Camera>() : nullptr;
    if (!tCamera) {
        throw std::logic_error("CatActions: the cat's camera has no Camera");
    }
    tv::RaycastHit tHit;
    // Stroking and sadness are both handled inside this test, so while the ray hits nothing within
    // 100 units, neither happyness nor sadnessTimer changes.
    if (tv::Physics::Raycast(tCamera->ScreenPointToRay(tv::Input::mousePosition()), tHit, 100.0f,
                             tv::Physics::kAllLayers)) {
        if (tv::Input::GetMouseButton(0)) {
            pPurr();
            // Holding the button is enough to clear the sadness; happyness grows by what the
            // pointer script measures as movement.
            sadnessTimer = 0.0f;
            if (MouseScript* const tPointer = Scripts::mouseScript.get())
                happyness += tPointer->CalculateMouseMovement();
            for (tv::ParticleSystem* tTrail :
                 {pettingFeedbackMouse.get(), TrailChild(pettingFeedbackMouse.get())}) {
                if (!tTrail) continue;
                SetRendererEnabled(tTrail, true);
                tTrail->emissionEnabled = true;
            }
            PettingFeedBackMousePosition();
            if (tv::ParticleSystem* const tHearts = pettingFeedback.get()) {
                for (const FurColour& tFur : kFurColours) {
                    if (GameData::cat == tFur.cat) {
                        tHearts->startColor = tv::Color::FromBytes(tFur.r, tFur.g, tFur.b, 255);
                    }
                }
                const float tX = tv::Random::Range(-0.1f, 0.1f);
                // The pointer's viewport height serves as a world height, kept in a narrow band: a
                // pointer at 0.9 puts the particles at 0.55.
                const float tY = tv::Clamp(pPointerViewportPoint().y, 0.45f, 0.55f);
                tHearts->transform()->SetPosition(tv::Vector3(tX, tY, -0.02f));
                tHearts->emissionEnabled = true;
                SetRendererEnabled(tHearts, true);
                tHearts->Play();
            }
            pCrossFade(ClipNames::PawsScreenPet1, 0.1f);
        } else {
            CatScript::Audio().StopSFX("CatPurr");
            // With the timer at zero, the next press purrs at once instead of waiting out the rest
            // of the interval.
            purrTimer = 0.0f;
            pStopTrail();
            pHideTrails();
            sadnessTimer += tv::Time::deltaTime();
            pCrossFade(ClipNames::PawsScreenIdle1, 0.1f);
        }
    }

    // Left alone too long, the cat stands up; the "Pet" action still follows.
    if (sadnessTimer >= SADNESS_SECONDS) {
        petTimer = 7.0f;
    }
    if (mousePetCatTimer > 0.0f) {
        mousePetCatTimer -= tv::Time::deltaTime();
    }
    pStrokeSounds();
}

// Picks the sound by how far happyness has come, and also steers the phase: above 150 and below
// 200 the timer is held at 3.5, and from 200 on it may run up to 4, where the next phase begins.
void CatActions::pStrokeSounds() {
    const float h = happyness;
    if (h > 50.0f && h < 100.0f) {
        pGatedSound(SoundNames::Pet1);
    } else if (h >= 100.0f && h < 150.0f) {
        pGatedSound(SoundNames::Pet2);
    } else if (h > 150.0f && h < 200.0f) {
        pGatedSound(SoundNames::Pet3);
        petTimer = 3.5f;
    } else if (h >= 200.0f) {
        pStopTrail();
        pHideTrails();
        pGatedSound(SoundNames::Pet4);
        // Caps the timer so that the next phase starts at its beginning and plays in full.
        petTimer = std::min(petTimer, 4.0f);
    }
}

// The pause is shared by the four stroke sounds, so after happyness enters a new range its sound
// still waits for the gap left by the previous one.
void CatActions::pGatedSound(const char* aSound) {
    if (mousePetCatTimer <= 0.0f) {
        CatScript::Audio().PlaySFX(aSound);
        mousePetCatTimer = STROKE_SOUND_GAP;
    }
}

// Meant to be called each frame of a purring phase; the countdown starts the sound again once per
// PURR_INTERVAL.
void CatActions::pPurr() {
    purrTimer -= tv::Time::deltaTime();
    if (purrTimer <= 0.0f) {
        purrTimer = PURR_INTERVAL;
        CatScript::Audio().PlaySFX(SoundNames::CatPurr, 0.5f);
    }
}

void CatActions::pHideTrails() {
    // Turning the renderers off also hides particles already in the air; the next stroke turns
    // them on again.
    SetRendererEnabled(pettingFeedbackMouse.get(), false);
    SetRendererEnabled(TrailChild(pettingFeedbackMouse.get()), false);
    if (pettingFeedback) {
        pettingFeedback->Stop();
    }
}

void CatActions::pStopTrail() {
    if (pettingFeedbackMouse) {
        pettingFeedbackMouse->Stop();
    }
}

void CatActions::PettingFeedBackMousePosition() {
    if (!pettingFeedbackMouse) {
        return;
    }
    const tv::Vector3 v = pPointerViewportPoint();
    // The viewport centre (0.5, 0.5) maps to x and y of 0; a pointer at (0.9, 0.75) gives 1.08 and
    // 0.5.
    pettingFeedbackMouse->transform()->SetPosition(
        tv::Vector3((v.x - 0.5f) * 2.7f, (v.y - 0.5f) * 2.0f, v.z - 0.1f));
    pettingFeedbackMouse->Play();
}

void CatActions::pPutEyesOnCamera() {
    if (tv::GameObject* const tCenter = pCat().eyeLookAtCenter.get()) {
        tCenter->transform()->SetPosition(pCameraPosition());
    }
}

void CatActions::pCrossFade(const std::string& aClip, float aFade) {
    pCat().Anim().CrossFade(aClip, aFade);
}

// Throws instead of returning a default point, since the turn and the gaze would otherwise aim at
// a wrong place.
tv::Vector3 CatActions::pCameraPosition() const {
    if (!mainCamera) {
        throw std::logic_error("CatActions: the cat has no camera");
    }
    return mainCamera->transform()->position();
}

tv::Vector3 CatActions::pPointerViewportPoint() const {
    const tv::Camera* const tCamera = mainCamera ? mainCamera->GetComponent<tv::Camera>() : nullptr;
    if (!tCamera) {
        throw std::logic_error("CatActions: the cat's camera has no Camera");
    }
    return tCamera->ScreenToViewportPoint(tv::Input::mousePosition());
}

// Gives a reference, so callers need no null check; without a registered cat the action stops here
// with an exception.
CatScript& CatActions::pCat() const {
    if (!catScript) {
        throw std::logic_error("CatActions: no cat is registered");
    }
    return *catScript;
}
}  // namespace tabbyvale
