// The generated sounds: every name the game plays exists where the audio manager loads it,
// decodes, is audible without clipping, and the looped ones loop without a seam.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "audio/SoundNames.h"
#include "platform/audio/AudioClip.h"

using namespace tabbyvale;

namespace fs = std::filesystem;

namespace {

// The root folder is a macro supplied from outside this source, so the tests read the generated
// files in place.
const fs::path GENERATED = TV_GENERATED_ASSETS;

// Effects are WAV files; music is Ogg Vorbis.
std::unique_ptr<tv::AudioClip> LoadSound(std::string_view folder, std::string_view name,
                                         std::string_view suffix) {
    // The suffix alone decides the file type. It is also part of the file name, so the path is
    // folder, name, suffix and extension joined in that order.
    const char* const extension = suffix == SoundNames::MUSIC_SUFFIX ? ".ogg" : ".wav";
    return tv::AudioClip::Load(
        GENERATED / (std::string(folder) + std::string(name) + std::string(suffix) + extension));
}

// Works on the absolute value widened to int, since -32768 has a magnitude of 32768, which 16 bits
// can't hold. An empty clip gives 0.
int Peak(const tv::AudioClip& clip) {
    int peak = 0;
    for (const int16_t s : clip.data()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

// The jump from the last sample back to the first, against the largest step inside the clip.
void ExpectSeamless(const tv::AudioClip& clip) {
    // Needs at least one frame, because the first and last frames are indexed directly below.
    const auto& d = clip.data();
    const int c = clip.channels();
    for (int ch = 0; ch < c; ++ch) {
        int largestStep = 0;
        // Starts at the channel's second frame and moves by whole frames, so a left sample is
        // compared with the left sample before it and never with a right one.
        for (size_t i = static_cast<size_t>(ch + c); i < d.size(); i += static_cast<size_t>(c)) {
            largestStep = std::max(largestStep, std::abs(d[i] - d[i - static_cast<size_t>(c)]));
        }
        // The last frame begins c values before the end: in stereo, left is at size - 2 and right
        // at size - 1.
        const int seam =
            std::abs(d[static_cast<size_t>(ch)] - d[d.size() - static_cast<size_t>(c - ch)]);
        // A jump no larger than one the clip already makes does not stand out as a click. With a
        // largest inner step of 900, a seam of 700 passes and one of 1200 fails.
        EXPECT_LE(seam, largestStep) << clip.name() << " channel " << ch;
    }
}

TEST(GameSoundsTest, EveryEffectLoadsFromBothFoldersAndIsCleanlyLevelled) {
    for (const auto name : SoundNames::EFFECTS) {
        SCOPED_TRACE(std::string(name));
        const auto clip = LoadSound(SoundNames::SFX_FOLDER, name, SoundNames::SFX_SUFFIX);
        ASSERT_NE(clip, nullptr);
        // The clip takes its name from the file stem, so folders inside the name drop out: "a/b"
        // becomes "b_SFX". Without a slash, rfind returns npos, and adding 1 wraps to 0, which
        // keeps the whole name.
        EXPECT_EQ(clip->name(), std::string(name.substr(name.rfind('/') + 1)) + "_SFX");
        // OpenAL places only mono buffers in space; a stereo effect would ignore its position.
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_GT(clip->length(), 0.05f);
        EXPECT_LT(clip->length(), 6.0f);
        const int peak = Peak(*clip);
        // -20 dBFS is a tenth of full scale, so the peak must lie above 3276 and below 29490.
        EXPECT_GT(peak, 32767 / 10) << "quieter than -20 dBFS";
        EXPECT_LT(peak, 32767 * 9 / 10) << "too close to clipping";
        EXPECT_NE(LoadSound(SoundNames::SFX3D_FOLDER, name, SoundNames::SFX_SUFFIX), nullptr);
    }
}

TEST(GameSoundsTest, LastNameElementsAreUnique) {
    std::set<std::string> seen;
    for (const auto name : SoundNames::EFFECTS) {
        // insert() reports false for an element already there. Two effects ending in the same
        // element would load as clips with the same name.
        EXPECT_TRUE(seen.insert(std::string(name.substr(name.rfind('/') + 1))).second) << name;
    }
}

TEST(GameSoundsTest, BothMusicTracksAreLongStereoLoops) {
    for (const auto name : SoundNames::MUSIC) {
        SCOPED_TRACE(std::string(name));
        const auto clip = LoadSound(SoundNames::MUSIC_FOLDER, name, SoundNames::MUSIC_SUFFIX);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_GE(clip->length(), 30.0f);
        const int peak = Peak(*clip);
        // Music has a higher floor than the effects, a quarter of full scale or 8191.
        EXPECT_GT(peak, 32767 / 4);
        EXPECT_LT(peak, 32767 * 9 / 10);
        ExpectSeamless(*clip);
    }
    const auto menu =
        LoadSound(SoundNames::MUSIC_FOLDER, SoundNames::MUSIC[0], SoundNames::MUSIC_SUFFIX);
    const auto room =
        LoadSound(SoundNames::MUSIC_FOLDER, SoundNames::MUSIC[1], SoundNames::MUSIC_SUFFIX);
    ASSERT_TRUE(menu && room);
    // Unequal frame counts stand in for a comparison of the tunes themselves; the same file saved
    // under both names would fail here.
    EXPECT_NE(menu->samples(), room->samples()) << "two different tunes";
}

TEST(GameSoundsTest, EndlesslyLoopedEffectsLoopWithoutASeam) {
    for (const auto name : SoundNames::LOOPED_EFFECTS) {
        const auto clip = LoadSound(SoundNames::SFX_FOLDER, name, SoundNames::SFX_SUFFIX);
        ASSERT_NE(clip, nullptr) << name;
        ExpectSeamless(*clip);
    }
}

}  // namespace
