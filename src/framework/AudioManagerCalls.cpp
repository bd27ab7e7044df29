#include "framework/AudioManagerCalls.h"

#include "audio/GlobalAudio.h"
#include "framework/Scripts.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace {

// The sanitizer's check of the registry's cast would need the manager's type information,
// which only the whole game links.
__attribute__((no_sanitize("vptr"))) GlobalAudio* Manager() {
    return Scripts::audioManager.get();
}

__attribute__((no_sanitize("vptr"))) tv::GameObject* ManagerObject() {
    GlobalAudio* const tManager = Manager();
    return tManager ? tManager->gameObject() : nullptr;
}

}  // namespace

void AudioManagerCalls::StopAllSFX() {
    if (tv::GameObject* const tObject = ManagerObject()) tObject->SendMessage("StopAllSFX");
}

void AudioManagerCalls::StopAllMusic() {
    if (tv::GameObject* const tObject = ManagerObject()) tObject->SendMessage("StopAllMusic");
}

__attribute__((no_sanitize("vptr"))) void AudioManagerCalls::MuteSFX(bool aMuted) {
    GlobalAudio* const tManager = Manager();
    if (!tManager) return;
    for (const tv::Ref<tv::AudioSource>& tSource : tManager->sfxSources()) {
        if (tv::AudioSource* const tLive = tSource.get()) tLive->mute = aMuted;
    }
}

void AudioManagerCalls::DetachFromParent() {
    if (tv::GameObject* const tObject = ManagerObject()) tObject->transform()->SetParent(nullptr);
}

void AudioManagerCalls::PrepareSceneChange() {
    StopAllSFX();
    DetachFromParent();
}
