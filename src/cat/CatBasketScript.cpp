/*
 * Lays out the cat's visit to the basket as nine numbered steps and adds what differs from step to
 * step: speed, gaze, wrap mode, sleep and waking. Start fills the steps, and SpecificObjectChanges
 * then acts on currentStep. The sleep in step 5 ends in step 6, either here at full energy or
 * through a floor click in CatScript::ProcessMouseData. pWaking times the stretch, scatters
 * sparkles and moves on to step 7, the jump out.
 */
#include "cat/CatBasketScript.h"

#include "audio/GlobalAudio.h"
#include "audio/SoundNames.h"
#include "cat/CatScript.h"
#include "cat/ClipNames.h"
#include "framework/GameData.h"
#include "platform/animation/Animation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"

namespace tabbyvale {
TV_DEFINE_CLASS(CatBasketScript) {}

void CatBasketScript::Start() {
    actionNameForVariables = "";
    const tv::Vector3 tDummy1 = ChildPosition("Dummy1");
    const tv::Vector3 tDummy2 = ChildPosition("Dummy2");
    const tv::Vector3 tCamera = CameraPosition();
    const tv::Vector3 tNone = tv::kVectorZero;

    // The step numbers are repeated in SpecificObjectChanges and pWaking, and the floor click in
    // CatScript relies on the stretch directly following the sleep, so moving a step means
    // changing those places too.
    CreateSteps(9);
    SetStep(0, tDummy1, tNone, "", 0.0f);
    SetStep(1, tNone, tDummy2, "", 0.0f);
    SetStep(2, tDummy2, tNone, ClipNames::Jump1, 0.1f);
    SetStep(3, tNone, tNone, ClipNames::StandIdle1, -3.0f);
    SetStep(4, tNone, tCamera, "", 0.0f);
    SetStep(5, tNone, tNone, ClipNames::SleepIdle1, 0.1f);
    SetStep(6, tNone, tNone, ClipNames::SleepStretching, 0.5f);
    SetStep(7, tDummy1, tNone, ClipNames::Jump1, 0.1f);
    SetStep(8, tNone, tNone, ClipNames::StandIdle1, -2.5f);
}

void CatBasketScript::SpecificObjectChanges() {
    CatScript& tCat = Cat();
    switch (currentStep) {
        case 0:
            tCat.movementSpeed = tCat.walkSpeed;
            tCat.lookAtCurrentFocus = true;
            break;
        case 1:
            tCat.Anim().SetWrapMode(tv::WrapMode::Once);
            tCat.lookAtCurrentFocus = false;
            break;
        case 2:
            tCat.movementSpeed = 1.1f;
            break;
        case 5:
            tCat.movementSpeed = tCat.walkSpeed;
            // While this is set, CatScript::RunNeedsTick sends "SleepPerSec" instead of "PerSec"
            // and a floor click can wake the cat.
            tCat.isSleeping = true;
            if (GameData::energy >= 1.0f) {
                currentStep = 6;
            }
            break;
        case 6:
            pWaking();
            break;
        default:
            break;
    }
}

void CatBasketScript::pWaking() {
    stretchTimer += tv::Time::deltaTime();
    if (waitTimer > 0.1f) {
        return;
    }
    CatScript& tCat = Cat();
    GlobalAudio& tAudio = CatScript::Audio();
    // Still true only when full energy ended the sleep; a floor click has already cleared it, so
    // these two sounds are skipped then.
    if (tCat.isSleeping) {
        tAudio.PlaySFX(SoundNames::Bling);
        tAudio.PlaySFX(SoundNames::CatSleepStretching);
    }
    tAudio.StopSFX("CatSnoring");
    tCat.isSleeping = false;

    particles -= tv::Time::deltaTime();
    if (particles < 0.0f) {
        particles = 0.5f;
        pSparkle();
    }
    tCat.Anim().SetWrapMode(tv::WrapMode::Once);

    if (stretchTimer > STRETCH_SECONDS) {
        waitTimer = 0.0f;
        currentStep = 7;
        tCat.isSleeping = false;
        particles = 1.0f;
    }
}

void CatBasketScript::pSparkle() {
    tv::GameObject* const tEffect = CatScript::LoadSharedObject("Effects/Done_Toy_PS");
    if (!tEffect) {
        return;
    }
    tEffect->transform()->SetPosition(Cat().transform()->position());
    tEffect->transform()->SetRotation(transform()->rotation());
    float tLifetime = 0.0f;
    if (tv::ParticleSystem* const tParticles = tEffect->GetComponent<tv::ParticleSystem>()) {
        tParticles->Play();
        // A particle born at the end of the duration can live startLifetimeMax longer: 2 s and 1.5
        // s keep the object for 3.5 s.
        tLifetime = tParticles->duration + tParticles->startLifetimeMax;
    }
    // Nothing else keeps track of these bursts; each goes once it has played out.
    tv::Object::Destroy(tEffect, tLifetime);
}
}  // namespace tabbyvale
