/*
 * Runs the cat as a state machine: ProcessMouseData turns a click into a state, and Update carries
 * out that state frame by frame. Movement, turning, idling and petting are passed on to CatActions
 * and the needs to CatVars, both fetched in Awake. NoActionAllowed is the lock that holds back
 * clicks while the cat is petted, uses an object or goes through a door; EndPetting and
 * ResetCatToIdle release it. Start finds the bones and dummies that RotateEyes needs, and
 * ResetCatToIdle brings the cat back to sitting from any state.
 */
#include "cat/CatScript.h"

#include <array>
#include <optional>
#include <stdexcept>
#include <utility>

#include "audio/GlobalAudio.h"
#include "audio/SoundNames.h"
#include "cat/CatActions.h"
#include "cat/CatVars.h"
#include "cat/ClipNames.h"
#include "cat/Door.h"
#include "cat/Interactiveobject.h"
#include "framework/Debug.h"
#include "framework/GameData.h"
#include "framework/GameEvents.h"
#include "framework/GameScript.h"
#include "framework/Scripts.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"

namespace tabbyvale {
TV_DEFINE_CLASS(CatScript) {
    c.Field("CatMaterial", &CatScript::CatMaterial);
    c.Field("movementSpeed", &CatScript::movementSpeed);
    c.Field("runSpeed", &CatScript::runSpeed);
    c.Field("walkSpeed", &CatScript::walkSpeed);
    c.Method("ResetCatToIdle", &CatScript::ResetCatToIdle);
    c.Method("DoneToyParticle", &CatScript::DoneToyParticle);
    c.Method("EquipHatOrCollar", &CatScript::EquipHatOrCollar);
}

namespace {

constexpr const char* kCatScriptTag = "[CatScript] ";

// Clips whose end the dressing room waits for before the cat sits down again.
constexpr std::array<const char*, 9> kPutOnClips = {
    ClipNames::PutOnHat1,    ClipNames::PutOnHat2,    ClipNames::PutOnHat3,
    ClipNames::PutOnCollar1, ClipNames::PutOnCollar2, ClipNames::PutOnCollar3,
    ClipNames::PutOnShoes1,  ClipNames::PutOnShoes2,  ClipNames::PutOnShoes3};

}  // namespace

// pActions throws when catActions is empty, and the needs wrappers use catVars directly, so both
// must be in place before the first click or frame.
void CatScript::Awake() {
    Scripts::catScript = this;
    gameObject()->SetName(OBJECT_NAME);
    catVars = GetComponent<CatVars>();
    catActions = GetComponent<CatActions>();
}

void CatScript::Start() {
    if (tv::GameObject* const tFinish = LoadSharedObject("Effects/Done_Toy_PS")) {
        tFinishParticles = tFinish->GetComponent<tv::ParticleSystem>();
        tFinish->transform()->SetParent(transform());
        if (tFinishParticles) {
            // Keeps the effect quiet until DoneToyParticle plays it; this one copy is reused for
            // each burst.
            tFinishParticles->Stop();
        } else {
            Debug::LogError(std::string(kCatScriptTag) +
                            "Effects/Done_Toy_PS has no particle system");
        }
    }

    mainCamera = FindMainCamera();

    const std::string tSkull = BONE_PATH_SKULL;
    headTransform = transform()->Find(tSkull);
    // The left and right dummies are children of the centre dummy, so moving the centre carries
    // both aim points along. RotateEyes depends on this.
    tv::Transform* const tCenter = transform()->Find(tSkull + "/CenterDummy");
    tv::Transform* const tLeft = transform()->Find(tSkull + "/CenterDummy/LeftDummy");
    tv::Transform* const tRight = transform()->Find(tSkull + "/CenterDummy/RightDummy");
    eyeLookAtCenter = tCenter ? tCenter->gameObject() : nullptr;
    eyeLLookAt = tLeft ? tLeft->gameObject() : nullptr;
    eyeRLookAt = tRight ? tRight->gameObject() : nullptr;
    eyeL = transform()->Find(tSkull + "/CatLEye");
    eyeR = transform()->Find(tSkull + "/CatREye");
    if (!headTransform || !eyeLookAtCenter || !eyeLLookAt || !eyeRLookAt || !eyeL || !eyeR) {
        // A missing part is only logged: RotateEyes then returns at once and the cat works on with
        // still eyes.
        Debug::LogError(std::string(kCatScriptTag) +
                        "the cat's skull, eyes or eye dummies are missing");
    }

    // The order here is the order in which EquipHatOrCollar plays the clips.
    clothAnimations = {ClipNames::PutOnCollar1, ClipNames::PutOnCollar2, ClipNames::PutOnHat1,
                       ClipNames::PutOnHat2,    ClipNames::PutOnShoes1,  ClipNames::PutOnShoes2};
    currentClothAnimation = 0;
}

void CatScript::Update() {
    if (!GameScript::Started()) {
        return;
    }

    // Set afresh each frame, so a change of room takes effect at the next Update without the room
    // code having to touch the cat.
    if (tv::Collider* const tCollider = GetComponent<tv::Collider>()) {
        tCollider->SetEnabled(GameData::currentRoom == Room::LivingRoom);
    }
    RunNeedsTick();

    switch (currentState) {
        case IDLE:
            if (GameData::currentRoom == Room::DressingRoom) {
                pDressingRoomIdleBehaviour();
            } else {
                pIdleBehaviour();
            }
            break;
        case WALK:
            RotateEyes(pCameraPosition());
            // Overwrites a runSpeed left by a petting that was broken off on the way, so a plain
            // walk is never a run.
            movementSpeed = walkSpeed;
            MoveTowards(moveTowardsPoint);
            break;
        case USE_INTERACTIVEOBJECT:
            if (const Interactiveobject* const tObject = currentInteractiveobject.get()) {
                // On the way back from the object the eyes go to the camera whatever
                // lookAtCurrentFocus says; before that they follow the object only while the flag
                // is set.
                if (tObject->currentState == Interactiveobject::RETURN) {
                    RotateEyes(pCameraPosition());
                } else if (lookAtCurrentFocus) {
                    RotateEyes(tObject->transform()->position());
                }
            }
            break;
        case PET_CAT:
            PettingCat();
            break;
        case NONE:
        case COOKIE:
        case DOOR:
            // The treat is driven by the interface and the walk through a door by the door.
            break;
    }
}

void CatScript::pIdleBehaviour() {
    // Lets Happy1 play nearly to its end before the idle clips take over: a 4 s clip holds them
    // back until 2.5 s have played. In the kitchen the cat idles but does not wander off.
    if (pClipHasLessLeftThan(ClipNames::Happy1, 1.5f)) {
        IdleAnimationSequence(0.5f);
        if (GameData::currentRoom != Room::Kitchen) {
            RandomInactiveAction();
        }
    }
    const tv::Vector3 tCamera = pCameraPosition();
    RotateEyes(tCamera);
    RotateTowards(tCamera);
}

void CatScript::pDressingRoomIdleBehaviour() {
    bool tPuttingOn = false;
    for (const char* tClip : kPutOnClips) {
        tPuttingOn = tPuttingOn || Anim().IsPlaying(tClip);
    }
    // Sitting waits for two things: no put-on clip may be playing at all, while ShowingOff may be
    // blended out during its last half second.
    if (!tPuttingOn && pClipHasLessLeftThan(ClipNames::ShowingOff, 0.5f)) {
        Anim().CrossFade(ClipNames::SitIdle1, 0.1f);
    }
    // The dressing room turns the body.
    RotateEyes(pCameraPosition());
}

// Also true when the clip is unknown or not playing, so callers can read it as "this clip no
// longer stands in the way". With a 3 s clip and aSeconds 0.5 it is false until time passes 2.5.
bool CatScript::pClipHasLessLeftThan(const char* aClip, float aSeconds) const {
    tv::Animation& tAnim = Anim();
    const tv::AnimationState* const tState = tAnim.GetState(aClip);
    if (!tState || !tAnim.IsPlaying(aClip)) {
        return true;
    }
    return tState->time > tState->length() - aSeconds;
}

void CatScript::ProcessMouseData(const std::string& aMessage, tv::GameObject* aCurrentHit,
                                 const tv::Vector3& aMouseClickPosition) {
    // Comes before every early return, so even a click that is otherwise ignored counts as the
    // player being active.
    pActions().playerInactiveTimer = 0.0f;

    // Must be tested before NoActionAllowed, which is set during a petting and would swallow the
    // click that is meant to break it off.
    if (currentState == PET_CAT) {
        // From the paws-on-screen pose on, the petting runs to its end.
        if (pActions().petTimer >= 4.0f || aMessage == "Cat") {
            return;
        }
        pShowMesh();
        Audio().StopAllSFX();
        if (aMessage == "Floor") {
            Audio().PlaySFX(SoundNames::TapFloor, 0.4f, 0);
            // EndPetting releases the lock but leaves currentState alone, so the state is set to
            // WALK below for both branches.
            EndPetting();
            moveTowardsPoint = aMouseClickPosition;
        } else {
            Audio().PlaySFX(SoundNames::Tap1);
            EndPetting();
            // A click on anything but the floor or the cat only ends the petting and sends the cat
            // to the room's spawn point; the clicked object or door is not used.
            moveTowardsPoint = CatSpawnOf(GameData::currentRoom);
        }
        currentState = WALK;
        return;
    }

    if (NoActionAllowed) {
        // Only the basket lets a click through: a floor click wakes the sleeping cat, which
        // then walks to the clicked point instead of the spawn point.
        Interactiveobject* const tObject = currentInteractiveobject.get();
        if (isSleeping && aMessage == "Floor" && tObject && tObject->name() == "CatBasket") {
            tObject->returnPosition = aMouseClickPosition;
            // Clearing the flag and advancing the step belong together: the basket's step 5 would
            // set the flag again if the step stayed. From 5 the increment leads to 6, the stretch.
            isSleeping = false;
            ++tObject->currentStep;
        }
        return;
    }

    if (aMessage == "Cat") {
        Audio().StopAllSFX();
        Audio().PlaySFX(SoundNames::ObjectPickUp);
        // From (0, 0, 2) the petting spot is 2.7 away and the cat runs; from (0, 0, 1) it is 1.7
        // and the cat walks. Exactly 2 is still a walk.
        movementSpeed =
            tv::Distance(transform()->position(), PETTING_SPOT) > 2.0f ? runSpeed : walkSpeed;
        CatActions& tActions = pActions();
        // petTimer and purrTimer are not reset here, since EndPetting sets them to 0.
        tActions.sadnessTimer = 0.0f;
        tActions.lickWaitTimer = 0.0f;
        tActions.lickParticles = 0.0f;
        tActions.happyness = 0.0f;
        NoActionAllowed = true;
        currentState = PET_CAT;
        Audio().PlaySFX(SoundNames::TapCat1);
    } else if (aMessage == "Interactiveobject") {
        Interactiveobject* const tObject = Interactiveobject::Of(aCurrentHit);
        // Without its component nothing would ever clear NoActionAllowed again.
        if (!tObject) {
            Debug::LogError(std::string(kCatScriptTag) +
                            "the clicked object has no Interactiveobject");
            return;
        }
        Audio().StopAllSFX();
        Audio().PlaySFX(SoundNames::ObjectPickUp);
        NoActionAllowed = true;
        currentInteractiveobject = tObject;
        // The object is stored before it is activated, so currentInteractiveobject already names
        // it while Activate runs.
        tObject->Activate(tv::Distance(transform()->position(), tObject->transform()->position()));
        currentState = USE_INTERACTIVEOBJECT;
    } else if (aMessage == "Door") {
        // Doors are found on the hit object or its parents, so a click on part of a door counts.
        Door* const tDoor = Door::Of(aCurrentHit);
        if (!tDoor) {
            Debug::LogError(std::string(kCatScriptTag) + "the clicked object has no Door");
            return;
        }
        tDoor->Use();
        Audio().StopAllSFX();
        currentState = DOOR;
        NoActionAllowed = true;
        // Keeps the object that was hit, which may be just a part of the door; ResetCatToIdle
        // looks up the Door from it again.
        currentDoorObject = aCurrentHit;
    } else if (aMessage == "Floor") {
        Audio().StopAllSFX();
        // A floor walk does not set the lock, so another click on the way can give a new target or
        // a new action.
        moveTowardsPoint = aMouseClickPosition;
        currentState = WALK;
    }
}

// Also called by ResetCatToIdle when no petting is running, so it has to work from any state; the
// particle systems may be absent.
void CatScript::EndPetting() {
    CatActions& tActions = pActions();
    if (tActions.pettingFeedback) {
        tActions.pettingFeedback->emissionEnabled = false;
    }
    if (tActions.pettingFeedbackMouse) {
        tActions.pettingFeedbackMouse->emissionEnabled = false;
    }
    tActions.purrTimer = 0.0f;
    tActions.petTimer = 0.0f;
    Audio().StopSFX("CatPurr");
    NoActionAllowed = false;
}

void CatScript::pShowMesh() {
    if (tv::Transform* const tMesh = transform()->Find("CatMesh")) {
        if (tv::Renderer* const tRenderer = tMesh->GetComponent<tv::Renderer>()) {
            tRenderer->SetEnabled(true);
        }
    }
}

// The order matters: the object and the door are ended first, and the cat's own flags, state and
// speed are written last, so they overrule whatever those calls leave behind.
void CatScript::ResetCatToIdle() {
    if (Interactiveobject* const tObject = currentInteractiveobject.get()) {
        tObject->AbortSequence();
        currentInteractiveobject = nullptr;
    }
    // Listeners run in the middle of the reset: the object is already released, but currentState,
    // the door and the lock still hold their old values.
    GameEvents::catReset.Emit();

    // A door walk left running would walk the cat back towards the old room's threshold.
    if (Door* const tDoor = Door::Of(currentDoorObject.get())) tDoor->EndUse();
    Door::EndWalk();
    currentDoorObject = nullptr;

    // An abort in the basket must not leave the cat asleep, nor a petting half-way.
    isSleeping = false;
    Audio().StopSFX("CatSnoring");
    EndPetting();

    lookAtCurrentFocus = false;
    NoActionAllowed = false;
    currentState = IDLE;
    movementSpeed = walkSpeed;

    // Stop cuts off whatever clip is running, so nothing of the aborted action is blended into the
    // sitting pose.
    Anim().Stop();
    Anim().CrossFade(ClipNames::SitIdle1, 0.1f);
}

void CatScript::DoneToyParticle() {
    Audio().PlaySFX(SoundNames::Bling, 1.0f, 0);
    // Without the particle system the sound still plays and the burst is left out.
    if (tv::ParticleSystem* const tParticles = tFinishParticles.get()) {
        tParticles->transform()->SetPosition(transform()->position());
        tParticles->gameObject()->SetActive(true);
        if (tv::Renderer* const tRenderer = tParticles->GetComponent<tv::Renderer>()) {
            tRenderer->SetEnabled(true);
        }
        tParticles->Play();
    }
}

void CatScript::EquipHatOrCollar() {
    Anim().CrossFade(clothAnimations[static_cast<std::size_t>(currentClothAnimation)], 0.1f);
    // Wraps round after the last clip: index 5 gives (5 + 1) % 6 = 0.
    currentClothAnimation = (currentClothAnimation + 1) % static_cast<int>(clothAnimations.size());
}

// Turns the eyes only where the room's rule allows it and otherwise leaves them untouched. At an
// angle of 100 degrees the dressing room (limit 80) refuses, while the living room (limit 130)
// agrees if the point is over 0.5 away and the cat is not walking. The kitchen sets no limit, and
// a room not named here never moves the eyes.
void CatScript::RotateEyes(const tv::Vector3& aLookatPosition) {
    if (!headTransform || !eyeLookAtCenter || !eyeLLookAt || !eyeRLookAt || !eyeL || !eyeR) {
        return;
    }
    // The angle is taken to the point as a vector from the world origin, not from the head.
    const float tAngle = tv::Angle(headTransform->forward(), aLookatPosition);
    const Room tRoom = GameData::currentRoom;
    bool tMove = false;
    if (tRoom == Room::DressingRoom) {
        tMove = tAngle < 80.0f;
    } else if (tRoom == Room::LivingRoom) {
        tMove = tv::Distance(transform()->position(), aLookatPosition) > 0.5f && tAngle < 130.0f &&
                currentState != WALK;
    } else if (tRoom == Room::Kitchen) {
        tMove = true;
    }
    if (!tMove) {
        return;
    }

    // Has to come before the loop, which reads the dummies' positions after they have moved along
    // with the centre. Each eye aims at its own dummy, not at the shared point.
    eyeLookAtCenter->transform()->SetPosition(aLookatPosition);
    const std::array<std::pair<tv::Transform*, tv::GameObject*>, 2> tEyes = {
        {{eyeL.get(), eyeLLookAt.get()}, {eyeR.get(), eyeRLookAt.get()}}};
    for (const auto& [tEye, tAim] : tEyes) {
        // Setting the direction anew each time keeps the quarter turn below from adding up over
        // the frames.
        tEye->SetForward(tv::SafeNormalize(tAim->transform()->position() - tEye->position()));
        // The eye bones rest a quarter turn about their own x axis from their look direction.
        tEye->Rotate(tv::kVectorRight, -90.0f, tv::Transform::Space::Self);
    }
}

void CatScript::OnTriggerEnter(tv::Collider* anOther) {
    if (!anOther || anOther->name() != "LivingRoomAssets" || currentState != WALK) {
        return;
    }
    const tv::Vector3 tPosition = transform()->position();
    // Steps back by 0.1, straight away from the target: a cat at (1, 0, 0) heading for (3, 0, 0)
    // ends at (0.9, 0, 0). The state change below then ends the walk.
    transform()->SetPosition(tPosition + tv::SafeNormalize(tPosition - moveTowardsPoint) * 0.1f);
    Anim().CrossFade(ClipNames::StandIdle1, 0.1f);
    currentState = IDLE;
}

// This wrapper and those down to PettingCat go through pActions, so they throw when the cat has no
// CatActions.
void CatScript::MoveTowards(const tv::Vector3& aTargetPosition) {
    pActions().MoveTowards(aTargetPosition);
}

void CatScript::RotateTowards(const tv::Vector3& aTargetPosition) {
    pActions().RotateTowards(aTargetPosition);
}

void CatScript::IdleAnimationSequence(float crossfadeTimer) {
    pActions().IdleAnimationSequence(crossfadeTimer);
}

void CatScript::RandomInactiveAction() {
    pActions().RandomInactiveAction();
}

void CatScript::PettingCat() {
    pActions().PettingCat();
}

void CatScript::SetCatVars() {
    catVars->SetCatVars();
}

void CatScript::VarsAfterAction(const std::string& tAction) {
    catVars->VarsAfterAction(tAction);
}

void CatScript::ResetCatVars(const std::string& tAction) {
    catVars->ResetCatVars(tAction);
}

void CatScript::RunNeedsTick() {
    perSecTimer -= tv::Time::deltaTime();
    if (perSecTimer <= 0.0f) {
        // Starts a full second again: with 0.01 s left, a frame of 0.05 s resets to 1.0, not 0.96,
        // and a frame of 3 s still gives one tick.
        perSecTimer = 1.0f;
        VarsAfterAction(isSleeping ? "SleepPerSec" : "PerSec");
    }
}

tv::Animation& CatScript::Anim() const {
    tv::Animation* const tAnimation = GetComponent<tv::Animation>();
    if (!tAnimation) {
        throw std::logic_error("CatScript: the cat has no animation player");
    }
    return *tAnimation;
}

// Throws instead of returning null, so callers can chain a sound call without a test.
GlobalAudio& CatScript::Audio() {
    GlobalAudio* const tAudio = Scripts::audioManager.get();
    if (!tAudio) {
        throw std::logic_error("CatScript: there is no audio manager");
    }
    return *tAudio;
}

tv::GameObject* CatScript::LoadSharedObject(const std::string& aPath) {
    const std::string tPath = "BundleAssets/Shared/Prefabs/" + aPath;
    const tv::GameObject* const tTemplate = tv::Resources::Load<tv::GameObject>(tPath);
    if (!tTemplate) {
        Debug::LogError(std::string(kCatScriptTag) + "template not found: " + tPath);
        return nullptr;
    }
    // The loaded template stays untouched. The caller looks after the copy: Start keeps it under
    // the cat, CatBasketScript destroys it after its burst.
    return tv::Object::Instantiate(tTemplate);
}

tv::GameObject* CatScript::FindMainCamera() {
    if (tv::GameObject* const tCamera = Scripts::cameraObject.get()) return tCamera;
    return tv::GameObject::Find("Main Camera");
}

tv::Vector3 CatScript::CatSpawnOf(Room aRoom) {
    // Every idle room object asks each frame: the object is found again only when the room
    // changes or the one found has gone (a new game scene).
    static std::optional<Room> sRoom;
    static tv::Ref<tv::GameObject> sSpawn;
    // On the first call sRoom is empty and differs from any room, so the search runs. After a
    // failed search sSpawn is empty, so the next call searches again.
    if (aRoom != sRoom || !sSpawn) {
        const std::string tPath =
            "RoomsDummies_Prefab/" + std::string(RoomName(aRoom)) + "/CatSpawn";
        sSpawn = tv::GameObject::Find(tPath);
        sRoom = aRoom;
        if (!sSpawn) {
            throw std::runtime_error("CatScript: no scene object " + tPath);
        }
    }
    // Only the object is remembered; its position is read on each call, so a moved spawn point is
    // followed.
    return sSpawn->transform()->position();
}

CatActions& CatScript::pActions() const {
    if (!catActions) {
        throw std::logic_error("CatScript: the cat has no CatActions");
    }
    return *catActions;
}

// Used by the idle and walking states each frame, so a camera not found in Start shows up as this
// error.
tv::Vector3 CatScript::pCameraPosition() const {
    if (!mainCamera) {
        throw std::logic_error("CatScript: the cat has no camera");
    }
    return mainCamera->transform()->position();
}
}  // namespace tabbyvale
