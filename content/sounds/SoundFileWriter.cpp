/*
 * Interleaves the channels into one buffer and writes it through libsndfile, as 16-bit PCM WAV or
 * as Ogg Vorbis. Both paths take the frame count from the first channel, create the folder, open
 * the file, clamp the samples to [-1, 1] and turn a failed open or a short write into an
 * exception. The WAV path converts to integers itself, while the Vorbis path hands over floats.
 */
#include "SoundFileWriter.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace {
// Lets unique_ptr close the file on each way out, a throw included; it is not called for a null
// handle.
struct SndFileCloser {
    void operator()(SNDFILE* aFile) const { sf_close(aFile); }
};
}  // namespace

namespace {
void Write(const std::filesystem::path& aPath, const std::vector<const Signal*>& aChannels,
           int aFormat, const double* aQuality) {
    const auto channels = static_cast<int>(aChannels.size());
    // The list must not be empty, and no channel may be shorter than the first, whose size is used
    // for them all.
    const std::size_t frames = aChannels.front()->Size();
    SF_INFO info{};
    info.samplerate = Signal::SAMPLE_RATE;
    info.channels = channels;
    info.format = aFormat;
    std::filesystem::create_directories(aPath.parent_path());
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(aPath.c_str(), SFM_WRITE, &info));
    if (!file)
        throw std::runtime_error("cannot write " + aPath.string() + ": " + sf_strerror(nullptr));
    // The quality has to reach the encoder before the first samples do.
    if (aQuality) {
        double quality = *aQuality;
        sf_command(file.get(), SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof quality);
    }
    std::vector<float> samples(frames * aChannels.size());
    for (std::size_t i = 0; i < frames; ++i) {
        for (std::size_t c = 0; c < aChannels.size(); ++c) {
            // Frames lie one after another: in stereo, the right sample of frame 3 lands at 3 * 2
            // + 1 = 7.
            samples[i * aChannels.size() + c] = std::clamp((*aChannels[c])[i], -1.0f, 1.0f);
        }
    }
    if (sf_writef_float(file.get(), samples.data(), static_cast<sf_count_t>(frames)) !=
        static_cast<sf_count_t>(frames)) {
        throw std::runtime_error("short write to " + aPath.string());
    }
}
}  // namespace

void WriteWav(const std::filesystem::path& aPath, const std::vector<const Signal*>& aChannels) {
    const auto channels = static_cast<int>(aChannels.size());
    const std::size_t frames = aChannels.front()->Size();
    SF_INFO info{};
    info.samplerate = Signal::SAMPLE_RATE;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    std::filesystem::create_directories(aPath.parent_path());
    std::unique_ptr<SNDFILE, SndFileCloser> file(sf_open(aPath.c_str(), SFM_WRITE, &info));
    if (!file)
        throw std::runtime_error("cannot write " + aPath.string() + ": " + sf_strerror(nullptr));
    std::vector<short> pcm(frames * aChannels.size());
    for (std::size_t i = 0; i < frames; ++i) {
        for (std::size_t c = 0; c < aChannels.size(); ++c) {
            const float s = std::clamp((*aChannels[c])[i], -1.0f, 1.0f);
            // Clamped beforehand because 1.5 * 32767 would not fit a short; -1 becomes -32767.
            pcm[i * aChannels.size() + c] = static_cast<short>(std::lrint(s * 32767.0f));
        }
    }
    if (sf_writef_short(file.get(), pcm.data(), static_cast<sf_count_t>(frames)) !=
        static_cast<sf_count_t>(frames)) {
        throw std::runtime_error("short write to " + aPath.string());
    }
}

void WriteVorbis(const std::filesystem::path& aPath, const std::vector<const Signal*>& aChannels,
                 double aQuality) {
    Write(aPath, aChannels, SF_FORMAT_OGG | SF_FORMAT_VORBIS, &aQuality);
}
