// The game's mix as the player hears it, through the real sound manager and the loopback
// device: the cat's sounds against the music, the music stepping back for them, and the limiter.
#include <algorithm>
#include <cmath>
#include <string>

#include "AudioManagerFixture.h"

using namespace tabbyvale;

namespace {

// RMS level of interleaved stereo in dBFS, over the 50 ms stretches within 20 dB of the
// loudest one (the sounding part; silence between bites does not count).
double SoundingDb(const std::vector<int16_t>& aMix) {
    const size_t window = 2 * tv::AudioDevice::MIX_RATE / 20;
    std::vector<double> powers;
    for (size_t at = 0; at + window <= aMix.size(); at += window) {
        double sum = 0.0;
        for (size_t i = at; i < at + window; ++i) sum += std::pow(aMix[i] / 32768.0, 2.0);
        powers.push_back(sum / static_cast<double>(window));
    }
    const double loudest = powers.empty() ? 0.0 : *std::max_element(powers.begin(), powers.end());
    double sum = 0.0;
    int count = 0;
    for (const double p : powers)
        if (p >= loudest * 0.01) sum += p, ++count;
    return count > 0 && sum > 0.0 ? 10.0 * std::log10(sum / count) : -200.0;
}

}  // namespace

class MixLevelsTest : public AudioManagerFixture {
protected:
    static constexpr const char* MUSIC = "TabbyvaleLivingRoomMusic";

    double LevelOver(float aSeconds) {
        mixed.clear();
        Run(aSeconds);
        return SoundingDb(mixed);
    }
    // The music alone, once it has played a little.
    double MusicDb() {
        audio->PlayMusic(MUSIC, 1.0f, -1);
        Run(1.0f);
        const double level = LevelOver(2.0f);
        audio->StopAllMusic();
        return level;
    }
};

TEST_F(MixLevelsTest, TheMusicStepsBackWhileTheCatIsHeardAndComesBackAfter) {
    const double music = MusicDb();
    audio->PlayMusic(MUSIC, 1.0f, -1);
    Run(1.0f);
    // A purr too soft to count in the mix, so that the mix is the ducked music alone.
    audio->PlaySFX("Characters/CatPurr", 0.0005f, -1);
    Run(0.5f);
    const double ducked = LevelOver(2.0f);
    EXPECT_GE(music - ducked, 6.0)
        << "music " << music << " dB, under the purr " << ducked << " dB";
    EXPECT_LE(music - ducked, 10.0)
        << "music " << music << " dB, under the purr " << ducked << " dB";
    EXPECT_NEAR(audio->musicDuckGain(), std::pow(10.0f, GlobalAudio::MUSIC_DUCK_DB / 20.0f), 0.01f);
    EXPECT_FLOAT_EQ(audio->musicSources().front()->volume, 1.0f) << "the game's own volume stays";

    audio->StopSFX("CatPurr");
    Run(3.0f);
    EXPECT_NEAR(LevelOver(2.0f), music, 1.0) << "back to full once the cat is quiet";

    // A muted cat (sound effects off) does not push the music back.
    audio->PlaySFX("Characters/CatPurr", 1.0f, -1)->mute = true;
    Run(1.0f);
    EXPECT_NEAR(audio->musicDuckGain(), 1.0f, 0.01f);
}

TEST_F(MixLevelsTest, TheCatsSoundsStandLevelWithTheMusic) {
    const double music = MusicDb();
    const double ducked = music + GlobalAudio::MUSIC_DUCK_DB;
    struct Case {
        const char* sound;
        float volume;  // as the game plays it
    };
    const Case cases[] = {
        {"Characters/CatPurr", 0.5f},
        {"Characters/CatEatWetFood", 1.0f},
        {"Characters/CatEatDryFood", 1.0f},
        {"Characters/CatDrink", 1.0f},
        {"Characters/CatLickSatisfied", 1.0f},
        {"Characters/Cat1MeowHungry3", 1.0f},
        {"Characters/Cat1MeowExcited", 1.0f},
        {"Characters/Cat1MeowNormal2", 1.0f},
        {"Effects/Pet1", 1.0f},
        {"Effects/Pet4", 1.0f},
    };
    for (const Case& c : cases) {
        const std::string path = std::string("BundleAssets/Shared/Audio/SFX/") + c.sound + "_SFX";
        ASSERT_TRUE(GlobalAudio::IsCatMoment(tv::AudioClipLoader::Load(path)->name())) << c.sound;
        audio->PlaySFX(c.sound, c.volume);
        const double level = LevelOver(std::min(LengthOf(path.c_str()), 3.0f));
        // Over the music that stepped back for it, and within a few dB of the full tune
        // (the purr, played at half volume, is the softest).
        EXPECT_GE(level, ducked) << c.sound << ": " << level << " dB, music " << music << " dB";
        EXPECT_NEAR(level, music, 6.0)
            << c.sound << ": " << level << " dB, music " << music << " dB";
        audio->StopAllSFX();
        Run(0.1f);
    }
}

TEST_F(MixLevelsTest, TheLimiterKeepsARewardOverTheMusicFromClipping) {
    audio->PlayMusic(MUSIC, 1.0f, -1);
    Run(0.5f);
    // Everything loud at once, as at a reward while the cat eats: the bites twice over, so
    // that their peaks add up past full scale.
    for (const char* sound :
         {"Interface/RewardAwarded", "Effects/Bling", "Interface/KittyTreatReward",
          "Characters/CatEatWetFood", "Characters/CatEatWetFood", "Effects/Pet4"})
        audio->PlaySFX(sound);
    const int peak = PeakOver(1.5f);
    EXPECT_LT(peak, 32767) << "a clipped sample";
    EXPECT_GT(peak, 20000) << "the limiter holds the peaks, it does not silence them";
}
