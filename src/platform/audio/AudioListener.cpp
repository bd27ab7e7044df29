/*
 * Keeps the global volume and the pose that sounds are placed against, both as file-level state
 * shared through static functions. UpdatePose refreshes the pose, and position() and rotation()
 * return that stored value until its next call.
 */
#include "platform/audio/AudioListener.h"

#include <AL/al.h>

#include <algorithm>

#include "platform/audio/AudioDevice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace tv {

TV_DEFINE_CLASS(AudioListener) {}

namespace {
float gVolume = 1.0f;
Vector3 gPosition{0.0f};
Quaternion gRotation{1.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

float AudioListener::volume() {
    return gVolume;
}

void AudioListener::SetVolume(float volume) {
    gVolume = std::clamp(volume, 0.0f, 1.0f);
    // With no device open the volume is only stored; UpdatePose sends it once one is.
    if (AudioDevice::Get().isOpen()) alListenerf(AL_GAIN, gVolume);
}

Vector3 AudioListener::position() {
    return gPosition;
}
Quaternion AudioListener::rotation() {
    return gRotation;
}

void AudioListener::UpdatePose() {
    const Transform* ear = nullptr;
    if (const GameObject* camera = GameObject::FindWithTag("MainCamera")) {
        ear = camera->transform();
    } else if (const AudioListener* listener = GameObject::FindObjectOfType<AudioListener>()) {
        ear = listener->transform();
    }
    gPosition = ear ? ear->position() : Vector3(0.0f);
    // With neither a camera nor a listener, the ear sits at the origin with no rotation.
    gRotation = ear ? ear->rotation() : Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    // Sources are placed relative to the listener, so OpenAL's own listener never moves.
    if (AudioDevice::Get().isOpen()) alListenerf(AL_GAIN, gVolume);
}

}  // namespace tv
