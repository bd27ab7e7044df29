// Long clips (music) stream from their file through a short queue of OpenAL buffers, on the
// real loopback device: they are heard for longer than the queue holds, loop around their end,
// stop when asked, and never hold the whole file decoded.
#include <sndfile.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "LoopbackAudio.h"
#include "platform/audio/AudioStream.h"

using tv::AudioClip;
using tv::AudioSource;

namespace {

class AudioStreamTest : public LoopbackAudio {
protected:
    void SetUp() override {
        LoopbackAudio::SetUp();
        dir_ = std::filesystem::temp_directory_path() / ("tv-stream-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        LoopbackAudio::TearDown();
        std::filesystem::remove_all(dir_);
    }

    // A stereo Vorbis file of a sine tone, `seconds` long.
    std::filesystem::path Tone(float seconds) const {
        const auto path = dir_ / "tone.ogg";
        SF_INFO info{};
        info.samplerate = 22050;
        info.channels = 2;
        info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_NE(file, nullptr);
        std::vector<float> samples(static_cast<size_t>(seconds * 22050) * 2);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 330.0f *
                                         static_cast<float>(i / 2) / 22050.0f);
        sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size() / 2));
        sf_close(file);
        return path;
    }

    std::filesystem::path dir_;
};

TEST_F(AudioStreamTest, ALongClipStreamsPastItsQueueLoopsAndStops) {
    const auto clip = AudioClip::Load(Tone(AudioClip::kStreamSeconds + 1.0f));
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->streamed());
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_NEAR(clip->length(), AudioClip::kStreamSeconds + 1.0f, 0.05f);
    AudioSource* source = MakeSource(clip.get(), "Music");
    source->loop = true;
    source->Play();
    // Far more than the queue holds at once.
    const double queued =
        double(tv::AudioStream::kBuffers) * tv::AudioStream::kChunkFrames / 22050.0;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GT(Peak(Mix(queued)), 8000);
        EXPECT_TRUE(source->isPlaying());
    }
    EXPECT_NEAR(source->time(), 4 * queued, 0.1);
    EXPECT_FALSE(clip->HasSamples()) << "the file is streamed, never held decoded";
    EXPECT_EQ(clip->Buffer(), 0u);
    // Over the end and around: still heard, and the position starts again.
    source->SetTime(clip->length() - 0.5f);
    Mix(1.0);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(Peak(Mix(0.25)), 8000);
    EXPECT_LT(source->time(), 2.0f);
    source->Stop();
    Settle();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Peak(Mix(0.25)), 0);
}

TEST_F(AudioStreamTest, AStreamThatDoesNotLoopEndsAtTheEndOfItsFile) {
    const auto clip = AudioClip::Load(Tone(AudioClip::kStreamSeconds + 0.5f));
    ASSERT_NE(clip, nullptr);
    AudioSource* source = MakeSource(clip.get(), "Once");
    source->Play();
    Mix(0.5);
    source->SetTime(clip->length() - 0.3f);
    Mix(1.0);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(Peak(Mix(0.25)), 0);
}

}  // namespace
