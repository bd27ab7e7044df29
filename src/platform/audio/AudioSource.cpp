/*
 * Plays a clip through one OpenAL source, which is created when Play or SetTime first needs it.
 * Sync carries the public fields and the object's position over to OpenAL, so changes to them are
 * heard from the next Sync onwards. Clips take two routes: short ones attach their whole buffer to
 * the source, while streamed ones are fed by an AudioStream. PushSettings switches between the
 * routes and keeps attachedBuffer_ and streamClip_ in step with the clip, which Play and SetTime
 * rely on.
 */
#include "platform/audio/AudioSource.h"

#include <AL/al.h>
#include "platform/audio/OpenALExtensions.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace tv {

template <>
struct EnumNames<AudioRolloffMode> {
    static constexpr std::array names{"Logarithmic", "Linear"};
};

TV_DEFINE_CLASS(AudioSource) {
    c.Field("clip", &AudioSource::clip);
    c.Field("volume", &AudioSource::volume);
    c.Field("pitch", &AudioSource::pitch);
    c.Field("loop", &AudioSource::loop);
    c.Field("mute", &AudioSource::mute);
    c.Field("playOnAwake", &AudioSource::playOnAwake);
    c.Field("priority", &AudioSource::priority);
    c.Field("minDistance", &AudioSource::minDistance);
    c.Field("maxDistance", &AudioSource::maxDistance);
    c.Field("dopplerLevel", &AudioSource::dopplerLevel);
    c.Field("rolloffMode", &AudioSource::rolloffMode);
    c.Field("spread", &AudioSource::spread);
    c.Field("spatialBlend", &AudioSource::spatialBlend);
    c.Method("Play", &AudioSource::Play);
    c.Method("Stop", &AudioSource::Stop);
    c.Method("Pause", &AudioSource::Pause);
}

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    ReleaseHandle();
}

void AudioSource::Awake() {
    if (playOnAwake && clip) Play();
}

// A source that is switched off, or whose object is, falls silent.
void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    ReleaseHandle();
}

bool AudioSource::EnsureHandle() {
    if (source_ != 0) return true;
    AudioDevice& device = AudioDevice::Get();
    if (!device.EnsureOpen()) return false;
    // Clears any earlier error, so the check below concerns alGenSources alone.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("AudioSource: no OpenAL voice left for {}", name());
        return false;
    }
    source_ = source;
    // A new source has no buffer and no earlier position, so what was remembered of a former one
    // must go.
    attachedBuffer_ = 0;
    hasLastRelative_ = false;
    // Positions are always given relative to the listener (see Sync).
    alSourcei(source_, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source_, AL_ROLLOFF_FACTOR, 1.0f);
    device.Register(this);
    return true;
}

void AudioSource::ReleaseHandle() {
    // Done before the early return, so a stream is dropped even when no source is held.
    stream_.reset();
    streamClip_ = nullptr;
    if (source_ == 0) return;
    alSourceStop(source_);
    // Taking the buffer off the source lets the clip delete it later; OpenAL refuses to delete a
    // buffer in use.
    alSourcei(source_, AL_BUFFER, 0);
    alDeleteSources(1, &source_);
    source_ = 0;
    attachedBuffer_ = 0;
    AudioDevice::Get().Unregister(this);
}

void AudioSource::DetachBuffer(unsigned int buffer) {
    // The device asks each registered source in turn, so one playing another buffer must ignore
    // the call.
    if (source_ != 0 && attachedBuffer_ == buffer) {
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, 0);
        attachedBuffer_ = 0;
    }
}

void AudioSource::PushSettings() {
    const AudioClip* const current = clip.get();
    const bool streaming = current && current->streamed();
    // Changing the clip stops a stream of the old one too.
    if (stream_ && streamClip_ != current) {
        stream_.reset();
        streamClip_ = nullptr;
    }
    // A streamed clip wants 0, which is also what attachedBuffer_ holds while streaming, so the
    // test below leaves a running stream alone. Going from a short clip to a streamed one does
    // differ, and takes the old buffer off.
    const unsigned int wanted = current && !streaming ? clip->Buffer() : 0u;
    if (wanted != attachedBuffer_) {
        // Changing the clip stops the old one, as the engine contract has it.
        alSourceStop(source_);
        alSourcei(source_, AL_BUFFER, static_cast<ALint>(wanted));
        attachedBuffer_ = wanted;
    }
    alSourcef(source_, AL_GAIN,
              mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f) * std::clamp(mixGain, 0.0f, 1.0f));
    // OpenAL accepts only a pitch above zero, hence the small lower bound.
    alSourcef(source_, AL_PITCH, std::clamp(pitch, 0.01f, 3.0f));
    // A streamed source holds only part of the sound, so looping is left to the stream, which gets
    // the loop flag in Start and Update.
    alSourcei(source_, AL_LOOPING, loop && !streaming ? AL_TRUE : AL_FALSE);
    // Keeps the reference distance above zero and the maximum no smaller than it: a minDistance of
    // 5 with a maxDistance of 2 gives 5 for both.
    const float minD = std::max(minDistance, 0.0001f);
    alSourcef(source_, AL_REFERENCE_DISTANCE, minD);
    alSourcef(source_, AL_MAX_DISTANCE, std::max(maxDistance, minD));
    if (AudioDevice::Get().hasSourceDistanceModel()) {
        alSourcei(source_, AL_DISTANCE_MODEL,
                  rolloffMode == AudioRolloffMode::Linear ? AL_LINEAR_DISTANCE_CLAMPED
                                                          : AL_INVERSE_DISTANCE_CLAMPED);
    }
}

void AudioSource::Sync(const Vector3& listenerPosition, const Quaternion& listenerRotation,
                       float deltaTime) {
    if (source_ == 0) return;
    PushSettings();
    if (stream_) stream_->Update(loop);
    const Transform* t = transform();
    const Vector3 world = t ? t->position() : Vector3(0.0f);
    // Into the listener's frame (x right, y up, z forward), then into OpenAL's (z backward).
    // Blending towards the listener turns a 3D sound gradually into a 2D one.
    Vector3 local = glm::inverse(listenerRotation) * (world - listenerPosition);
    local *= std::clamp(spatialBlend, 0.0f, 1.0f);
    const Vector3 relative(local.x, local.y, -local.z);
    alSource3f(source_, AL_POSITION, relative.x, relative.y, relative.z);
    Vector3 velocity(0.0f);
    // Velocity is the change in relative position over the frame, so movement of the listener
    // counts too: 0.5 units in 0.02 s is 25 units a second at a dopplerLevel of 1. The first Sync,
    // and the one from Play with a zero deltaTime, give no velocity.
    if (hasLastRelative_ && deltaTime > 0.0f)
        velocity = (relative - lastRelative_) / deltaTime * std::max(dopplerLevel, 0.0f);
    alSource3f(source_, AL_VELOCITY, velocity.x, velocity.y, velocity.z);
    lastRelative_ = relative;
    hasLastRelative_ = true;
    if (AudioDevice::Get().hasSourceRadius()) {
        // Spread widens the sound from a point towards all around the listener.
        const float half = std::clamp(spread, 0.0f, 360.0f) * 0.5f;
        const float distance = glm::length(relative);
        // A spread of 60 gives a half angle of 30 degrees and a radius of half the distance. From
        // 180 upwards the radius equals the distance and so reaches the listener; past 90 degrees
        // the sine would shrink again.
        const float radius = half >= 90.0f ? distance : distance * std::sin(glm::radians(half));
        alSourcef(source_, AL_SOURCE_RADIUS, radius);
    }
}

void AudioSource::Play() {
    if (!EnsureHandle()) return;
    // Start where the object is now, not where the last frame left it.
    Sync(AudioListener::position(), AudioListener::rotation(), 0.0f);
    if (clip && clip->streamed()) {
        // Sync has already dropped a stream of any other clip, so one still here belongs to this
        // clip and can be started again.
        if (!stream_) {
            stream_ = AudioStream::Open(clip->file());
            streamClip_ = clip.get();
        }
        if (stream_) stream_->Start(source_, 0.0f, loop);
        return;
    }
    // There is no buffer when no clip is set or its upload failed.
    if (attachedBuffer_ == 0) return;
    // Without the rewind a paused source would resume instead of starting over.
    alSourceRewind(source_);
    alSourcePlay(source_);
}

void AudioSource::Stop() {
    // The stream object is kept, so the next Play need not open the file again.
    if (stream_) stream_->Detach();
    if (source_ != 0) alSourceStop(source_);
}

void AudioSource::Pause() {
    if (source_ != 0 && isPlaying()) alSourcePause(source_);
}

void AudioSource::UnPause() {
    if (source_ == 0) return;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // alSourcePlay would also start a stopped source, so only a paused one is let through.
    if (state == AL_PAUSED) alSourcePlay(source_);
}

bool AudioSource::isPlaying() const {
    if (source_ == 0) return false;
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

float AudioSource::time() const {
    if (source_ == 0) return 0.0f;
    if (stream_) return stream_->time();
    ALfloat seconds = 0.0f;
    alGetSourcef(source_, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioSource::SetTime(float seconds) {
    if (!EnsureHandle()) return;
    // Attaches the current clip first, so that the offset applies to it and not to the one before.
    PushSettings();
    if (stream_) {
        // A stream seeks by starting again at the new time, and does so only while the source is
        // playing.
        if (isPlaying())
            stream_->Start(source_, std::clamp(seconds, 0.0f, clip ? clip->length() : 0.0f), loop);
        return;
    }
    if (attachedBuffer_ != 0)
        alSourcef(source_, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, clip ? clip->length() : 0.0f));
}

}  // namespace tv
