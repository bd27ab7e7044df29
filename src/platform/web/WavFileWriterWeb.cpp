// The browser build's WAV writer (libsndfile has no WebAssembly build here): a 44-byte PCM
// header, rewritten after every block so that the file is always whole.

#include "platform/audio/WavFileWriter.h"

#include <cstdio>
#include <cstring>

#include "platform/core/Log.h"

namespace tv {

namespace {

// Lives behind WavFileWriter's untyped file_ pointer, so whoever uses file_ must cast it back to
// State. dataBytes counts the sample bytes after the header, which both length fields derive from.
struct State {
    std::FILE* file = nullptr;
    int sampleRate = 0;
    int channels = 0;
    std::uint32_t dataBytes = 0;
};

// Shifts out the low byte first, as WAV requires: 44100 (0xAC44) becomes 44 AC 00 00.
void Put32(unsigned char* at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}
void Put16(unsigned char* at, std::uint16_t v) {
    at[0] = static_cast<unsigned char>(v);
    at[1] = static_cast<unsigned char>(v >> 8);
}

// Overwrites the header in place, then seeks to the end so that the next block is appended after
// the samples.
bool WriteHeader(State& s) {
    unsigned char h[44];
    std::memcpy(h, "RIFF", 4);
    // The RIFF length leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    Put32(h + 4, 36 + s.dataBytes);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, 1);  // PCM
    Put16(h + 22, static_cast<std::uint16_t>(s.channels));
    Put32(h + 24, static_cast<std::uint32_t>(s.sampleRate));
    // Bytes per second at 2 bytes a sample: 48000 Hz stereo gives 192000.
    Put32(h + 28, static_cast<std::uint32_t>(s.sampleRate * s.channels * 2));
    Put16(h + 32, static_cast<std::uint16_t>(s.channels * 2));
    Put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, s.dataBytes);
    return std::fseek(s.file, 0, SEEK_SET) == 0 &&
           std::fwrite(h, 1, sizeof h, s.file) == sizeof h && std::fseek(s.file, 0, SEEK_END) == 0;
}

}  // namespace

void WavFileWriter::Closer::operator()(void* file) const {
    auto* state = static_cast<State*>(file);
    std::fclose(state->file);
    delete state;  // owned through file_, which this deleter ends
}

// On failure file_ stays empty, which turns Write into a no-op.
WavFileWriter::WavFileWriter(const std::string& path, int sampleRate, int channels) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        Log::Error("Audio: cannot write {}", path);
        return;
    }
    auto state = std::make_unique<State>(State{file, sampleRate, channels, 0});
    if (!WriteHeader(*state)) {
        Log::Error("Audio: cannot write {}", path);
        // State has no destructor that closes the file, so it is closed by hand until file_ and
        // its Closer take over.
        std::fclose(file);
        return;
    }
    file_.reset(state.release());
}

WavFileWriter::~WavFileWriter() = default;

void WavFileWriter::Write(const int16_t* interleaved, int64_t frames) {
    if (!file_ || frames <= 0) return;
    auto& state = *static_cast<State*>(file_.get());
    // Samples are little-endian, as WebAssembly is.
    const std::size_t count =
        static_cast<std::size_t>(frames) * static_cast<std::size_t>(state.channels);
    // A short write counts just the samples that went out.
    const std::size_t written = std::fwrite(interleaved, sizeof(int16_t), count, state.file);
    state.dataBytes += static_cast<std::uint32_t>(written * sizeof(int16_t));
    WriteHeader(state);
    std::fflush(state.file);
}

}  // namespace tv
