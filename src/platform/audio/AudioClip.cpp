#include "platform/audio/AudioClip.h"

#include <AL/al.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

namespace tv {

TV_REGISTER_CLASS(AudioClip) {}

namespace {
struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
}  // namespace

AudioClip::AudioClip() = default;

AudioClip::~AudioClip() {
    ReleaseBuffer();
}

std::unique_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("AudioClip: no sound file {}", file.string());
        return nullptr;
    }
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> sound(sf_open(file.c_str(), SFM_READ, &info));
    if (!sound) {
        Log::Error("AudioClip: cannot decode {}: {}", file.string(), sf_strerror(nullptr));
        return nullptr;
    }
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames <= 0 ||
        info.frames > static_cast<sf_count_t>(info.samplerate) * 60 * 30) {
        Log::Error("AudioClip: cannot decode {}: {} channels, {} Hz, {} frames are not supported",
                   file.string(), info.channels, info.samplerate,
                   static_cast<long long>(info.frames));
        return nullptr;
    }
    // Read as floats in -1..1 whatever the file holds (reading float or Vorbis data as integers
    // would be scaled by the file's own peak), then keep 16-bit samples.
    std::vector<float> decoded(static_cast<size_t>(info.frames) *
                               static_cast<size_t>(info.channels));
    const sf_count_t read = sf_readf_float(sound.get(), decoded.data(), info.frames);
    // A truncated file decodes what is there; nothing at all means it is not a sound.
    if (read <= 0) {
        Log::Error("AudioClip: cannot decode {}: no samples", file.string());
        return nullptr;
    }
    std::vector<int16_t> data(static_cast<size_t>(read) * static_cast<size_t>(info.channels));
    for (size_t i = 0; i < data.size(); ++i) {
        data[i] = static_cast<int16_t>(std::lrint(std::clamp(decoded[i], -1.0f, 1.0f) * 32767.0f));
    }
    return Create(file.stem().string(), std::move(data), info.channels, info.samplerate);
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<int16_t> interleaved,
                                             int channels, int frequency) {
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(std::move(name));
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->frames_ = static_cast<int>(interleaved.size() / static_cast<size_t>(channels));
    clip->data_ = std::move(interleaved);
    return clip;
}

float AudioClip::length() const {
    return frequency_ > 0 ? static_cast<float>(frames_) / static_cast<float>(frequency_) : 0.0f;
}

unsigned int AudioClip::Buffer() {
    if (buffer_ != 0 || frames_ == 0) return buffer_;
    AudioDevice& device = AudioDevice::Get();
    if (!device.EnsureOpen()) return 0;
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(buffer, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, data_.data(),
                 static_cast<ALsizei>(data_.size() * sizeof(int16_t)), frequency_);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Log::Error("AudioClip: OpenAL refused the data of {}", name());
        return 0;
    }
    buffer_ = buffer;
    device.Register(this);
    return buffer_;
}

void AudioClip::ReleaseBuffer() {
    if (buffer_ == 0) return;
    // Sources still playing this clip let go of it first.
    for (AudioSource* source : AudioDevice::Get().sources()) source->DetachBuffer(buffer_);
    alDeleteBuffers(1, &buffer_);
    buffer_ = 0;
    AudioDevice::Get().Unregister(this);
}

}  // namespace tv
