#include "platform/audio/SoundDecoder.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/core/Log.h"

namespace tv {

namespace {
struct SndFileCloser {
    void operator()(SNDFILE* file) const { sf_close(file); }
};

class SndFileReader final : public SoundFileReader {
public:
    SndFileReader(std::unique_ptr<SNDFILE, SndFileCloser> aSound, const SF_INFO& anInfo)
        : sound_(std::move(aSound)) {
        channels_ = anInfo.channels;
        frequency_ = anInfo.samplerate;
        frames_ = static_cast<long long>(anInfo.frames);
    }
    long long ReadFloats(float* out, long long aFrames) override {
        return std::max<long long>(
            sf_readf_float(sound_.get(), out, static_cast<sf_count_t>(aFrames)), 0);
    }
    bool Seek(long long aFrame) override {
        return sf_seek(sound_.get(), static_cast<sf_count_t>(aFrame), SEEK_SET) >= 0;
    }

private:
    std::unique_ptr<SNDFILE, SndFileCloser> sound_;
};
}  // namespace

std::unique_ptr<SoundFileReader> SoundFileReader::Open(const std::filesystem::path& file) {
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> sound(sf_open(file.c_str(), SFM_READ, &info));
    if (!sound || info.channels < 1 || info.channels > 2 || info.samplerate <= 0 ||
        info.frames <= 0)
        return nullptr;
    return std::make_unique<SndFileReader>(std::move(sound), info);
}

bool DecodeSoundFile(const std::filesystem::path& file, std::vector<int16_t>& out, int& channels,
                     int& frequency) {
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
            out.push_back(
                static_cast<int16_t>(std::lrint(std::clamp(block[i], -1.0f, 1.0f) * 32767.0f)));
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

}  // namespace tv
