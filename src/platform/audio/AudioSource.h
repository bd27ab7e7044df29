#pragma once
// Plays an AudioClip from its scene object. The settings are plain fields, pushed to OpenAL on
// Play and every frame by the audio system. With spatialBlend 0 the sound plays at the
// listener (plain 2D); at 1 it sits at its object's position and fades with distance by the
// roll-off curve between minDistance and maxDistance.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tv {

enum class AudioRolloffMode { Logarithmic, Linear };

class AudioSource : public Behaviour {
    TV_CLASS(AudioSource, Behaviour)

public:
    Ref<AudioClip> clip;
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    int priority = 128;  // 0 most important, 256 least
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    float dopplerLevel = 1.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float spread = 0.0f;        // degrees, 0..360
    float spatialBlend = 0.0f;  // 0 = 2D, 1 = 3D
    // A mixer gain on top of `volume` (not a setting: the sound manager lowers the music with
    // it while the cat is heard, and leaves `volume` as the game set it).
    float mixGain = 1.0f;

    AudioSource();
    ~AudioSource() override;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    // Playing position in seconds.
    float time() const;
    void SetTime(float seconds);

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    // --- used by the audio system and the device ---
    // Pushes the fields and the position relative to the listener to OpenAL.
    void Sync(const Vector3& listenerPosition, const Quaternion& listenerRotation, float deltaTime);
    void ReleaseHandle();
    void DetachBuffer(unsigned int buffer);
    unsigned int handle() const { return source_; }

private:
    bool EnsureHandle();
    void PushSettings();

    unsigned int source_ = 0;
    unsigned int attachedBuffer_ = 0;
    // Long clips play through a stream of queued buffers instead of one attached buffer.
    std::unique_ptr<AudioStream> stream_;
    const AudioClip* streamClip_ = nullptr;
    Vector3 lastRelative_{0.0f};
    bool hasLastRelative_ = false;
};

}  // namespace tv
