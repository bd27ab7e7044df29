/*
 * Runs a meal at a bowl: Start attaches the splash effect and lays out four steps, and
 * SpecificObjectChanges adds what belongs to the current one, such as the splash, sounds and turns
 * of the head. The steps are set by index from 0 but met as currentStep from 1, so the clip given
 * to index 2 is the one watched at currentStep 3.
 */
#include "cat/FoodBowlScript.h"

#include "audio/GlobalAudio.h"
#include "audio/SoundNames.h"
#include "cat/CatScript.h"
#include "cat/ClipNames.h"
#include "framework/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"

namespace tabbyvale {
TV_DEFINE_CLASS(FoodBowlScript) {}

// The default bowl. Other names passed to the second constructor give another bowl with the same
// steps.
FoodBowlScript::FoodBowlScript()
    : FoodBowlScript(Names{"Eat", "Effects/Food_Feedback_PS", ClipNames::Eat, "CatEatWetFood"}) {}

FoodBowlScript::FoodBowlScript(const Names& aNames) : pNames(aNames) {}

void FoodBowlScript::Start() {
    actionNameForVariables = pNames.action;

    // Without the effect the meal still works, as later uses of particleSystem check for null.
    if (tv::GameObject* const tEffect = CatScript::LoadSharedObject(pNames.effect)) {
        particleSystem = tEffect->GetComponent<tv::ParticleSystem>();
        tEffect->transform()->SetPosition(transform()->position() + tv::Vector3(0.0f, 0.1f, 0.0f));
        tEffect->transform()->SetParent(transform());
        if (particleSystem) {
            // Keeps the effect still until the cat eats.
            particleSystem->Stop();
        } else {
            Debug::LogError(std::string("[") + GetClass().name() + "] " + pNames.effect +
                            " has no particle system");
        }
    }

    CreateSteps(4);
    SetStep(0, ChildPosition("Dummy"), tv::kVectorZero, "", 0.0f);
    SetStep(1, tv::kVectorZero, transform()->position(), "", 0.0f);
    SetStep(2, tv::kVectorZero, tv::kVectorZero, pNames.clip, 0.2f);
    SetStep(3, tv::kVectorZero, tv::kVectorZero, ClipNames::EatSatisfied, 0.5f);
}

void FoodBowlScript::SpecificObjectChanges() {
    if (currentStep == 0) {
        return;
    }
    CatScript& tCat = Cat();
    tCat.lookAtCurrentFocus = false;

    if (currentStep == 3) {
        // The splash comes once, as the cat's head dips into the bowl.
        const float tTime = ClipTime(pNames.clip);
        if (tTime > 0.28f && tTime < 0.3f) {
            if (particleSystem) {
                particleSystem->Play();
                if (tv::Renderer* const tRenderer = particleSystem->GetComponent<tv::Renderer>()) {
                    tRenderer->SetEnabled(true);
                }
            }
            // Clears the flag that the next step tests before it starts the lick sound.
            SFXisPlaying = false;
        }
    } else if (currentStep == 4) {
        if (particleSystem) {
            particleSystem->Stop();
        }
        // The cat looks at the player's camera only in this last part of the step, and not at all
        // without a camera.
        if (waitTimer < 3.1f && tCat.mainCamera) {
            const tv::Vector3 tCamera = tCat.mainCamera->transform()->position();
            tCat.RotateEyes(tCamera);
            tCat.RotateTowards(tCamera);
        }
        GlobalAudio& tAudio = CatScript::Audio();
        if (waitTimer < 2.4f && !SFXisPlaying) {
            SFXisPlaying = true;
            tAudio.PlaySFX(SoundNames::CatLickSatisfied, 1.0f);
        }
        tAudio.StopSFX(pNames.sound);
        // Here particles is a countdown: once below 0 it restarts at 0.5, giving a burst about
        // every half second of game time.
        particles -= tv::Time::deltaTime();
        if (particles < 0.0f) {
            particles = 0.5f;
            tCat.DoneToyParticle();
            // Only the first bling of a long clip is heard.
            if (waitTimer < 3.3f) {
                tAudio.StopSFX("Bling");
            }
        }
    }
}
}  // namespace tabbyvale
