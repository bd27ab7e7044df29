/*
 * Plays generated sine clips through sources on the loopback device and judges them by the samples
 * that come out. A test sets up a source, lets Mix advance time in fixed frames, then looks at
 * peak level or play position, so the results don't depend on the wall clock or on sound hardware.
 * Changes to a source that is already playing are followed by Settle where the level is measured,
 * because OpenAL glides to new gains. Objects, device and global volume are put back by the base
 * fixture after each test.
 */
#include <gtest/gtest.h>

#include "LoopbackAudio.h"
#include "platform/core/Transform.h"

using tv::AudioRolloffMode;
using tv::AudioSource;

namespace {

class AudioSourceTest : public LoopbackAudio {};

TEST_F(AudioSourceTest, OnlyAPlayingUnmutedSourceIsHeard) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing; they work
        // only on the source they are given.
        void (*prepare)(AudioSource*);
        bool heard;
    };
    const Case cases[] = {
        {"playing", [](AudioSource* s) { s->Play(); }, true},
        {"never played", [](AudioSource*) {}, false},
        {"muted before play",
         [](AudioSource* s) {
             s->mute = true;
             s->Play();
         },
         false},
        {"muted while playing",
         [](AudioSource* s) {
             s->Play();
             s->mute = true;
         },
         false},
        {"stopped",
         [](AudioSource* s) {
             s->Play();
             s->Stop();
         },
         false},
        {"paused",
         [](AudioSource* s) {
             s->Play();
             s->Pause();
         },
         false},
        {"volume 0",
         [](AudioSource* s) {
             s->volume = 0.0f;
             s->Play();
         },
         false},
        {"disabled",
         [](AudioSource* s) {
             s->Play();
             s->SetEnabled(false);
         },
         false},
        {"object deactivated",
         [](AudioSource* s) {
             s->Play();
             s->gameObject()->SetActive(false);
         },
         false},
    };
    // Two seconds outlast the settling and the quarter second of listening, so silence in a case
    // can't come from the clip having ended.
    const auto clip = Sine(2.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource* source = MakeSource(clip.get());
        c.prepare(source);
        // Muting or stopping after Play needs this pause, or the tail of the old gain would be
        // counted as sound.
        Settle();
        const auto mix = Mix(0.25);
        ASSERT_FALSE(mix.empty());
        if (c.heard) {
            // The sine peaks near 16383 (0.5 * 32767), so 3000 is a loose bound that tells sound
            // from silence without fixing the mixing gain.
            EXPECT_GT(Peak(mix), 3000);
        } else {
            EXPECT_EQ(Peak(mix), 0);
        }
        // Removes this source before the next case, which would otherwise be measured together
        // with it.
        tv::Object::DestroyImmediate(source->gameObject());
    }
}

TEST_F(AudioSourceTest, AOneShotEndsAfterItsLengthAndALoopGoesOn) {
    const auto clip = Sine(0.5f);
    AudioSource* once = MakeSource(clip.get(), "Once");
    AudioSource* looped = MakeSource(clip.get(), "Looped");
    looped->loop = true;
    once->Play();
    looped->Play();
    Mix(0.25);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_NEAR(once->time(), 0.25f, 0.02f);
    // Brings the total to 0.75 s, past the end of the 0.5 s clip.
    Mix(0.5);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    EXPECT_NEAR(looped->time(), 0.25f, 0.02f);  // 0.75 s into a 0.5 s clip
    looped->mute = true;
    Settle();
    EXPECT_EQ(Peak(Mix(0.1)), 0);
    EXPECT_TRUE(looped->isPlaying()) << "a muted source still plays";
}

TEST_F(AudioSourceTest, PitchChangesHowFastTheClipPlays) {
    const auto clip = Sine(1.0f);
    AudioSource* source = MakeSource(clip.get());
    source->pitch = 2.0f;
    source->Play();
    Mix(0.25);
    // 0.25 s of mixing at double speed moves 0.5 s through the clip: time() is a position in the
    // clip, not the time spent playing.
    EXPECT_NEAR(source->time(), 0.5f, 0.03f);
}

TEST_F(AudioSourceTest, PauseKeepsThePlaceAndPlayStartsOver) {
    const auto clip = Sine(2.0f);
    AudioSource* source = MakeSource(clip.get());
    source->Play();
    Mix(0.5);
    source->Pause();
    // Time goes on while the source is paused, and the position must still be 0.5 s afterwards.
    Mix(0.5);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
    source->UnPause();
    Mix(0.25);
    // UnPause goes on from the kept place: 0.5 + 0.25 = 0.75 s.
    EXPECT_NEAR(source->time(), 0.75f, 0.02f);
    // Play on a source that is already playing rewinds it. The position is read with no mixing in
    // between, hence the tight tolerance.
    source->Play();
    EXPECT_NEAR(source->time(), 0.0f, 0.001f);
}

TEST_F(AudioSourceTest, DistanceAndBlendDecideTheLevel) {
    struct Case {
        const char* what;
        float blend;
        AudioRolloffMode rolloff;
        float distance;
        float minRatio, maxRatio;  // level against the same sound at the listener
    };
    // With a minimum distance of 1 and a maximum of 10, logarithmic rolloff at 4 gives 1 / 4 =
    // 0.25, and linear rolloff at 5.5 gives 1 - 4.5 / 9 = 0.5. Inside the minimum the level is
    // full, and beyond the linear maximum it is silent. A half blend must land between the flat 2D
    // level and the 3D one.
    const Case cases[] = {
        {"2D far away", 0.0f, AudioRolloffMode::Logarithmic, 40.0f, 0.95f, 1.05f},
        {"3D inside min distance", 1.0f, AudioRolloffMode::Logarithmic, 0.5f, 0.95f, 1.05f},
        {"3D logarithmic at 4x min", 1.0f, AudioRolloffMode::Logarithmic, 4.0f, 0.2f, 0.3f},
        {"3D linear half way", 1.0f, AudioRolloffMode::Linear, 5.5f, 0.4f, 0.6f},
        {"3D linear beyond max", 1.0f, AudioRolloffMode::Linear, 20.0f, 0.0f, 0.01f},
        {"half blend, logarithmic", 0.5f, AudioRolloffMode::Logarithmic, 4.0f, 0.4f, 0.6f},
    };
    const auto clip = Sine(2.0f);
    // The yardstick is measured through the same clip and mixer, so the ratios don't depend on the
    // absolute output gain. It is destroyed before the cases start so that it doesn't add to them.
    AudioSource* reference = MakeSource(clip.get(), "Reference");
    reference->Play();
    const int near = Peak(Mix(0.2));
    tv::Object::DestroyImmediate(reference->gameObject());
    // Guards the division below: a silent reference would make the ratios meaningless.
    ASSERT_GT(near, 3000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioSource* source = MakeSource(clip.get());
        source->spatialBlend = c.blend;
        source->rolloffMode = c.rolloff;
        source->minDistance = 1.0f;
        source->maxDistance = 10.0f;
        source->dopplerLevel = 0.0f;
        // In front of a listener at the origin looking along +z.
        source->transform()->SetPosition({0.0f, 0.0f, c.distance});
        // Everything is set before Play, so there is no earlier gain to glide away from and no
        // Settle is needed.
        source->Play();
        const float ratio = static_cast<float>(Peak(Mix(0.2))) / static_cast<float>(near);
        EXPECT_GE(ratio, c.minRatio);
        EXPECT_LE(ratio, c.maxRatio);
        tv::Object::DestroyImmediate(source->gameObject());
    }
}

TEST_F(AudioSourceTest, TheListenerFollowsTheMainCamera) {
    tv::GameObject* camera = tv::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({100.0f, 0.0f, 0.0f});
    const auto clip = Sine(2.0f);
    AudioSource* source = MakeSource(clip.get());
    source->spatialBlend = 1.0f;
    source->dopplerLevel = 0.0f;
    // Just right of the camera: the right channel carries the sound.
    source->transform()->SetPosition({103.0f, 0.0f, 0.0f});
    source->Play();
    const auto right = Mix(0.2);
    // Channel 1 is right and 0 is left. Asking for twice the level shows a clear side without
    // relying on the exact panning.
    EXPECT_GT(Peak(right, 1), 2 * Peak(right, 0));
    // Turn the camera round: now the sound is on its left.
    camera->transform()->SetEulerAngles({0.0f, 180.0f, 0.0f});
    // The source keeps playing while the camera turns, so the new direction needs time to reach
    // the mixer. The turn is what tells a listener that follows the camera from one that stays
    // fixed.
    Settle();
    const auto left = Mix(0.2);
    EXPECT_GT(Peak(left, 0), 2 * Peak(left, 1));
}

TEST_F(AudioSourceTest, TheGlobalVolumeScalesEverything) {
    const auto clip = Sine(2.0f);
    // The source is not kept in a variable; its object lives in the world until TearDown clears
    // it.
    MakeSource(clip.get())->Play();
    const int full = Peak(Mix(0.2));
    // The volume is static and applies to sounds already playing. TearDown sets it back to 1.
    tv::AudioListener::SetVolume(0.5f);
    Settle();
    const int half = Peak(Mix(0.2));
    EXPECT_NEAR(static_cast<float>(half) / static_cast<float>(full), 0.5f, 0.05f);
    tv::AudioListener::SetVolume(0.0f);
    Settle();
    EXPECT_EQ(Peak(Mix(0.2)), 0);
}

TEST_F(AudioSourceTest, DestroyingTheObjectOrTheClipSilencesTheSound) {
    auto clip = Sine(2.0f);
    AudioSource* onObject = MakeSource(clip.get());
    onObject->Play();
    tv::Object::DestroyImmediate(onObject->gameObject());
    // Checked with no frame in between: the device must forget the source as soon as its object is
    // destroyed.
    EXPECT_TRUE(tv::AudioDevice::Get().sources().empty());
    EXPECT_EQ(Peak(Mix(0.1)), 0);

    AudioSource* source = MakeSource(clip.get());
    source->Play();
    // The clip goes away in the middle of playing while the source still exists, so the source
    // must stop and no longer count on it.
    clip.reset();
    EXPECT_EQ(Peak(Mix(0.1)), 0);
    EXPECT_FALSE(source->isPlaying());
    source->Play();  // no clip any more: nothing, and no crash
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, SourcesPlayAgainAfterTheDeviceIsReopened) {
    const auto clip = Sine(2.0f);
    AudioSource* source = MakeSource(clip.get());
    source->Play();
    tv::AudioDevice::Get().Close();
    // Closing the device ends playback but leaves the source object usable.
    EXPECT_FALSE(source->isPlaying());
    ASSERT_TRUE(tv::AudioDevice::Get().Open({.forceLoopback = true, .outputWav = {}}));
    // The test asks for playback again on the new device. The clip was first played on the old
    // one, so this also shows that it can be heard after a reopen.
    source->Play();
    EXPECT_GT(Peak(Mix(0.1)), 3000);
}

}  // namespace
