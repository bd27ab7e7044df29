/*
 * Owns the process's OpenAL device and context, either on the speakers or on a loopback device
 * that Render() advances by hand. Open tries the outputs in turn, and each failed attempt cleans
 * up its own device so the next can start afresh. In loopback mode the mix goes from float samples
 * through the limiter to 16-bit blocks, then to the WAV writer and the capture. Sources and clips
 * register here while they hold OpenAL names, so Close can release them while the context still
 * exists.
 */
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include "platform/audio/OpenALExtensions.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/WavFileWriter.h"
#include "platform/core/Log.h"

namespace tv {

struct AudioDevice::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    std::unique_ptr<WavFileWriter> writer;
};

AudioDevice& AudioDevice::Get() {
    static AudioDevice device;
    return device;
}

AudioDevice::~AudioDevice() {
    Close();
}

bool AudioDevice::Open(const Settings& settings) {
    Close();
    settings_ = settings;
    impl_ = std::make_unique<Impl>();
    // Naming an output file is enough to choose loopback, since speaker output never passes
    // through Render.
    const bool wantLoopback = settings.forceLoopback || !settings.outputWav.empty();
    if (!wantLoopback && OpenSpeakers()) {
        mode_ = Mode::Speakers;
    } else if (OpenLoopback()) {
        mode_ = Mode::Loopback;
        if (!wantLoopback) Log::Info("Audio: no sound device, mixing on the loopback device");
    } else {
        Log::Warning("Audio: no OpenAL device could be opened; the game runs without sound");
        // Without impl_ a later Close() returns at once, and mode_ is still Closed from the call
        // above, so EnsureOpen() will try again next time.
        impl_.reset();
        return false;
    }
    sourceDistanceModel_ = alIsExtensionPresent("AL_EXT_source_distance_model") == AL_TRUE;
    // Both flags are read again at each opening, because the extensions depend on the context that
    // is current.
    sourceRadius_ = alIsExtensionPresent("AL_EXT_SOURCE_RADIUS") == AL_TRUE;
    // Each source chooses its own roll-off curve.
    if (sourceDistanceModel_) alEnable(AL_SOURCE_DISTANCE_MODEL);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    if (mode_ == Mode::Loopback && !settings.outputWav.empty()) {
        impl_->writer = std::make_unique<WavFileWriter>(settings.outputWav, MIX_RATE, MIX_CHANNELS);
        // If the file cannot be opened the writer is dropped and mixing goes on without it.
        if (!impl_->writer->isOpen()) impl_->writer.reset();
    }
    return true;
}

bool AudioDevice::EnsureOpen() {
    return isOpen() || Open(Settings{});
}

bool AudioDevice::OpenSpeakers() {
    impl_->device = alcOpenDevice(nullptr);
    if (!impl_->device) return false;
    // OpenAL Soft's own limiter keeps the mix from clipping on the sound card.
    const int limited[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    const bool hasLimiter =
        alcIsExtensionPresent(impl_->device, "ALC_SOFT_output_limiter") == ALC_TRUE;
    // If a context with the limiter is refused, a second attempt asks for default attributes
    // before the device is given up.
    if (!(hasLimiter && CreateContext(limited)) && !CreateContext(nullptr)) {
        alcCloseDevice(impl_->device);
        impl_->device = nullptr;
        return false;
    }
    return true;
}

bool AudioDevice::OpenLoopback() {
    // The extension is queried on the null device because these entry points are needed before any
    // loopback device exists.
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return false;
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto isSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    impl_->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openLoopback || !isSupported || !impl_->renderSamples) return false;
    impl_->device = openLoopback(nullptr);
    if (!impl_->device) return false;
    // The format is checked before the context is made; Render relies on it, as its buffer is
    // sized for stereo floats at MIX_RATE.
    if (!isSupported(impl_->device, MIX_RATE, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        alcCloseDevice(impl_->device);
        impl_->device = nullptr;
        return false;
    }
    // Plain stereo, no HRTF and no OpenAL limiter: the mix is the same on every machine (Render
    // limits it itself). Float output, because OpenAL dithers integer output and silence would
    // not be silent.
    const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                              ALC_STEREO_SOFT,
                              ALC_FORMAT_TYPE_SOFT,
                              ALC_FLOAT_SOFT,
                              ALC_FREQUENCY,
                              MIX_RATE,
                              ALC_HRTF_SOFT,
                              ALC_FALSE,
                              ALC_OUTPUT_LIMITER_SOFT,
                              ALC_FALSE,
                              0};
    if (!CreateContext(attributes)) {
        alcCloseDevice(impl_->device);
        impl_->device = nullptr;
        return false;
    }
    return true;
}

bool AudioDevice::CreateContext(const int* attributes) {
    impl_->context = alcCreateContext(impl_->device, attributes);
    if (!impl_->context) return false;
    // A context that cannot be made current is destroyed here, so the caller has only the device
    // left to close.
    if (alcMakeContextCurrent(impl_->context) != ALC_TRUE) {
        alcDestroyContext(impl_->context);
        impl_->context = nullptr;
        return false;
    }
    return true;
}

void AudioDevice::ReleaseEverything() {
    // Sources first: a buffer still attached to a source cannot be deleted.
    const std::vector<AudioSource*> sources = std::exchange(sources_, {});
    for (AudioSource* source : sources) source->ReleaseHandle();
    const std::vector<AudioClip*> clips = std::exchange(clips_, {});
    for (AudioClip* clip : clips) clip->ReleaseBuffer();
}

void AudioDevice::Close() {
    if (!impl_) return;
    // This must come before the context is destroyed, because deleting sources and buffers needs a
    // current context.
    ReleaseEverything();
    impl_->writer.reset();
    if (impl_->context) {
        // OpenAL does not allow the current context to be destroyed, so it is unset first.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(impl_->context);
    }
    if (impl_->device) alcCloseDevice(impl_->device);
    impl_.reset();
    mode_ = Mode::Closed;
    // The part-frame and limiter gain belong to the old mix. A capture in progress is left as it
    // is.
    pendingFrames_ = 0.0;
    limiterGain_ = 1.0f;
}

void AudioDevice::Render(double seconds) {
    if (mode_ != Mode::Loopback || seconds <= 0.0) return;
    // Whole frames are mixed and the remainder waits. At 0.016 s a call, the first makes 705.6
    // frames, so 705 are mixed and 0.6 is kept; the next reaches 706.2 and mixes 706. Dropping the
    // remainder would make the sound lag behind the frame time.
    pendingFrames_ += seconds * MIX_RATE;
    const auto frames = static_cast<int64_t>(std::floor(pendingFrames_));
    if (frames <= 0) return;
    pendingFrames_ -= static_cast<double>(frames);
    mixed_.resize(static_cast<size_t>(frames) * MIX_CHANNELS);
    impl_->renderSamples(impl_->device, mixed_.data(), static_cast<ALCsizei>(frames));
    Limit(mixed_);
    block_.resize(mixed_.size());
    for (size_t i = 0; i < mixed_.size(); ++i) {
        // The clamp keeps the product within -32767 to 32767, so the narrowing to 16 bits cannot
        // overflow.
        block_[i] = static_cast<int16_t>(std::lrint(std::clamp(mixed_[i], -1.0f, 1.0f) * 32767.0f));
    }
    if (impl_->writer) impl_->writer->Write(block_.data(), frames);
    if (capturing_) capture_.insert(capture_.end(), block_.begin(), block_.end());
}

void AudioDevice::Limit(std::vector<float>& interleaved) {
    // A peak limiter: where a frame would pass the ceiling the gain drops at once to meet it,
    // then recovers over about a fifth of a second, so loud moments over the music never clip
    // and quiet ones are left exactly as mixed.
    constexpr float kCeiling = 0.944f;  // -0.5 dBFS
    // The share of the missing gain won back in each frame, about 0.000113, for a time constant of
    // 0.2 s (8820 frames).
    static const float kRecover = 1.0f - std::exp(-1.0f / (0.2f * MIX_RATE));
    for (size_t i = 0; i + 1 < interleaved.size(); i += MIX_CHANNELS) {
        const float peak = std::max(std::abs(interleaved[i]), std::abs(interleaved[i + 1]));
        // Recovery comes before the ceiling test, so the test has the last word on the gain for
        // this frame. With full gain and a peak of 2.0, the gain becomes 0.472 and the frame
        // leaves at 0.944. Both channels share one gain, which keeps the stereo balance.
        limiterGain_ += (1.0f - limiterGain_) * kRecover;
        if (peak * limiterGain_ > kCeiling) limiterGain_ = kCeiling / peak;
        if (limiterGain_ < 1.0f) {
            interleaved[i] *= limiterGain_;
            interleaved[i + 1] *= limiterGain_;
        }
    }
}

void AudioDevice::BeginCapture() {
    capturing_ = true;
    capture_.clear();
}

std::vector<int16_t> AudioDevice::EndCapture() {
    capturing_ = false;
    // Hands the samples over without a copy; BeginCapture clears the vector before it is used
    // again.
    return std::move(capture_);
}

void AudioDevice::Register(AudioSource* source) {
    sources_.push_back(source);
}
void AudioDevice::Unregister(AudioSource* source) {
    std::erase(sources_, source);
}
void AudioDevice::Register(AudioClip* clip) {
    clips_.push_back(clip);
}
void AudioDevice::Unregister(AudioClip* clip) {
    std::erase(clips_, clip);
}

}  // namespace tv
