#pragma once
// Streams 16-bit PCM frames into a WAV file. The header is brought up to date after every
// write, so the file is valid even if the program is stopped without closing it.

#include <cstdint>
#include <memory>
#include <string>

namespace tv {

class WavFileWriter {
public:
    // Check isOpen(): a file that cannot be created is logged, never thrown.
    WavFileWriter(const std::string& path, int sampleRate, int channels);
    ~WavFileWriter();
    WavFileWriter(const WavFileWriter&) = delete;
    WavFileWriter& operator=(const WavFileWriter&) = delete;

    bool isOpen() const { return file_ != nullptr; }
    void Write(const int16_t* interleaved, int64_t frames);

private:
    struct Closer {
        void operator()(void* file) const;
    };
    std::unique_ptr<void, Closer> file_;
};

}  // namespace tv
