#pragma once
// Decoded sound data (WAV, OGG and whatever else libsndfile reads), kept as 16-bit PCM and
// uploaded to an OpenAL buffer on first use. A clip decoded from a file lets its samples go once
// OpenAL holds them and decodes the file again if they are asked for later.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ClassMacros.h"
#include "platform/core/Object.h"

namespace tv {

class AudioClip : public Object {
    TV_CLASS(AudioClip, Object)

public:
    // Decodes a file; the clip is named after the file without its extension ("CatPurr_SFX").
    // A missing or undecodable file is logged as an error and gives null.
    static std::unique_ptr<AudioClip> Load(const std::filesystem::path& file);
    // A clip from samples already in memory (interleaved, mono or stereo).
    static std::unique_ptr<AudioClip> Create(std::string name, std::vector<int16_t> interleaved,
                                             int channels, int frequency);

    AudioClip();
    ~AudioClip() override;

    float length() const;  // seconds
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    int samples() const { return frames_; }  // per channel
    const std::vector<int16_t>& data() const;
    // Whether the samples are in memory here (false while only OpenAL holds them).
    bool HasSamples() const { return !released_; }
    // Files longer than this are streamed by the sources that play them (AudioStream) rather
    // than decoded whole; data() still decodes them on request.
    static constexpr float kStreamSeconds = 20.0f;
    bool streamed() const { return streamed_; }
    const std::filesystem::path& file() const { return file_; }

    // The OpenAL buffer, created on first call; 0 without a device, and for streamed clips.
    unsigned int Buffer();
    void ReleaseBuffer();

private:
    mutable std::vector<int16_t> data_;
    std::filesystem::path file_;  // where the samples can be decoded again; empty for made clips
    mutable bool released_ = false;
    bool streamed_ = false;
    int channels_ = 1;
    int frequency_ = 44100;
    int frames_ = 0;
    unsigned int buffer_ = 0;
};

}  // namespace tv
