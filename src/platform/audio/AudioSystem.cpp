/*
 * Ties the shared AudioDevice to the engine's callbacks: it is opened with the stored settings,
 * its sources are synced after LateUpdate, and it renders at the end of the frame.
 */
#include "platform/audio/AudioSystem.h"

#include <utility>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"

namespace tv {

AudioSystem::AudioSystem(AudioDevice::Settings settings) : settings_(std::move(settings)) {}

void AudioSystem::OnStartup() {
    AudioDevice::Get().Open(settings_);
}

void AudioSystem::UpdateSources(float deltaTime) {
    // The pose is updated before it is read, and each source gets the same position and rotation.
    AudioListener::UpdatePose();
    const Vector3 position = AudioListener::position();
    const Quaternion rotation = AudioListener::rotation();
    for (AudioSource* source : AudioDevice::Get().sources())
        source->Sync(position, rotation, deltaTime);
}

void AudioSystem::OnAfterLateUpdate() {
    UpdateSources(Time::unscaledDeltaTime());
}

void AudioSystem::OnEndOfFrame() {
    AudioDevice::Get().Render(Time::unscaledDeltaTime());
}

void AudioSystem::OnShutdown() {
    AudioDevice::Get().Close();
}

}  // namespace tv
