/*
 * Covers how sound files become 16-bit clips and how long the decoded samples stay in memory. The
 * fixture writes small files into a temporary folder, and the tests load them back and compare
 * format, length and level. Broken input must give no clip and a logged error. The last test opens
 * the shared audio device twice, because uploading to OpenAL is what lets a file clip drop its
 * samples, and a fresh device makes it need them again.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace {

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder,
        // which TearDown deletes whole.
        dir_ = fs::temp_directory_path() / ("tv_audio_clip_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const std::string& name, int format, int channels, int rate, int frames) {
        const fs::path path = dir_ / name;
        SF_INFO info{};
        info.samplerate = rate;
        info.channels = channels;
        info.format = format;
        SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
        EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
        // Samples are interleaved, so the sine runs over the array and not per channel: the two
        // sides of a stereo frame are neighbouring points on the wave. Its amplitude of 0.5 is
        // what the level check in the decoding test relies on.
        std::vector<float> data(static_cast<size_t>(frames * channels));
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
        // Counts frames, not single values: 11025 stereo frames take 22050 floats from the array.
        sf_writef_float(file, data.data(), frames);
        sf_close(file);
        return path;
    }
    fs::path WriteBytes(const std::string& name, const std::string& bytes) {
        const fs::path path = dir_ / name;
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path dir_;
};

TEST_F(AudioClipTest, DecodesWavAndOgg) {
    struct Case {
        const char* file;
        int format, channels, rate, frames;
    };
    const Case cases[] = {
        {"mono.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 44100, 22050},
        {"stereo.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 22050, 11025},
        {"float.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 48000, 4800},
        {"voice.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, 44100},
        {"music.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, 44100, 88200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto clip =
            tv::AudioClip::Load(Write(c.file, c.format, c.channels, c.rate, c.frames));
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->name(), fs::path(c.file).stem().string());
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.rate);
        EXPECT_EQ(clip->samples(), c.frames);
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(c.frames) / static_cast<float>(c.rate));
        // samples() counts frames while data() holds one value per channel: stereo.wav has 11025
        // samples but 22050 values.
        EXPECT_EQ(clip->data().size(), static_cast<size_t>(c.frames * c.channels));
        int peak = 0;
        for (const int16_t s : clip->data()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        // Half of full scale is 0.5 * 32768 = 16384. The margin leaves room for Vorbis, which is
        // lossy and does not give back the exact peak.
        EXPECT_NEAR(peak, 16384, 1200) << "samples are decoded at their level";
    }
}

TEST_F(AudioClipTest, AMissingOrUndecodableFileIsAnErrorAndNoClip) {
    // The explicit length is needed because the header contains zero bytes; without it the string
    // would end after five characters instead of 16.
    const std::string riffHeaderOnly = std::string("RIFF\x24\x00\x00\x00WAVEfmt ", 16);
    struct Case {
        const char* what;
        fs::path path;
    };
    const Case cases[] = {
        {"missing", dir_ / "nothing_SFX.wav"},
        {"a folder", dir_},
        {"empty", WriteBytes("empty.wav", "")},
        {"text", WriteBytes("text.wav", "this is not a sound file at all, just words")},
        {"cut-off header", WriteBytes("cut.wav", riffHeaderOnly)},
        {"random bytes", WriteBytes("noise.ogg", std::string(4096, '\x5a'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The capture has to exist before Load runs, or the error would be missed. The message
        // must contain the path, so that a bad asset can be found from the log.
        tv::LogCapture log;
        EXPECT_EQ(tv::AudioClip::Load(c.path), nullptr);
        EXPECT_TRUE(log.Contains(c.path.string(), tv::Log::Level::Error));
    }
}

TEST_F(AudioClipTest, AFileClipLetsItsSamplesGoOnceOpenALHoldsThemAndDecodesThemAgain) {
    const auto clip =
        tv::AudioClip::Load(Write("music.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 44100, 44100));
    ASSERT_NE(clip, nullptr);
    // A copy taken before the upload, to compare with what is decoded again at the end.
    const std::vector<int16_t> decoded = clip->data();
    auto made = tv::AudioClip::Create("made", {1, 2, 3, 4}, 1, 8000);

    tv::AudioDevice& device = tv::AudioDevice::Get();
    ASSERT_TRUE(device.Open({.forceLoopback = true, .outputWav = {}}));
    // Asking for the buffer is what uploads the samples. 0 is OpenAL's "no buffer", so a non-zero
    // name means the upload happened.
    ASSERT_NE(clip->Buffer(), 0u);
    ASSERT_NE(made->Buffer(), 0u);
    EXPECT_FALSE(clip->HasSamples());
    // The frame count must survive the release of the samples.
    EXPECT_EQ(clip->samples(), 44100);
    EXPECT_EQ(made->data(), (std::vector<int16_t>{1, 2, 3, 4}))
        << "a clip made in memory has nothing to decode again from";

    // A new device needs the samples again for its own buffer: decoded from the file once more.
    device.Close();
    ASSERT_TRUE(device.Open({.forceLoopback = true, .outputWav = {}}));
    ASSERT_NE(clip->Buffer(), 0u);
    EXPECT_FALSE(clip->HasSamples());
    // HasSamples() was false just above, so data() has to go back to the file here. PCM input
    // makes an exact match possible.
    EXPECT_EQ(clip->data(), decoded);
    // The device is shared by the whole process and this fixture's TearDown does not close it.
    device.Close();
}

}  // namespace
