/*
 * Checks that each form of PlayVariance starts the source with a pitch inside the range it was
 * given, and that a list too short to be a range throws.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "AudioManagerFixture.h"
#include "audio/AudioSourceExtensions.h"
#include "platform/core/Random.h"

using namespace tabbyvale;

namespace {

class AudioSourceExtensionsTest : public AudioManagerFixture {};

TEST_F(AudioSourceExtensionsTest, PlaysWithAPitchFromOneMinusTheRange) {
    // A fixed seed makes the random numbers the same in each run, so a failure can be repeated.
    tv::Random::InitState(7);
    tv::AudioSource* source = tv::GameObject::Create("Speaker")->AddComponent<tv::AudioSource>();
    source->clip =
        tv::AudioClipLoader::Load("BundleAssets/Shared/Audio/SFX/Characters/CatPurr_SFX");
    struct Case {
        std::function<void()> play;
        float low, high;
    };
    // The bounds are one minus the variance: 0.2 alone means -0.2 to 0.2, so 0.8 to 1.2; 0.1 to
    // 0.3 gives 0.7 to 0.9; and -0.5 to -0.25 gives 1.25 to 1.5.
    const Case cases[] = {
        {[&] { AudioSourceExtensions::PlayVariance(source, 0.2f); }, 0.8f, 1.2f},
        {[&] { AudioSourceExtensions::PlayVariance(source, 0.1f, 0.3f); }, 0.7f, 0.9f},
        {[&] {
             AudioSourceExtensions::PlayVariance(source, std::vector<float>{-0.5f, -0.25f});
         },
         1.25f, 1.5f},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 20; ++i) {
            // Stopped first, so that isPlaying() below proves that this very call started it.
            source->Stop();
            c.play();
            EXPECT_TRUE(source->isPlaying());
            EXPECT_GE(source->pitch, c.low);
            EXPECT_LE(source->pitch, c.high);
        }
    }
    EXPECT_THROW(AudioSourceExtensions::PlayVariance(source, std::vector<float>{0.1f}),
                 std::out_of_range);
}

}  // namespace
