#pragma once
// Sound files to samples: libsndfile on the desktop, a WAV reader and stb_vorbis in the browser.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace tv {

// Decodes a whole file to interleaved 16-bit samples (mono or stereo); false, logged as an error,
// when it is not a sound this build reads.
bool DecodeSoundFile(const std::filesystem::path& file, std::vector<int16_t>& out, int& channels,
                     int& frequency);

// A sound file read a piece at a time, for music that is streamed instead of decoded whole.
class SoundFileReader {
public:
    // Null when the file is not a mono or stereo sound this build reads (nothing is logged:
    // callers decide whether that is an error).
    static std::unique_ptr<SoundFileReader> Open(const std::filesystem::path& file);
    virtual ~SoundFileReader() = default;

    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    long long frames() const { return frames_; }

    // Up to aFrames frames as interleaved floats in -1..1; the number read, 0 at the end.
    virtual long long ReadFloats(float* out, long long aFrames) = 0;
    virtual bool Seek(long long aFrame) = 0;

protected:
    int channels_ = 0;
    int frequency_ = 0;
    long long frames_ = 0;
};

}  // namespace tv
