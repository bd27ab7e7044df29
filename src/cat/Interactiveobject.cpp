/*
 * Plays a table of steps on the cat, frame by frame. Update lets the derived hook run, picks a
 * state from the entries at currentStep, then moves, turns or animates the cat, while waitTimer
 * holds the next step back until the running clip is over. A standing clip normally advances
 * currentStep as it starts, and counter values from the table's end onwards mean finishing and
 * handing back. Activate starts a sequence; ResetToyAndCat and AbortSequence end one and rewind
 * the counter for the next. SFXisPlaying, which derived hooks may clear, keeps the guarded sounds
 * from starting again.
 */
#include "cat/Interactiveobject.h"

#include <array>
#include <stdexcept>

#include "audio/GlobalAudio.h"
#include "audio/SoundNames.h"
#include "cat/CatScript.h"
#include "cat/ClipNames.h"
#include "cat/MedalsBaseManager.h"
#include "cat/MedalsManager.h"
#include "framework/Debug.h"
#include "framework/GameData.h"
#include "framework/Scripts.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace tabbyvale {
TV_DEFINE_CLASS(Interactiveobject) {
    c.Field("actionNameForVariables", &Interactiveobject::actionNameForVariables);
    c.Method("ResetToyAndCat", &Interactiveobject::ResetToyAndCat);
}

namespace {

constexpr const char* kInteractiveobjectTag = "[Interactiveobject] ";

// Objects that skip the happy finish; the first two and the medical kit also leave the cat
// standing where it is instead of walking it back.
bool IsBowlOrBasket(const std::string& aName) {
    return aName == "FoodBowl" || aName == "WaterBowl" || aName == "CatBasket";
}
// The two lists differ on purpose: the basket skips the happy finish but the cat still walks back,
// while the medical kit celebrates and the cat stays. Both compare the scene object's name, so
// renaming the object changes how its sequence ends.
bool CatStaysAfterwards(const std::string& aName) {
    return aName == "FoodBowl" || aName == "WaterBowl" || aName == "MediKit";
}

// The comparison is exact because zero marks an unused table entry. A target at the world origin
// therefore cannot be expressed.
bool IsZero(const tv::Vector3& aVector) {
    return aVector == tv::kVectorZero;
}

}  // namespace

void Interactiveobject::Update() {
    if (!currentActiveState) {
        // Refreshed while idle and frozen once active, so the cat walks back to the spawn of the
        // room in which the sequence began. This branch does not call Cat(), so an idle object can
        // update without a cat.
        returnPosition = CatScript::CatSpawnOf(GameData::currentRoom);
        return;
    }

    SpecificObjectChanges();

    // Read after the hook, because the hook may change currentStep. The rest of the frame then
    // works on this one step.
    const int k = currentStep;
    // With a table of 9 steps, 0 to 8 are played, 9 finishes and 10 returns. Within the table a
    // position wins over a rotation, and a rotation over a clip, so a clip beside either of them
    // accompanies the movement.
    if (k > amountOfSteps) {
        currentState = RETURN;
    } else if (k == amountOfSteps) {
        currentState = FINISH;
    } else if (!IsZero(positions[k])) {
        currentState = MOVE;
    } else if (!IsZero(rotations[k])) {
        currentState = ROTATION;
    } else if (!animations[k].empty()) {
        currentState = ANIMATION;
    } else {
        // Playing the previous step's branch with this step's empty entries would send the cat
        // to the origin; an incomplete table stands still instead.
        Debug::LogError("Step " + std::to_string(k) + " missing a position, rotation or animation");
        return;
    }

    // Counts down in every state, so a walk or turn that follows a clip starts only when that
    // clip's wait is used up.
    waitTimer -= tv::Time::deltaTime();
    const bool tWaiting = waitTimer > 0.0f;

    std::string tClip;
    float tFade = 0.0f;
    switch (currentState) {
        case MOVE:
            if (tWaiting) return;
            tClip = animations[k];
            tFade = crossFadeTimer[k];
            Cat().MoveTowards(positions[k]);
            break;
        case ROTATION:
            if (tWaiting) return;
            tClip = animations[k];
            tFade = crossFadeTimer[k];
            Cat().RotateTowards(rotations[k]);
            break;
        case ANIMATION:
            // The drinking sound is heard a second time near the end of the drinking clip.
            if (name() == "WaterBowl" && waitTimer > 1.79f && waitTimer < 1.8f) {
                // currentStep moved on when the clip started, so the clip still playing belongs to
                // k - 1. Without clearing the flag first, PlaySound would refuse to start the same
                // guarded sound again.
                SFXisPlaying = false;
                PlaySound(animations[k - 1]);
            }
            if (waitTimer <= 0.0f) {
                pStartClip(k);
            }
            return;
        case FINISH:
            if (tWaiting) return;
            pFinish();
            return;
        case RETURN:
            if (!tWaiting) ResetToyAndCat();
            return;
        case NONE:
        case IDLE:
            return;
    }

    // A clip given to a walk or a turn replaces the walk or run clip the cat starts itself.
    if (!tClip.empty()) {
        // Reached on every frame of a walk or turn that has a clip, so PlaySound must itself limit
        // how often a sound starts.
        Cat().Anim().CrossFade(tClip, pFade(tFade));
        PlaySound(tClip);
    }
}

// Starts a standing clip and sets how long the following step waits. The raw table value is added
// to the wait even when pFade replaces it as a fade: for a 5 second clip, 0.1 gives a wait of 5.1,
// while -3 fades over 0.1 and waits 2 seconds. A clip the cat lacks counts as length 0.
void Interactiveobject::pStartClip(int aStep) {
    const std::string& tClip = animations[aStep];
    tv::Animation& tAnim = Cat().Anim();
    tAnim.CrossFade(tClip, pFade(crossFadeTimer[aStep]));
    PlaySound(tClip);
    const tv::AnimationState* const tState = tAnim.GetState(tClip);
    waitTimer = (tState ? tState->length() : 0.0f) + crossFadeTimer[aStep];
    // The basket wakes and sleeps by its own hook; only its standing clips move on here.
    if (name() != "CatBasket" || aStep == 3 || aStep == 8) {
        // Advancing at the start, not the end, of the clip is what makes the next step do the
        // waiting. Hooks therefore see the next step number while this clip is still playing.
        ++currentStep;
    }
}

// Runs once per sequence, since the increment below turns the next frame's state into RETURN.
// Objects that celebrate wait FINISH_SECONDS there; bowls and the basket leave waitTimer run out
// and are reset on the next frame.
void Interactiveobject::pFinish() {
    CatScript& tCat = Cat();
    if (!IsBowlOrBasket(name())) {
        tv::Animation& tAnim = tCat.Anim();
        tAnim.SetWrapMode(tv::WrapMode::Once);
        tCat.DoneToyParticle();
        tAnim.CrossFade(ClipNames::Happy1, 0.4f);
        CatScript::Audio().PlaySFX(SoundNames::Cat1MeowHungry3);
        waitTimer = FINISH_SECONDS;
    }
    ++currentStep;
    if (Scripts::medalsManager) {
        // Sent after every completed sequence; UpdateMedal ignores it once the medal is obtained.
        Scripts::medalsManager->UpdateMedal(MedalsManager::FIRSTACTION, 1);
    }
    tCat.VarsAfterAction(actionNameForVariables);
}

// Rewinds the sequence before releasing the cat. Activate does not touch currentStep, so a step
// left over here would make the next use start in the middle of the table.
void Interactiveobject::ResetToyAndCat() {
    stretchTimer = 0.0f;
    particles = 0.0f;
    currentStep = 0;
    SFXisPlaying = false;
    currentState = IDLE;
    currentActiveState = false;

    CatScript& tCat = Cat();
    if (CatStaysAfterwards(name())) {
        tCat.currentState = CatScript::IDLE;
    } else {
        tCat.moveTowardsPoint = returnPosition;
        tCat.currentState = CatScript::WALK;
    }
    tCat.lookAtCurrentFocus = false;
    // These two lines free the cat for its next action and break its link to this object.
    tCat.NoActionAllowed = false;
    tCat.currentInteractiveobject = nullptr;
}

// Standing clips call this once, walks and turns on every frame. Clips usable while moving
// therefore need a limit: the jumps go by clip time, and others go by SFXisPlaying.
void Interactiveobject::PlaySound(const std::string& aCurrentAnimation) {
    GlobalAudio& tAudio = CatScript::Audio();
    // The flag holds until something clears it, not until the step changes, so a sequence with two
    // guarded sounds must clear it between them, as LitterBoxScript does. A negative aLoop selects
    // the call without a loop argument.
    const auto tOncePerStep = [&](const char* aSound, int aLoop) {
        if (SFXisPlaying) return;
        SFXisPlaying = true;
        if (aLoop < 0) {
            tAudio.PlaySFX(aSound, 1.0f);
        } else {
            tAudio.PlaySFX(aSound, 1.0f, aLoop);
        }
    };

    if (aCurrentAnimation == ClipNames::Jump1 || aCurrentAnimation == ClipNames::Jump2) {
        // The clip's own time picks the sound: take-off in the first 0.025 seconds, landing around
        // 0.55.
        const float tTime = ClipTime(aCurrentAnimation);
        if (tTime < 0.025f) {
            tAudio.PlaySFX(SoundNames::CatJump, 1.0f);
        } else if (tTime > 0.54f && tTime < 0.56f) {
            const bool tBasket = aCurrentAnimation == ClipNames::Jump1 && name() == "CatBasket";
            tAudio.PlaySFX(tBasket ? SoundNames::CatBasketSqueak : SoundNames::CatLand, 1.0f);
        }
    } else if (aCurrentAnimation == ClipNames::Eat) {
        tOncePerStep(SoundNames::CatEatWetFood, -1);
    } else if (aCurrentAnimation == ClipNames::Drink) {
        tOncePerStep(SoundNames::CatDrink, 0);
    } else if (aCurrentAnimation == ClipNames::SleepIdle1) {
        tOncePerStep(SoundNames::CatSnoring, 1);
    } else if (aCurrentAnimation == ClipNames::SitLitterBox) {
        tOncePerStep(SoundNames::CatLitterBox, -1);
    } else if (aCurrentAnimation == ClipNames::StandLitterBoxFinish) {
        tOncePerStep(SoundNames::CatLitterBoxSweep, -1);
    } else if (aCurrentAnimation == ClipNames::AttackLowPaw1) {
        tOncePerStep(SoundNames::CatAttackLowPaw1, -1);
    } else if (aCurrentAnimation == ClipNames::AttackLowPaw2) {
        tOncePerStep(SoundNames::CatAttackLowPaw2, -1);
    } else if (aCurrentAnimation == ClipNames::StandMeowScared1) {
        const int r = tv::Random::Range(0, 100);
        // Splits the range into near-equal thirds: 33 gives the first meow, 34 the second and 67
        // the third.
        const int tMeow = r <= 33 ? 1 : (r <= 66 ? 2 : 3);
        constexpr std::array<const char*, 3> tMeows = {SoundNames::Cat1MeowExcited1,
                                                       SoundNames::Cat1MeowExcited2,
                                                       SoundNames::Cat1MeowExcited3};
        tAudio.PlaySFX(tMeows[tMeow - 1], 1.0f, 0);
    } else if (aCurrentAnimation == ClipNames::StandShakeItem1) {
        tAudio.PlaySFX(SoundNames::CatGrowlSoft1, 1.0f, 0);
    } else if (aCurrentAnimation == ClipNames::StandFrontLowSniff1) {
        tAudio.PlaySFX(SoundNames::Cat1Sniffing, 1.0f, 0);
    } else if (aCurrentAnimation == ClipNames::BiteScared1) {
        tAudio.PlaySFX(SoundNames::RubberDuck1, 1.0f, 0);
    }
}

void Interactiveobject::Activate(float aDistanceToCat) {
    currentActiveState = true;
    distanceBetweenToyAndCat = aDistanceToCat;
}

// Unlike ResetToyAndCat, this leaves the cat's own state alone. An abort can come in the middle of
// a clip, so waitTimer is cleared too; the remainder would otherwise delay the first step of the
// next sequence.
void Interactiveobject::AbortSequence() {
    ResetObject();
    currentActiveState = false;
    currentStep = 0;
    particles = 0.0f;
    waitTimer = 0.0f;
    SFXisPlaying = false;
}

Interactiveobject* Interactiveobject::Of(const tv::GameObject* anObject) {
    return anObject ? anObject->GetComponentInParent<Interactiveobject>() : nullptr;
}

// Clearing first drops entries of an earlier, longer table. Steps that are left unfilled make
// Update log an error and stand still there.
void Interactiveobject::CreateSteps(int anAmount) {
    amountOfSteps = anAmount;
    positions.clear();
    rotations.clear();
    animations.clear();
    crossFadeTimer.clear();
    for (int i = 0; i < anAmount; ++i) {
        positions[i] = tv::kVectorZero;
        rotations[i] = tv::kVectorZero;
        animations[i] = "";
        crossFadeTimer[i] = 0.0f;
    }
}

// aStep runs from 0 to one below the amount given to CreateSteps; the amount itself is already the
// finish.
void Interactiveobject::SetStep(int aStep, const tv::Vector3& aPosition,
                                const tv::Vector3& aRotation, const std::string& aClip,
                                float aValue) {
    positions[aStep] = aPosition;
    rotations[aStep] = aRotation;
    animations[aStep] = aClip;
    crossFadeTimer[aStep] = aValue;
}

tv::Vector3 Interactiveobject::ChildPosition(const std::string& aChild) const {
    const tv::Transform* const tChild = transform()->Find(aChild);
    if (!tChild) {
        Debug::LogError(std::string(kInteractiveobjectTag) + name() + " has no child " + aChild);
        // In a step table this zero reads as "no target", so the step falls through to its
        // rotation or clip.
        return tv::kVectorZero;
    }
    return tChild->position();
}

tv::Vector3 Interactiveobject::ScenePosition(const std::string& aPath) {
    const tv::GameObject* const tObject = tv::GameObject::Find(aPath);
    if (!tObject) {
        Debug::LogError(std::string(kInteractiveobjectTag) + "no scene object " + aPath);
        return tv::kVectorZero;
    }
    return tObject->transform()->position();
}

tv::Vector3 Interactiveobject::CameraPosition() {
    if (const tv::GameObject* const tCamera = tv::GameObject::Find("Main Camera")) {
        return tCamera->transform()->position();
    }
    if (const tv::Camera* const tMain = tv::Camera::main()) {
        return tMain->transform()->position();
    }
    Debug::LogError(std::string(kInteractiveobjectTag) + "there is no game camera");
    return tv::kVectorZero;
}

// Uses the distance stored by Activate, not the current one, so the pace does not change as the
// cat comes closer. A distance of exactly 2 still walks.
void Interactiveobject::RunOrWalk() const {
    CatScript& tCat = Cat();
    tCat.movementSpeed = distanceBetweenToyAndCat > 2.0f ? tCat.runSpeed : tCat.walkSpeed;
}

// Switches just the renderer, leaving the cat object itself active. A missing mesh or renderer is
// passed over silently.
void Interactiveobject::ShowCatMesh(bool aShown) {
    if (const tv::Transform* const tMesh = Cat().transform()->Find("CatMesh")) {
        if (tv::Renderer* const tRenderer = tMesh->GetComponent<tv::Renderer>()) {
            tRenderer->SetEnabled(aShown);
        }
    }
}

CatScript& Interactiveobject::Cat() {
    CatScript* const tCat = Scripts::catScript.get();
    if (!tCat) {
        throw std::logic_error("Interactiveobject: there is no cat");
    }
    return *tCat;
}

float Interactiveobject::ClipTime(const std::string& aClip) {
    const tv::AnimationState* const tState = Cat().Anim().GetState(aClip);
    return tState ? tState->time : 0.0f;
}

// Both ends are accepted: 0, 0.5 and 1 stay as they are, while 3 and -2.5 become DEFAULT_FADE.
float Interactiveobject::pFade(float aValue) {
    return aValue >= 0.0f && aValue <= 1.0f ? aValue : DEFAULT_FADE;
}
}  // namespace tabbyvale
