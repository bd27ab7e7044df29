/*
 * Copies the cat's sleeping flag to the particle system each frame; without a particle system it
 * does nothing, and without a cat above it the cue counts as awake.
 */
#include "cat/SleepCue.h"

#include "cat/CatScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/render/ParticleSystem.h"

namespace tabbyvale {
TV_DEFINE_CLASS(SleepCue) {}

void SleepCue::Update() {
    tv::ParticleSystem* const tParticles = gameObject()->GetComponent<tv::ParticleSystem>();
    if (!tParticles) return;
    const CatScript* const tCat = gameObject()->GetComponentInParent<CatScript>();
    const bool tSleeping = tCat && tCat->isSleeping;
    tParticles->emissionEnabled = tSleeping;
    // Play is called only while the system is not playing, so a long sleep does not restart it
    // every frame.
    if (tSleeping && !tParticles->isPlaying()) tParticles->Play();
}
}  // namespace tabbyvale
