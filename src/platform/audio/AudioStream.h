#pragma once
// Plays a long sound file (music) on one OpenAL source without holding it decoded: a few
// buffers of it are queued at a time and refilled from the file as they are played.

#include <filesystem>
#include <memory>
#include <vector>

namespace tv {

class AudioStream {
public:
    static constexpr int kBuffers = 4;
    static constexpr int kChunkFrames = 8192;  // per buffer: under 0.2 s at 44.1 kHz

    // Opens the file; nothing plays until Start. Null (logged) when it does not decode.
    static std::unique_ptr<AudioStream> Open(const std::filesystem::path& file);
    // Made by Open only.
    struct OpenedFile {};
    explicit AudioStream(OpenedFile);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Queues the first buffers on `source` from `seconds` into the file (the source is stopped
    // and emptied first) and starts it.
    void Start(unsigned int source, float seconds, bool loop);
    // Refills the buffers the source has finished; keeps a source that ran dry playing.
    void Update(bool loop);
    // Unqueues everything from the source.
    void Detach();
    // Seconds into the file of what the source plays now.
    float time() const;
    bool finished() const { return finished_; }

private:
    // Decodes the next chunk into `buffer`; false at the end of a file that does not loop.
    bool Fill(unsigned int buffer, bool loop);

    struct File;
    std::unique_ptr<File> file_;
    std::vector<unsigned int> buffers_;
    std::vector<short> chunk_;
    std::vector<float> floats_;
    unsigned int source_ = 0;
    long long startFrame_ = 0;
    long long playedFrames_ = 0;  // frames of finished buffers since Start
    std::vector<int> queuedFrames_;
    bool finished_ = false;
};

}  // namespace tv
