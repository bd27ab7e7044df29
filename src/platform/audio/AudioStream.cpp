/*
 * Streams a sound file through a small set of OpenAL buffers on one source. Open creates the
 * reader, the buffers and the scratch arrays; Start fills and queues the buffers from a chosen
 * frame; Update then unqueues played buffers and hands them back to Fill. A source_ of 0 means
 * detached, and Update, Detach and time then do nothing.
 */
#include "platform/audio/AudioStream.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/SoundDecoder.h"
#include "platform/core/Log.h"

namespace tv {

struct AudioStream::File {
    std::unique_ptr<SoundFileReader> sound;
};

std::unique_ptr<AudioStream> AudioStream::Open(const std::filesystem::path& file) {
    auto f = std::make_unique<File>();
    f->sound = SoundFileReader::Open(file);
    if (!f->sound) {
        Log::Error("AudioStream: cannot stream {}", file.string());
        return nullptr;
    }
    auto stream = std::make_unique<AudioStream>(OpenedFile{});
    stream->buffers_.assign(kBuffers, 0);
    // Clears any earlier error, so the check below sees only alGenBuffers.
    alGetError();
    alGenBuffers(kBuffers, stream->buffers_.data());
    if (alGetError() != AL_NO_ERROR) {
        Log::Error("AudioStream: no OpenAL buffers for {}", file.string());
        // Emptied so that the destructor does not delete names that were never generated.
        stream->buffers_.clear();
        return nullptr;
    }
    stream->file_ = std::move(f);
    stream->chunk_.resize(static_cast<size_t>(kChunkFrames) *
                          static_cast<size_t>(stream->file_->sound->channels()));
    stream->floats_.resize(stream->chunk_.size());
    return stream;
}

AudioStream::AudioStream(OpenedFile) {}

AudioStream::~AudioStream() {
    // OpenAL refuses to delete a buffer still queued on a source, so the queue is released first.
    Detach();
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
}

bool AudioStream::Fill(unsigned int buffer, bool loop) {
    const int channels = file_->sound->channels();
    // Read as floats in -1..1 (Vorbis read as integers would be scaled by the file's peak).
    long long got = file_->sound->ReadFloats(floats_.data(), kChunkFrames);
    if (got < kChunkFrames && loop) {
        // Round the end without a gap: the rest of the chunk from the beginning.
        file_->sound->Seek(0);
        // With 3000 of 8192 stereo frames read, this writes from float 6000 and asks for the other
        // 5192 frames.
        got += file_->sound->ReadFloats(floats_.data() + got * channels, kChunkFrames - got);
    }
    if (got <= 0) return false;
    // The clamp keeps peaks from overflowing a short: 1.2 becomes 32767.
    for (size_t i = 0; i < static_cast<size_t>(got * channels); ++i)
        chunk_[i] = static_cast<short>(std::lrint(std::clamp(floats_[i], -1.0f, 1.0f) * 32767.0f));
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, chunk_.data(),
                 static_cast<ALsizei>(got * channels * static_cast<long long>(sizeof(short))),
                 file_->sound->frequency());
    alSourceQueueBuffers(source_, 1, &buffer);
    // Kept in queue order with the real length, since the last chunk may be short.
    queuedFrames_.push_back(static_cast<int>(got));
    return true;
}

void AudioStream::Start(unsigned int source, float seconds, bool loop) {
    Detach();
    source_ = source;
    alSourceStop(source_);
    // Setting buffer 0 empties the queue, which OpenAL allows only on a source that is not
    // playing.
    alSourcei(source_, AL_BUFFER, 0);
    // The stream loops by itself; the source only plays its queue.
    alSourcei(source_, AL_LOOPING, AL_FALSE);
    startFrame_ = std::clamp<long long>(
        static_cast<long long>(seconds * static_cast<float>(file_->sound->frequency())), 0,
        file_->sound->frames() - 1);
    file_->sound->Seek(startFrame_);
    playedFrames_ = 0;
    queuedFrames_.clear();
    finished_ = false;
    // A 10000-frame file that does not loop queues 8192 and 1808 frames; the third Fill fails and
    // the other buffers stay unused.
    for (unsigned int buffer : buffers_)
        if (!Fill(buffer, loop)) break;
    alSourcePlay(source_);
}

void AudioStream::Update(bool loop) {
    if (source_ == 0) return;
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source_, 1, &buffer);
        // OpenAL unqueues the oldest buffer first, so the front entry is its length.
        if (!queuedFrames_.empty()) {
            playedFrames_ += queuedFrames_.front();
            queuedFrames_.erase(queuedFrames_.begin());
        }
        if (!finished_ && !Fill(buffer, loop)) finished_ = true;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    // A frame long enough to drain the queue stops the source; it goes on where it ran dry.
    if (state == AL_STOPPED && !queuedFrames_.empty()) alSourcePlay(source_);
}

void AudioStream::Detach() {
    if (source_ == 0) return;
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
    queuedFrames_.clear();
    source_ = 0;
}

float AudioStream::time() const {
    if (source_ == 0) return 0.0f;
    ALint offset = 0;
    alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the oldest buffer still queued, so unqueued frames are added. The
    // remainder wraps loops: 90000 + 8192 + 5000 in a 100000-frame file gives 3192.
    const long long frame =
        (startFrame_ + playedFrames_ + offset) % std::max<long long>(file_->sound->frames(), 1);
    return static_cast<float>(frame) / static_cast<float>(file_->sound->frequency());
}

}  // namespace tv
