// The browser build's sound decoding (libsndfile has no WebAssembly build here): RIFF WAV with
// integer or float PCM read here, Ogg Vorbis through stb_vorbis.

#include "platform/audio/SoundDecoder.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/core/Log.h"

namespace tv {

namespace {

// WAV numbers are little-endian. Putting them together byte by byte works at any alignment and on
// any host byte order.
std::uint32_t Read32(const unsigned char* at) {
    return std::uint32_t{at[0]} | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 |
           std::uint32_t{at[3]} << 24;
}
std::uint16_t Read16(const unsigned char* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

// Clamping comes first, as a louder value would not fit 16 bits. The range is symmetric: -1 gives
// -32767, not -32768.
int16_t ToSample(float value) {
    return static_cast<int16_t>(std::lrint(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

// Returns false so that decoders can log and leave in one statement.
bool Fail(const std::filesystem::path& file, const std::string& why) {
    Log::Error("AudioClip: cannot decode {}: {}", file.string(), why);
    return false;
}

// Walks the chunks to find the format and the data, checks them after the walk, then converts each
// sample to 16 bits. On failure out is left untouched, but channels and frequency may already have
// changed.
bool DecodeWav(const std::filesystem::path& file, const std::vector<unsigned char>& bytes,
               std::vector<int16_t>& out, int& channels, int& frequency) {
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Fail(file, "not a RIFF WAVE file");
    int format = 0, bits = 0;
    channels = 0;
    frequency = 0;
    const unsigned char* data = nullptr;
    std::size_t dataSize = 0;
    // The first chunk follows the 12-byte RIFF header; each needs 8 bytes for its own name and
    // size.
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const unsigned char* chunk = bytes.data() + at;
        // The stated size is cut to what the file holds, so a truncated file still yields the
        // samples present and later reads stay inside the buffer.
        const std::size_t size = std::min<std::size_t>(Read32(chunk + 4), bytes.size() - at - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
            format = Read16(chunk + 8);
            channels = Read16(chunk + 10);
            frequency = static_cast<int>(Read32(chunk + 12));
            bits = Read16(chunk + 22);
            // WAVE_FORMAT_EXTENSIBLE names the real format in its sub-format's first two bytes.
            if (format == 0xFFFE && size >= 26) format = Read16(chunk + 32);
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = size;
        }
        // Chunks are padded to an even length: one of size 5 takes 8 + 5 + 1 = 14 bytes.
        at += 8 + size + (size & 1);
    }
    // This also catches a file without a format chunk, where channels is still 0.
    if (channels < 1 || channels > 2 || frequency <= 0)
        return Fail(file, std::to_string(channels) + " channels, " + std::to_string(frequency) +
                              " Hz are not supported");
    const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floats = format == 3 && bits == 32;
    if (!pcm && !floats)
        return Fail(file, "sample format " + std::to_string(format) + "/" + std::to_string(bits) +
                              " bits is not supported");
    const std::size_t width = static_cast<std::size_t>(bits / 8);
    // Dividing before multiplying drops an incomplete last frame. Ten bytes of 16-bit stereo hold
    // 5 samples; 5 / 2 * 2 keeps 4.
    const std::size_t count = data ? dataSize / width / static_cast<std::size_t>(channels) *
                                         static_cast<std::size_t>(channels)
                                   : 0;
    if (count == 0) return Fail(file, "no samples");
    // count covers all channels, so it is divided down to frames first. At 44100 Hz the limit is
    // 79,380,000 frames.
    if (count / static_cast<std::size_t>(channels) > static_cast<std::size_t>(frequency) * 60 * 30)
        return Fail(file, "longer than half an hour");
    out.clear();
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* s = data + i * width;
        if (floats) {
            float value;
            const std::uint32_t raw = Read32(s);
            // Copying the bits turns the integer into the float it encodes without breaking
            // aliasing rules.
            std::memcpy(&value, &raw, sizeof value);
            out.push_back(ToSample(value));
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0
            // and 255 becomes 32512.
            out.push_back(static_cast<int16_t>((s[0] - 128) * 256));
        } else if (bits == 16) {
            out.push_back(static_cast<int16_t>(Read16(s)));
        } else if (bits == 24) {
            // Keeps the upper two of the three bytes; the lowest only adds precision that 16 bits
            // cannot hold.
            out.push_back(static_cast<int16_t>(s[1] | s[2] << 8));
        } else {
            out.push_back(static_cast<int16_t>(Read32(s) >> 16));
        }
    }
    return true;
}

bool DecodeOgg(const std::filesystem::path& file, const std::vector<unsigned char>& bytes,
               std::vector<int16_t>& out, int& channels, int& frequency) {
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                &channels, &frequency, &decoded);
    // Takes over the decoder's malloc'ed buffer before the checks, so each return below frees it.
    const std::unique_ptr<short, decltype(&std::free)> owned(decoded, &std::free);
    if (frames <= 0 || !decoded) return Fail(file, "not an Ogg Vorbis stream");
    if (channels < 1 || channels > 2)
        return Fail(file, std::to_string(channels) + " channels are not supported");
    // The decoder counts frames, so the number of samples is that times the channels.
    out.assign(decoded,
               decoded + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    return true;
}

}  // namespace

// The first bytes choose the decoder, not the file's extension. Whatever does not start with
// "OggS" goes to the WAV decoder, which logs why it refuses.
bool DecodeSoundFile(const std::filesystem::path& file, std::vector<int16_t>& out, int& channels,
                     int& frequency) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(file, "cannot open it");
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return DecodeOgg(file, bytes, out, channels, frequency);
    return DecodeWav(file, bytes, out, channels, frequency);
}

namespace {

// Music is streamed from Ogg Vorbis through stb_vorbis's pull interface.
class VorbisReader final : public SoundFileReader {
public:
    // Takes ownership of an open, non-null decoder, which the destructor closes.
    explicit VorbisReader(stb_vorbis* aVorbis) : vorbis_(aVorbis) {
        const stb_vorbis_info info = stb_vorbis_get_info(vorbis_);
        channels_ = info.channels;
        frequency_ = static_cast<int>(info.sample_rate);
        frames_ = static_cast<long long>(stb_vorbis_stream_length_in_samples(vorbis_));
    }
    ~VorbisReader() override { stb_vorbis_close(vorbis_); }
    long long ReadFloats(float* out, long long aFrames) override {
        // stb_vorbis wants the buffer's length in floats but returns frames: 512 stereo frames are
        // passed as 1024. A result of 0 means nothing is left.
        const int got = stb_vorbis_get_samples_float_interleaved(
            vorbis_, channels_, out, static_cast<int>(aFrames * channels_));
        return std::max(got, 0);
    }
    bool Seek(long long aFrame) override {
        // A negative frame would wrap to a huge unsigned number, so it becomes 0.
        return stb_vorbis_seek(vorbis_,
                               static_cast<unsigned int>(std::max<long long>(aFrame, 0))) != 0;
    }

private:
    stb_vorbis* vorbis_;
};

// Other sounds are short: decoded whole, then handed out a piece at a time.
class DecodedReader final : public SoundFileReader {
public:
    DecodedReader(std::vector<int16_t> aSamples, int aChannels, int aFrequency)
        : samples_(std::move(aSamples)) {
        channels_ = aChannels;
        frequency_ = aFrequency;
        // Reads the member, as the parameter has been moved from by now. aChannels must not be 0,
        // which a successful DecodeSoundFile ensures.
        frames_ = static_cast<long long>(samples_.size()) / aChannels;
    }
    long long ReadFloats(float* out, long long aFrames) override {
        // Near the end a read comes up short: at frame 900 of 1000, asking for 512 gives 100, and
        // the next call gives 0.
        const long long got = std::clamp<long long>(frames_ - at_, 0, aFrames);
        for (long long i = 0; i < got * channels_; ++i)
            out[i] = static_cast<float>(samples_[static_cast<std::size_t>(at_ * channels_ + i)]) /
                     32767.0f;
        at_ += got;
        return got;
    }
    bool Seek(long long aFrame) override {
        // A target past the end still succeeds and leaves the next read with 0 frames.
        at_ = std::clamp<long long>(aFrame, 0, frames_);
        return true;
    }

private:
    std::vector<int16_t> samples_;
    // Position in frames, not samples, so it is multiplied by the channels when indexing.
    long long at_ = 0;
};

}  // namespace

// Gives null when the file cannot be read or decoded. Ogg Vorbis stays open and is decoded as it
// is read, while other files are decoded completely before this returns.
std::unique_ptr<SoundFileReader> SoundFileReader::Open(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char magic[4] = {};
    if (!in.read(magic, 4)) return nullptr;
    if (std::memcmp(magic, "OggS", 4) == 0) {
        int error = 0;
        stb_vorbis* const vorbis = stb_vorbis_open_filename(file.c_str(), &error, nullptr);
        if (!vorbis) return nullptr;
        // From here the reader owns the decoder, so refusing the stream below also closes it.
        auto reader = std::make_unique<VorbisReader>(vorbis);
        if (reader->channels() < 1 || reader->channels() > 2 || reader->frames() <= 0)
            return nullptr;
        return reader;
    }
    std::vector<int16_t> samples;
    int channels = 0, frequency = 0;
    if (!DecodeSoundFile(file, samples, channels, frequency)) return nullptr;
    return std::make_unique<DecodedReader>(std::move(samples), channels, frequency);
}

}  // namespace tv
