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

TV_DEFINE_CLASS(AudioClip) {}

namespace {
struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};
}  // namespace

AudioClip::AudioClip() = default;

AudioClip::~AudioClip() {
    ReleaseBuffer();
}

namespace {

// Decodes a whole file to interleaved 16-bit samples; false (logged) when it is not a sound.
bool Decode(const std::filesystem::path& file, std::vector<int16_t>& out, int& channels, int& frequency) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> sound(sf_open(file.c_str(), SFM_READ, &info));
    if (!sound) {
        Log::Error("AudioClip: cannot decode {}: {}", file.string(), sf_strerror(nullptr));
        return false;
    }
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames <= 0 ||
        info.frames > static_cast<sf_count_t>(info.samplerate) * 60 * 30) {
        Log::Error("AudioClip: cannot decode {}: {} channels, {} Hz, {} frames are not supported",
                   file.string(), info.channels, info.samplerate,
                   static_cast<long long>(info.frames));
        return false;
    }
    // Read as floats in -1..1 whatever the file holds (reading float or Vorbis data as integers
    // would be scaled by the file's own peak), then keep 16-bit samples. A block at a time, so
    // that a long piece of music is never held twice over as floats.
    constexpr sf_count_t BLOCK_FRAMES = 4096;
    const size_t perFrame = static_cast<size_t>(info.channels);
    std::vector<float> block(static_cast<size_t>(BLOCK_FRAMES) * perFrame);
    out.clear();
    out.reserve(static_cast<size_t>(info.frames) * perFrame);
    sf_count_t read = 0;
    while (read < info.frames) {
        const sf_count_t got =
            sf_readf_float(sound.get(), block.data(), std::min(BLOCK_FRAMES, info.frames - read));
        if (got <= 0) break;
        for (size_t i = 0; i < static_cast<size_t>(got) * perFrame; ++i)
            out.push_back(static_cast<int16_t>(std::lrint(std::clamp(block[i], -1.0f, 1.0f) * 32767.0f)));
        read += got;
    }
    // A truncated file decodes what is there; nothing at all means it is not a sound.
    if (read <= 0) {
        Log::Error("AudioClip: cannot decode {}: no samples", file.string());
        return false;
    }
    out.shrink_to_fit();
    channels = info.channels;
    frequency = info.samplerate;
    return true;
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("AudioClip: no sound file {}", file.string());
        return nullptr;
    }
    {
        SF_INFO info{};
        std::unique_ptr<SNDFILE, SndFileCloser> sound(sf_open(file.c_str(), SFM_READ, &info));
        if (sound && info.channels >= 1 && info.channels <= 2 && info.samplerate > 0 &&
            info.frames > static_cast<sf_count_t>(static_cast<float>(info.samplerate) * kStreamSeconds) &&
            info.frames <= static_cast<sf_count_t>(info.samplerate) * 60 * 30) {
            auto clip = std::make_unique<AudioClip>();
            clip->SetName(file.stem().string());
            clip->channels_ = info.channels;
            clip->frequency_ = info.samplerate;
            clip->frames_ = static_cast<int>(info.frames);
            clip->file_ = file;
            clip->released_ = true;
            clip->streamed_ = true;
            return clip;
        }
    }
    std::vector<int16_t> data;
    int channels = 0, frequency = 0;
    if (!Decode(file, data, channels, frequency)) return nullptr;
    auto clip = Create(file.stem().string(), std::move(data), channels, frequency);
    clip->file_ = file;
    return clip;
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

const std::vector<int16_t>& AudioClip::data() const {
    if (released_) {
        released_ = false;
        int channels = 0, frequency = 0;
        // The file was read once already; should it have gone, the clip is silent (and logged).
        if (!Decode(file_, data_, channels, frequency)) data_.clear();
    }
    return data_;
}

unsigned int AudioClip::Buffer() {
    if (buffer_ != 0 || frames_ == 0 || streamed_) return buffer_;
    AudioDevice& device = AudioDevice::Get();
    if (!device.EnsureOpen()) return 0;
    const std::vector<int16_t>& samples = data();
    if (samples.empty()) return 0;
    ALuint buffer = 0;
    alGetError();
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return 0;
    alBufferData(buffer, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), frequency_);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        Log::Error("AudioClip: OpenAL refused the data of {}", name());
        return 0;
    }
    buffer_ = buffer;
    device.Register(this);
    // OpenAL keeps its own copy; the file can give the samples again if they are wanted.
    if (!file_.empty()) {
        std::vector<int16_t>().swap(data_);
        released_ = true;
    }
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
