/*
 * Turns audio requests into GameEvents signals, so callers need no reference to whatever handles
 * the sound.
 */
#include "framework/AudioManagerCalls.h"

#include "framework/GameEvents.h"

namespace tabbyvale {
void AudioManagerCalls::StopAllSFX() {
    GameEvents::stopAllEffects.Emit();
}

void AudioManagerCalls::StopAllMusic() {
    GameEvents::stopAllMusic.Emit();
}

void AudioManagerCalls::MuteSFX(bool aMuted) {
    GameEvents::effectsMuted.Emit(aMuted);
}

void AudioManagerCalls::DetachFromParent() {
    GameEvents::keepSoundManager.Emit();
}

// Effects are stopped before the keepSoundManager event goes out; music is not touched.
void AudioManagerCalls::PrepareSceneChange() {
    StopAllSFX();
    DetachFromParent();
}
}  // namespace tabbyvale
