/*
 * Pins down the audio manager's behaviour through its return values, its lists of sources, its log
 * lines and the samples that reach the mix. Nothing ends by itself between two calls: a clip runs
 * out, and a stopped source is destroyed, only while frames are run. Tests that wait for a source
 * to end hold it in a tv::Ref, which turns null on destruction, where a plain pointer would
 * dangle. Settings are changed freely, since the fixture sets them again for each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "AudioManagerFixture.h"
#include "audio/SoundNames.h"
#include "framework/LevelScript.h"
#include "framework/Scripts.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

using namespace tabbyvale;

using tv::AudioSource;

namespace {

constexpr const char* PURR = "BundleAssets/Shared/Audio/SFX/Characters/CatPurr_SFX";
// The full path that PlaySFX builds from "Interface/ClickYes"; LengthOf() goes to the clip loader
// directly and needs it whole.
constexpr const char* CLICK = "BundleAssets/Shared/Audio/SFX/Interface/ClickYes_SFX";

class GlobalAudioTest : public AudioManagerFixture {};

TEST_F(GlobalAudioTest, LookupsFindTheNewestCopyByTheLastNameElement) {
    // Two copies of one clip play side by side, so a lookup by name has to choose between them.
    AudioSource* older = audio->PlaySFX("Characters/CatPurr");
    AudioSource* newer = audio->PlaySFX("Characters/CatPurr");
    ASSERT_TRUE(older && newer);
    EXPECT_EQ(audio->GetSFX("CatPurr"), newer);
    EXPECT_EQ(audio->GetSFX("Characters/CatPurr"), nullptr)
        << "the folder is not part of the clip's name";
    audio->StopSFX("Characters/CatPurr");
    EXPECT_EQ(audio->GetSFX("CatPurr"), newer) << "a name with its folder stops nothing";

    // Only the newest copy is stopped, and the lookup passes on to the older one at once, before
    // any frame has run.
    audio->StopSFX("CatPurr");
    EXPECT_FALSE(newer->isPlaying());
    EXPECT_EQ(audio->GetSFX("CatPurr"), older);
    Frame();
    EXPECT_TRUE(older->isPlaying());
    EXPECT_EQ(audio->sfxSources().size(), 1u);
    EXPECT_EQ(audio->GetMusic("CatPurr"), nullptr) << "music is a list of its own";
}

TEST_F(GlobalAudioTest, ASoundThatEndedIsGone) {
    audio->PlaySFX("Interface/ClickYes");
    ASSERT_NE(audio->GetSFX("ClickYes"), nullptr);
    // The two extra frames leave room for Run() rounding to whole frames and for destruction at
    // the end of a frame.
    Run(LengthOf(CLICK) + 2 * FRAME);
    // This lookup has to come before the check of the list: without one, a destroyed source keeps
    // its entry until the periodic purge.
    EXPECT_EQ(audio->GetSFX("ClickYes"), nullptr);
    EXPECT_TRUE(audio->sfxSources().empty()) << "the lookup removed the destroyed entry";
}

TEST_F(GlobalAudioTest, LoopCountsDecideHowLongASourceLives) {
    const float length = LengthOf(CLICK);
    struct Case {
        int loop;
        bool looping;
        float alive;  // still playing at this many lengths
        float gone;   // destroyed by this many lengths (0: lives until stopped)
    };
    // The count is the number of repeats after the first play. With 2 the clip sounds three times,
    // so it is alive at 2.8 lengths and gone at 3.2; with 0 it ends after one length; -1 never
    // ends by itself and is still playing after ten.
    const Case cases[] = {{0, false, 0.8f, 1.2f}, {2, true, 2.8f, 3.2f}, {-1, true, 10.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop);
        tv::Ref<AudioSource> source = audio->PlaySFX("Interface/ClickYes", 1.0f, c.loop);
        ASSERT_TRUE(source);
        EXPECT_EQ(source->loop, c.looping);
        Run(c.alive * length);
        ASSERT_TRUE(source);
        EXPECT_TRUE(source->isPlaying());
        if (c.gone > 0.0f) {
            // Only the rest of the time is run, for a count of 2 another 3.2 - 2.8 = 0.4 lengths.
            Run((c.gone - c.alive) * length);
            EXPECT_FALSE(source);
        } else {
            // An endless source goes only when it is stopped, and the frame carries out the
            // destruction.
            audio->StopSFX("ClickYes");
            Frame();
            EXPECT_FALSE(source);
        }
        EXPECT_EQ(audio->GetSFX("ClickYes"), nullptr);
    }
}

TEST_F(GlobalAudioTest, NewSourcesAreMutedWhileTheirChannelIsOff) {
    struct Case {
        bool channel, muteAll, muted;
    };
    // A new source is unmuted only when its channel is on and the general mute is off, which is
    // the first case alone.
    const Case cases[] = {
        {true, false, false}, {false, false, true}, {true, true, true}, {false, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "channel " << c.channel << ", mute all " << c.muteAll);
        Data::sfx = c.channel;
        Data::music = c.channel;
        Data::muteAllSound = c.muteAll;
        tv::Ref<AudioSource> effect = audio->PlaySFX("Interface/ClickYes");
        AudioSource* music = audio->PlayMusic("TabbyvaleMenuMusic", 1.0f, -1);
        ASSERT_TRUE(effect && music);
        EXPECT_EQ(effect->mute, c.muted);
        EXPECT_EQ(music->mute, c.muted);
        EXPECT_TRUE(effect->isPlaying()) << "muted sounds still play, silently";
        Run(LengthOf(CLICK) + 2 * FRAME);
        EXPECT_FALSE(effect) << "and are destroyed after their length";
        // The music was started endless, so it would play on into the next case.
        audio->StopAllAudio();
        Frame();
    }
}

TEST_F(GlobalAudioTest, AllVolumeIsExactWhileOneVolumeIsScaledByTheSetting) {
    Data::sfxVolume = 0.5f;
    Data::musicVolume = 0.8f;
    AudioSource* older = audio->PlaySFX("Characters/CatPurr", 0.5f);
    AudioSource* newer = audio->PlaySFX("Characters/CatPurr");
    AudioSource* music = audio->PlayMusic("TabbyvaleMenuMusic", 0.5f);
    // The volume asked for times the channel's setting: 0.5 * 0.5 = 0.25 for the older copy, 1 *
    // 0.5 = 0.5 for the newer one, whose volume defaults to 1, and 0.5 * 0.8 = 0.4 for the music.
    EXPECT_FLOAT_EQ(older->volume, 0.25f);
    EXPECT_FLOAT_EQ(newer->volume, 0.5f);
    EXPECT_FLOAT_EQ(music->volume, 0.4f);

    // Setting all volumes writes the value as it is. Scaled by the setting, both copies would be
    // at 0.25 here.
    audio->SetAllSFXVolume(0.5f);
    EXPECT_FLOAT_EQ(older->volume, 0.5f);
    EXPECT_FLOAT_EQ(newer->volume, 0.5f);
    // Setting one volume by name does scale: 0.5 * 0.5 = 0.25.
    audio->SetSFXVolume("CatPurr", 0.5f);
    EXPECT_FLOAT_EQ(newer->volume, 0.25f);
    EXPECT_FLOAT_EQ(older->volume, 0.5f) << "only the newest copy";
    audio->SetMusicVolume("TabbyvaleMenuMusic", 0.5f);
    EXPECT_FLOAT_EQ(music->volume, 0.4f);
    // Exact again: 0.7 and not 0.7 * 0.8 = 0.56.
    audio->SetAllMusicVolume(0.7f);
    EXPECT_FLOAT_EQ(music->volume, 0.7f);
}

TEST_F(GlobalAudioTest, OnlyUnmutedPlayingSoundsReachTheMix) {
    audio->PlaySFX("Characters/CatPurr", 1.0f, -1);
    audio->PlayMusic("TabbyvaleMenuMusic", 1.0f, -1);
    // Samples are 16-bit, so 1000 is clearly more than silence without tying the test to how loud
    // the clips are.
    EXPECT_GT(PeakOver(0.5f), 1000);
    audio->MuteAllAudio(true);
    // One frame passes before the measurement, and PeakOver() drops what it mixed.
    Frame();
    EXPECT_EQ(PeakOver(0.25f), 0);
    audio->MuteAllAudio(false);
    EXPECT_GT(PeakOver(0.25f), 1000);
    audio->StopAllSFX();
    audio->StopAllMusic();
    // Stopping everything has to empty the lists at once; no frame has run since.
    EXPECT_TRUE(audio->sfxSources().empty());
    EXPECT_TRUE(audio->musicSources().empty());
    EXPECT_EQ(PeakOver(0.25f), 0);
}

TEST_F(GlobalAudioTest, TheMKeyFlipsTheMuteToggleForTheChannelsThatAreOn) {
    AudioSource* effect = audio->PlaySFX("Characters/CatPurr", 1.0f, -1);
    AudioSource* music = audio->PlayMusic("TabbyvaleMenuMusic", 1.0f, -1);
    // Press and release take a frame each, so that every call is a complete key press of its own.
    const auto pressM = [this] {
        Frame({tv::InputEvent::KeyDown(tv::KeyCode::M)});
        Frame({tv::InputEvent::KeyUp(tv::KeyCode::M)});
    };
    pressM();
    EXPECT_TRUE(Data::muteAllSound);
    EXPECT_TRUE(effect->mute);
    EXPECT_TRUE(music->mute);
    pressM();
    EXPECT_FALSE(Data::muteAllSound);
    EXPECT_FALSE(effect->mute);
    EXPECT_FALSE(music->mute);
    // The third press turns the general mute on again. The effect follows it, while the music
    // keeps the unmuted state left by the second press.
    Data::music = false;
    pressM();
    EXPECT_TRUE(effect->mute);
    EXPECT_FALSE(music->mute) << "a channel that is off is left alone";
}

TEST_F(GlobalAudioTest, DestroyedEntriesArePurgedEverySixtyFrames) {
    audio->PlaySFX("Characters/CatPurr", 1.0f, -1);
    AudioSource* doomed = audio->PlaySFX("Interface/ClickYes", 1.0f, -1);
    Frame();  // the first purge counts from when the manager was made
    // Destroyed behind the manager's back, so its entry stays in the list and only the purge can
    // take it out.
    tv::Object::DestroyImmediate(doomed);
    int frames = 1;
    // The loop watches the size of the list and avoids GetSFX(), since a lookup would remove the
    // dead entry itself. The limit ends the loop when no purge comes.
    while (audio->sfxSources().size() == 2 && frames <= GlobalAudio::LIST_CLEAN_TIME + 1) {
        Frame();
        ++frames;
    }
    EXPECT_EQ(audio->sfxSources().size(), 1u);
    // The count starts at 1 for the frame run before the loop, so the entry has to go exactly in
    // frame LIST_CLEAN_TIME.
    EXPECT_EQ(frames, GlobalAudio::LIST_CLEAN_TIME);
}

TEST_F(GlobalAudioTest, ThreeDSoundsBoundToAnObjectEndWithIt) {
    // SetUp() leaves Data::Shared empty, so the test supplies an empty "Default" set for the sound
    // to fall back on.
    Data::Shared->Set("SoundSet", DicEntry::New(DicEntry::NewDict()));
    Data::Shared->At("SoundSet")->d()->Set("Default", DicEntry::New(DicEntry::NewDict()));
    tv::GameObject* toy = tv::GameObject::Create("ToyMouse");
    toy->transform()->SetPosition({0.0f, 0.0f, 2.0f});
    tv::Ref<AudioSource> run = audio->PlaySFX3D("Effects/ToyMouseRun", toy);
    ASSERT_TRUE(run);
    // The source is a component of the toy itself, which is why it cannot outlive it.
    EXPECT_EQ(run->gameObject(), toy);
    // Looping rules out that the source vanishes below just because its clip ran out.
    run->loop = true;
    EXPECT_GT(PeakOver(0.25f), 1000);
    // Destroy() only takes effect in the frame that follows, unlike DestroyImmediate().
    tv::Object::Destroy(toy);
    Frame();
    EXPECT_FALSE(run);
    EXPECT_EQ(PeakOver(0.25f), 0);
    EXPECT_EQ(audio->GetSFX("ToyMouseRun"), nullptr);
    EXPECT_TRUE(audio->sfxSources().empty());
    EXPECT_EQ(audio->PlaySFX3D("Effects/ToyMouseRun", nullptr), nullptr);
}

TEST_F(GlobalAudioTest, ThreeDSoundsTakeTheirSetOrTheDefaultOne) {
    Data::sfxVolume = 0.5f;
    auto sets = DicEntry::NewDict();
    // The returned dictionary is the one stored in `sets`, so values set on it later, or sets
    // added after Data::Shared got hold of them, are seen by the manager.
    auto makeSet = [&](const char* aName) {
        auto set = DicEntry::NewDict();
        sets->Set(aName, DicEntry::New(set));
        return set;
    };
    auto standard = makeSet("Default");
    // This set has no "MinDistance" and no "RollofMode", which lets the test see the values used
    // when a set leaves a key out.
    standard->Set("Volume", DicEntry::New(0.6f));
    standard->Set("MaxDistance", DicEntry::New(20.0f));
    auto loud = makeSet("Loud");
    loud->Set("Volume", DicEntry::New(1.0f));
    loud->Set("Pitch", DicEntry::New(1.5f));
    loud->Set("MinDistance", DicEntry::New(2.0f));
    loud->Set("MaxDistance", DicEntry::New(30.0f));
    loud->Set("DopplerLevel", DicEntry::New(0.5f));
    loud->Set("Spread", DicEntry::New(90.0f));
    loud->Set("PanLevel", DicEntry::New(0.25f));
    loud->Set("RollofMode", DicEntry::New("Linear"));
    loud->Set("Loop", DicEntry::New(static_cast<int32_t>(-1)));
    // A key the manager does not know must do no harm to the rest of the set.
    loud->Set("Colour", DicEntry::New("ignored"));
    auto odd = makeSet("Odd");
    odd->Set("RollofMode", DicEntry::New("Sideways"));
    Data::Shared->Set("SoundSet", DicEntry::New(sets));
    tv::GameObject* duck = tv::GameObject::Create("ToyRubberDuck");

    AudioSource* fallback = audio->PlaySFX3D("Effects/RubberDuck1", duck, "NoSuchSet");
    ASSERT_NE(fallback, nullptr);
    // The unknown set name leads to "Default": 0.6 from the set times the setting of 0.5 gives
    // 0.3.
    EXPECT_FLOAT_EQ(fallback->volume, 0.3f);
    EXPECT_FLOAT_EQ(fallback->maxDistance, 20.0f);
    // "Default" gives no minimum distance, so this 5 is the manager's own value.
    EXPECT_FLOAT_EQ(fallback->minDistance, 5.0f);
    EXPECT_FLOAT_EQ(fallback->spatialBlend, 1.0f);
    EXPECT_EQ(fallback->rolloffMode, tv::AudioRolloffMode::Logarithmic);
    EXPECT_FALSE(fallback->loop);
    EXPECT_EQ(fallback->priority, 10);

    AudioSource* set = audio->PlaySFX3D("Effects/RubberDuck1", duck, "Loud");
    ASSERT_NE(set, nullptr);
    // The set's full volume is scaled as well: 1 * 0.5 = 0.5.
    EXPECT_FLOAT_EQ(set->volume, 0.5f);
    EXPECT_FLOAT_EQ(set->pitch, 1.5f);
    EXPECT_FLOAT_EQ(set->minDistance, 2.0f);
    EXPECT_FLOAT_EQ(set->maxDistance, 30.0f);
    EXPECT_FLOAT_EQ(set->dopplerLevel, 0.5f);
    EXPECT_FLOAT_EQ(set->spread, 90.0f);
    // "PanLevel" of the set ends up in the source's spatialBlend.
    EXPECT_FLOAT_EQ(set->spatialBlend, 0.25f);
    EXPECT_EQ(set->rolloffMode, tv::AudioRolloffMode::Linear);
    EXPECT_TRUE(set->loop);

    AudioSource* odd3d = audio->PlaySFX3D("Effects/RubberDuck1", duck, "Odd");
    ASSERT_NE(odd3d, nullptr);
    // "Sideways" is no known mode, so the sound still plays, with the logarithmic rolloff.
    EXPECT_EQ(odd3d->rolloffMode, tv::AudioRolloffMode::Logarithmic);

    // The set of the short form is the sound's own name.
    makeSet("Effects/RubberDuck1")->Set("Pitch", DicEntry::New(0.75f));
    AudioSource* own = audio->PlaySFX3D("Effects/RubberDuck1", duck);
    ASSERT_NE(own, nullptr);
    EXPECT_FLOAT_EQ(own->pitch, 0.75f);
    Run(4 * FRAME);
    // Two more sounds were started on the same object since, and neither may cut this one off.
    EXPECT_TRUE(set->isPlaying());
}

TEST_F(GlobalAudioTest, AMissingOrBrokenClipIsLoggedAndPlaysNothing) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that happen at the same time out of each other's folder.
    const fs::path root =
        fs::temp_directory_path() / ("tv_global_audio_" + std::to_string(::getpid()));
    fs::create_directories(root / "BundleAssets/Shared/Audio/SFX/Interface");
    // The name is that of a sound file but the content cannot be decoded. The temporary stream
    // closes at the end of this statement, so the file is complete before it is loaded.
    std::ofstream(root / "BundleAssets/Shared/Audio/SFX/Interface/Broken_SFX.wav")
        << "RIFF, but not really";
    // The generated sounds stay among the roots, because the test plays a good clip at the end.
    tv::AudioClipLoader::SetRoots({root, TV_GENERATED_ASSETS});

    struct Case {
        const char* what;
        std::function<AudioSource*(GlobalAudio*)> play;
        // Each text has to occur in some error line. The broken file needs three: the decoder's
        // complaint, the file's name and the manager's own message.
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"missing effect",
         [](GlobalAudio* a) { return a->PlaySFX("Interface/Nope"); },
         {"SFX sound not found: BundleAssets/Shared/Audio/SFX/Interface/Nope_SFX"}},
        {"broken effect",
         [](GlobalAudio* a) { return a->PlaySFX("Interface/Broken", 1.0f, -1); },
         {"AudioClip: cannot decode", "Broken_SFX.wav",
          "SFX sound not found: BundleAssets/Shared/Audio/SFX/Interface/Broken_SFX"}},
        {"effect in a bundle",
         [](GlobalAudio* a) { return a->PlaySFX("Extra", "Interface/ClickYes"); },
         {"SFX sound not found in bundle Extra: Audio/Interface/ClickYes_SFX"}},
        {"missing music",
         [](GlobalAudio* a) { return a->PlayMusic("NoTune"); },
         {"Music not found: BundleAssets/Shared/Audio/Music/NoTune_MSC"}},
        {"music in a bundle",
         [](GlobalAudio* a) { return a->PlayMusic("Extra", "TabbyvaleMenuMusic", 1.0f); },
         {"Music not found in bundle Extra: Audio/TabbyvaleMenuMusic_MSC"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so that lines of an earlier one cannot satisfy it.
        tv::LogCapture log;
        EXPECT_EQ(c.play(audio), nullptr);
        for (const auto& line : c.lines)
            EXPECT_TRUE(log.Contains(line, tv::Log::Level::Error)) << line;
    }
    // The broken effect was asked to loop for ever; even so, no entry may remain.
    EXPECT_TRUE(audio->sfxSources().empty());
    EXPECT_NE(audio->PlaySFX("Interface/ClickYes"), nullptr) << "the game goes on";
    // The checks above are all non-fatal, so the folder is removed after a failed one too.
    fs::remove_all(root);
}

TEST_F(GlobalAudioTest, ThreeDMessagesNeedTheDebugFlag) {
    Data::Shared->Set("SoundSet", DicEntry::New(DicEntry::NewDict()));
    Data::Shared->At("SoundSet")->d()->Set("Default", DicEntry::New(DicEntry::NewDict()));
    tv::GameObject* cat = tv::GameObject::Create("Cat");
    // The same calls run with the flag off and on. Comparing Contains() with the flag demands
    // silence in the first round and the message in the second.
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug);
        GameData::torvekDebug = debug;
        tv::LogCapture log;
        // The set exists and the clip does not; the next call has it the other way round, so each
        // message has a single cause.
        EXPECT_EQ(audio->PlaySFX3D("Characters/NoSuchSound", cat, "Default"), nullptr);
        EXPECT_EQ(log.Contains("SFX sound not found: Audio/SFX/Characters/NoSuchSound_SFX",
                               tv::Log::Level::Error),
                  debug);
        audio->PlaySFX3D("Characters/CatPurr", cat, "Missing");
        EXPECT_EQ(log.Contains("There is not SoundSet for this sound : Characters/CatPurr "
                               "Reverting to default so stuff gets played!",
                               tv::Log::Level::Warning),
                  debug);
        EXPECT_EQ(log.Contains("TORVEK! I am playing a 3d SFX. It's name is: Characters/CatPurr"),
                  debug);
        audio->PlaySFX("Interface/Tap1");
        EXPECT_EQ(log.Contains("TORVEK! I am playing a 2d SFX. It's name is: Interface/Tap1"),
                  debug);
    }
}

TEST_F(GlobalAudioTest, LogAllAudioListsTheHostsNewestFirst) {
    tv::GameObject* radio = tv::GameObject::Create("Radio");
    audio->PlaySFX("Characters/CatPurr", 1.0f, -1);
    // This music is hosted by the radio, while the sounds started without an object sit on the
    // manager's own "GameAudio".
    audio->PlayMusic("TabbyvaleMenuMusic", 1.0f, -1, radio);
    audio->PlayMusic("TabbyvaleLivingRoomMusic", 1.0f, -1);
    tv::LogCapture log;
    audio->LogAllAudio();
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) lines.push_back(line.text);
    // The living room music was started last, so its host "GameAudio" is listed before "Radio".
    const std::vector<std::string> expected = {"LogAllAudio:", "SFX:",      "GameAudio",
                                               "Music:",       "GameAudio", "Radio"};
    // Must be fatal: with fewer lines, the unsigned subtraction below would wrap around and index
    // far outside the list.
    ASSERT_GE(lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Only the last six lines are compared, so anything logged earlier does not matter.
        EXPECT_NE(lines[lines.size() - expected.size() + i].find(expected[i]), std::string::npos)
            << i;
    }
}

TEST_F(GlobalAudioTest, EverySoundOfTheGamePlays) {
    // No frame runs in between, so all the sounds are alive together until StopAllAudio().
    for (const auto name : SoundNames::EFFECTS) {
        EXPECT_NE(audio->PlaySFX(std::string(name)), nullptr) << name;
    }
    for (const auto name : SoundNames::MUSIC) {
        EXPECT_NE(audio->PlayMusic(std::string(name)), nullptr) << name;
    }
    audio->StopAllAudio();
}

// The level's pause silences the effects only where the player hears them: with effects on and
// the game not muted; otherwise it leaves each effect's mute as it was, paused and resumed.
TEST_F(GlobalAudioTest, TheLevelsPauseMutesEffectsOnlyWhileTheyAreHeard) {
    struct Case {
        bool sfx, muteAll;
        bool mutedBefore, mutedPaused, mutedResumed;
    };
    // Only the first case is heard, so there the pause mutes and the resume unmutes. In the third,
    // effects are off and the source was muted before: a resume that always unmuted would show up
    // here.
    const Case cases[] = {
        {true, false, false, true, false}, {false, false, false, false, false},
        {false, false, true, true, true},  {true, true, true, true, true},
        {false, true, true, true, true},
    };
    // The level runs on the manager set here; it is cleared at the end, as the fixture's manager
    // does not outlive the test.
    Scripts::audioManager = audio;
    // The level removes itself from any scene but a level.
    const std::string tScene = Data::scene;
    Data::scene = "Level";
    LevelScript* const level = tv::GameObject::Create("Level")->AddComponent<LevelScript>();
    // The scene name matters only while the component is being added, so the old one is put back
    // at once.
    Data::scene = tScene;
    ASSERT_EQ(Scripts::levelScript.get(), level);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "effects " << c.sfx << ", all muted " << c.muteAll
                                        << ", muted before " << c.mutedBefore);
        Data::sfx = c.sfx;
        Data::muteAllSound = c.muteAll;
        AudioSource* const effect = audio->PlaySFX("Characters/CatPurr", 1.0f, -1);
        ASSERT_NE(effect, nullptr);
        // Set by hand because PlaySFX has already chosen a mute from the settings: with effects
        // off it starts muted, which is not what the second case asks for.
        effect->mute = c.mutedBefore;
        level->PauseGame();
        EXPECT_EQ(effect->mute, c.mutedPaused);
        level->UnPauseGame();
        EXPECT_EQ(effect->mute, c.mutedResumed);
        // The looping effect would otherwise still be there when the next case pauses the level.
        audio->StopAllSFX();
        Frame();
    }
    Scripts::audioManager = nullptr;
}

}  // namespace
