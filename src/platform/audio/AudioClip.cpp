/*
 * Turns a sound file or ready samples into a clip whose PCM goes to OpenAL when Buffer() is first
 * called. Load either makes a streamed clip, which holds only its figures and path, or decodes the
 * file and passes the samples through Create. The flag released_ ties the rest together: while it
 * is true data_ is empty, and data() decodes file_ to fill it again. After ReleaseBuffer() the
 * next Buffer() call uploads anew, decoding first if the samples were let go.
 */
#include "platform/audio/AudioClip.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundDecoder.h"
#include "platform/core/Log.h"
#include "platform/core/Reflection.h"

namespace tv {

TV_DEFINE_CLASS(AudioClip) {}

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
    // At 44100 Hz a file streams from 882001 frames (just over 20 s) up to 79380000 frames (30
    // minutes), a count that still fits the int in frames_. Anything outside that range is decoded
    // whole below.
    if (const auto sound = SoundFileReader::Open(file);
        sound &&
        sound->frames() >
            static_cast<long long>(static_cast<float>(sound->frequency()) * kStreamSeconds) &&
        sound->frames() <= static_cast<long long>(sound->frequency()) * 60 * 30) {
        auto clip = std::make_unique<AudioClip>();
        clip->SetName(file.stem().string());
        clip->channels_ = sound->channels();
        clip->frequency_ = sound->frequency();
        clip->frames_ = static_cast<int>(sound->frames());
        clip->file_ = file;
        // No samples were read here, so the clip starts as released and data() decodes them if
        // asked.
        clip->released_ = true;
        clip->streamed_ = true;
        return clip;
    }
    std::vector<int16_t> data;
    int channels = 0, frequency = 0;
    if (!DecodeSoundFile(file, data, channels, frequency)) return nullptr;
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
    // Interleaved samples divide into frames: 88200 stereo samples are 44100 frames. The channel
    // count must not be zero.
    clip->frames_ = static_cast<int>(interleaved.size() / static_cast<size_t>(channels));
    clip->data_ = std::move(interleaved);
    return clip;
}

float AudioClip::length() const {
    return frequency_ > 0 ? static_cast<float>(frames_) / static_cast<float>(frequency_) : 0.0f;
}

const std::vector<int16_t>& AudioClip::data() const {
    if (released_) {
        // Cleared before decoding, so a failed attempt is not repeated on each call.
        released_ = false;
        int channels = 0, frequency = 0;
        // The file was read once already; should it have gone, the clip is silent (and logged).
        if (!DecodeSoundFile(file_, data_, channels, frequency)) data_.clear();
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
    // Reading the error state clears it, so the check after alGenBuffers sees only that call's own
    // error.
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
        // Swapping with an empty vector gives the memory back, which clear() would not do.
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
