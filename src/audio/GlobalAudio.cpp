/*
 * Plays effects and music by name and keeps hold of the sources it creates. The short Play
 * overloads lead to a full one, which loads the clip, adds a new AudioSource to an object, sets it
 * up from Data and hands it to StartPlaying, which files it in the effects or the music list.
 * Stopping, muting and volume changes work through those lists, by clip name or as a whole. An
 * entry can turn null when its source is destroyed, so each walk checks for that, and Update
 * purges such entries at intervals. Update also lowers the music while a cat sound is heard.
 */
#include "audio/GlobalAudio.h"

#include "audio/SoundNames.h"
#include "framework/Data.h"
#include "framework/Debug.h"
#include "framework/GameData.h"
#include "framework/GameEvents.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipLoader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"

#include <cmath>

namespace tabbyvale {
// Makes these methods known by name to the reflection system, so the strings are part of the
// interface.
TV_DEFINE_CLASS(GlobalAudio) {
    c.Method("StopAllAudio", &GlobalAudio::StopAllAudio);
    c.Method("StopAllSFX", &GlobalAudio::StopAllSFX);
    c.Method("StopAllMusic", &GlobalAudio::StopAllMusic);
    c.Method("LogAllAudio", &GlobalAudio::LogAllAudio);
}

namespace {

// Added to the bare name both when a clip is loaded and when a playing one is looked up, so
// callers use the same name for both.
const std::string SFX_SUFFIX(SoundNames::SFX_SUFFIX);
const std::string MUSIC_SUFFIX(SoundNames::MUSIC_SUFFIX);

// A new source is muted unless its channel is on and the player's mute toggle is off.
bool StartsMuted(bool aChannelOn) {
    return !aChannelOn || Data::muteAllSound;
}

}  // namespace

// The handlers capture this, so none of them may run once the component is gone. The returned
// connections are kept in members.
void GlobalAudio::Awake() {
    pCalls.push_back(GameEvents::stopAllEffects.Connect([this] { StopAllSFX(); }));
    pCalls.push_back(GameEvents::stopAllMusic.Connect([this] { StopAllMusic(); }));
    pCalls.push_back(
        GameEvents::keepSoundManager.Connect([this] { transform()->SetParent(nullptr); }));
    // Only the live effects; the list keeps its entries until its own purge.
    pMuteCall = GameEvents::effectsMuted.Connect([this](bool aMuted) {
        // Walks the list without erasing, unlike MuteSFX.
        for (const tv::Ref<tv::AudioSource>& tSource : pSFXAudioSources) {
            if (tv::AudioSource* const tLive = tSource.get()) tLive->mute = aMuted;
        }
    });
}

// ---- loading ----

tv::AudioClip* GlobalAudio::LoadClip(const std::string& aBundle, const std::string& aName,
                                     const std::string& aSuffix, const std::string& aFolder) {
    // A bundle keeps its sounds under its own "Audio/" folder.
    if (!aBundle.empty())
        return tv::AudioClipLoader::Load("BundleAssets/" + aBundle + "/Audio/" + aName + aSuffix);
    // No separator is put between folder and name, so aFolder has to end with its own.
    return tv::AudioClipLoader::Load(aFolder + aName + aSuffix);
}

// aLoop counts the repeats after the first pass: 0 plays once, 2 plays three times, and a negative
// number goes on until the source is stopped. The clip must be set beforehand, as its length is
// read here.
void GlobalAudio::StartPlaying(tv::AudioSource* aSource, int aLoop, SourceList& aList) {
    if (aLoop != 0) aSource->loop = true;
    if (aLoop >= 0) {
        // Destruction on a timer is what ends a counted loop: a 2 s clip with aLoop = 2 is
        // destroyed after 6 s. The list entry stays behind until a later walk drops it.
        tv::Object::Destroy(aSource, aSource->clip->length() * static_cast<float>(aLoop + 1));
    }
    aSource->Play();
    aList.emplace_back(aSource);
}

// ---- sound effects ----

tv::AudioSource* GlobalAudio::PlaySFX(const std::string& aSFXName) {
    // An empty bundle name selects the game's own sound folder; the defaults are full volume and
    // no repeat.
    return PlaySFX("", aSFXName, 1.0f, 0);
}
tv::AudioSource* GlobalAudio::PlaySFX(const std::string& aSFXName, float aVolume) {
    return PlaySFX("", aSFXName, aVolume, 0);
}
tv::AudioSource* GlobalAudio::PlaySFX(const std::string& aSFXName, float aVolume, int aLoop) {
    return PlaySFX("", aSFXName, aVolume, aLoop);
}
tv::AudioSource* GlobalAudio::PlaySFX(const std::string& aBundle, const std::string& aSFXName) {
    return PlaySFX(aBundle, aSFXName, 1.0f, 0);
}
tv::AudioSource* GlobalAudio::PlaySFX(const std::string& aBundle, const std::string& aSFXName,
                                      float aVolume) {
    return PlaySFX(aBundle, aSFXName, aVolume, 0);
}

// The other PlaySFX overloads end here. Returns null when the clip cannot be loaded, so callers
// must check before using the result.
tv::AudioSource* GlobalAudio::PlaySFX(const std::string& aBundle, const std::string& aSFXName,
                                      float aVolume, int aLoop) {
    if (GameData::torvekDebug)
        Debug::Log("TORVEK! I am playing a 2d SFX. It's name is: " + aSFXName);
    tv::AudioClip* tClip =
        LoadClip(aBundle, aSFXName, SFX_SUFFIX, std::string(SoundNames::SFX_FOLDER));
    if (!tClip) {
        // The message names the place that was searched, which differs between a bundle and the
        // game's own folder.
        if (!aBundle.empty()) {
            Debug::LogError("SFX sound not found in bundle " + aBundle + ": Audio/" + aSFXName +
                            SFX_SUFFIX);
        } else {
            Debug::LogError("SFX sound not found: " + std::string(SoundNames::SFX_FOLDER) +
                            aSFXName + SFX_SUFFIX);
        }
        return nullptr;
    }
    // Each call adds a source of its own, so the same effect can overlap with itself.
    auto* tSource = gameObject()->AddComponent<tv::AudioSource>();
    tSource->priority = 10;
    tSource->clip = tClip;
    // The player's setting scales the caller's: 0.5 and 0.8 give 0.4. It is read once, so a later
    // change of Data::sfxVolume does not reach this source by itself.
    tSource->volume = Data::sfxVolume * aVolume;
    tSource->minDistance = 50.0f;
    tSource->dopplerLevel = 0.0f;
    tSource->mute = StartsMuted(Data::sfx);
    // The source is already playing when the caller gets it back.
    StartPlaying(tSource, aLoop, pSFXAudioSources);
    return tSource;
}

tv::AudioSource* GlobalAudio::PlaySFX3D(const std::string& aSFXName,
                                        tv::GameObject* anObjectToBindTo) {
    // Without a set of its own, the sound's name doubles as the name of its sound set.
    return PlaySFX3D("", aSFXName, anObjectToBindTo, aSFXName);
}
tv::AudioSource* GlobalAudio::PlaySFX3D(const std::string& aSFXName,
                                        tv::GameObject* anObjectToBindTo, const std::string& aSet) {
    return PlaySFX3D("", aSFXName, anObjectToBindTo, aSet);
}

tv::AudioSource* GlobalAudio::PlaySFX3D(const std::string& aBundle, const std::string& aSFXName,
                                        tv::GameObject* anObjectToBindTo, const std::string& aSet) {
    if (GameData::torvekDebug)
        Debug::Log("TORVEK! I am playing a 3d SFX. It's name is: " + aSFXName);
    // A 3D sound needs an object to give it a place, so there is no fallback to this one as in
    // PlayMusic. The error is logged in debug mode only.
    if (!anObjectToBindTo) {
        if (GameData::torvekDebug) {
            Debug::LogError("The object to bind the 3d SFX " + aSFXName +
                            " to was null; PlaySFX3D needs an object");
        }
        return nullptr;
    }
    const DicDict& tSets = Data::Shared->At("SoundSet")->d();
    std::string tSetName = aSet;
    // A sound without a set of its own uses "Default", which the data must therefore contain.
    if (!tSets->ContainsKey(tSetName)) {
        if (GameData::torvekDebug) {
            Debug::LogWarning("There is not SoundSet for this sound : " + aSFXName +
                              " Reverting to default so stuff gets played!");
        }
        tSetName = "Default";
    }
    const DicDict& tSet = tSets->At(tSetName)->d();

    tv::AudioClip* tClip =
        LoadClip(aBundle, aSFXName, SFX_SUFFIX, std::string(SoundNames::SFX3D_FOLDER));
    // Without a bundle, a missing 3D clip is reported in debug mode only; a missing bundle clip is
    // reported in either case.
    if (!tClip) {
        if (!aBundle.empty()) {
            Debug::LogError("SFX sound not found in bundle " + aBundle + ": Audio/" + aSFXName +
                            SFX_SUFFIX);
        } else if (GameData::torvekDebug) {
            Debug::LogError("SFX sound not found: " + std::string(SoundNames::SFX3D_FOLDER) +
                            aSFXName + SFX_SUFFIX);
        }
        return nullptr;
    }

    // The source sits on the given object, not on this one, so it can vanish with that object
    // while its list entry remains.
    auto* tSource = anObjectToBindTo->AddComponent<tv::AudioSource>();
    tSource->priority = 10;
    tSource->clip = tClip;
    // These are the defaults; a key that is absent from the sound set leaves its value as set
    // here.
    tSource->volume = Data::sfxVolume;
    tSource->loop = false;
    tSource->pitch = 1.0f;
    tSource->dopplerLevel = 1.0f;
    tSource->rolloffMode = tv::AudioRolloffMode::Logarithmic;
    tSource->minDistance = 5.0f;
    tSource->maxDistance = 50.0f;
    tSource->spatialBlend = 1.0f;
    tSource->spread = 0.0f;
    // Collected in the loop below and passed on afterwards, since StartPlaying turns looping on
    // and sets the end time.
    int tLoop = 0;
    for (const auto& [tKey, tValue] : *tSet) {
        if (tKey == "Volume") {
            // The set's volume is relative to the player's, so it is scaled again rather than
            // replacing the product.
            tSource->volume = tValue->f() * Data::sfxVolume;
        } else if (tKey == "Pitch") {
            tSource->pitch = tValue->f();
        } else if (tKey == "MinDistance") {
            tSource->minDistance = tValue->f();
        } else if (tKey == "MaxDistance") {
            tSource->maxDistance = tValue->f();
        } else if (tKey == "DopplerLevel") {
            tSource->dopplerLevel = tValue->f();
        } else if (tKey == "Spread") {
            tSource->spread = tValue->f();
        } else if (tKey == "PanLevel") {
            tSource->spatialBlend = tValue->f();
        } else if (tKey == "RollofMode") {
            // Any other text leaves the logarithmic default in place.
            if (tValue->s() == "Linear") {
                tSource->rolloffMode = tv::AudioRolloffMode::Linear;
            } else if (tValue->s() == "Logarithmic") {
                tSource->rolloffMode = tv::AudioRolloffMode::Logarithmic;
            }
        } else if (tKey == "Loop") {
            tLoop = tValue->i();
        }
    }
    tSource->mute = StartsMuted(Data::sfx);
    StartPlaying(tSource, tLoop, pSFXAudioSources);
    return tSource;
}

// ---- music ----

tv::AudioSource* GlobalAudio::PlayMusic(const std::string& aMusicName) {
    // The short overloads fill in no bundle, full volume, no repeat and no object; the last means
    // the music plays on this component's own object.
    return PlayMusic("", aMusicName, 1.0f, 0, nullptr);
}
tv::AudioSource* GlobalAudio::PlayMusic(const std::string& aMusicName, float aVolume) {
    return PlayMusic("", aMusicName, aVolume, 0, nullptr);
}
tv::AudioSource* GlobalAudio::PlayMusic(const std::string& aMusicName,
                                        tv::GameObject* anObjectToBindTo) {
    return PlayMusic("", aMusicName, 1.0f, 0, anObjectToBindTo);
}
tv::AudioSource* GlobalAudio::PlayMusic(const std::string& aMusicName, float aVolume, int aLoop) {
    return PlayMusic("", aMusicName, aVolume, aLoop, nullptr);
}
tv::AudioSource* GlobalAudio::PlayMusic(const std::string& aMusicName, float aVolume, int aLoop,
                                        tv::GameObject* anObjectToBindTo) {
    return PlayMusic("", aMusicName, aVolume, aLoop, anObjectToBindTo);
}
tv::AudioSource* GlobalAudio::PlayMusic(const std::string& aBundle, const std::string& aMusicName) {
    return PlayMusic(aBundle, aMusicName, 1.0f, 0, nullptr);
}
tv::AudioSource* GlobalAudio::PlayMusic(const std::string& aBundle, const std::string& aMusicName,
                                        float aVolume) {
    return PlayMusic(aBundle, aMusicName, aVolume, 0, nullptr);
}
tv::AudioSource* GlobalAudio::PlayMusic(const std::string& aBundle, const std::string& aMusicName,
                                        tv::GameObject* anObjectToBindTo) {
    return PlayMusic(aBundle, aMusicName, 1.0f, 0, anObjectToBindTo);
}
tv::AudioSource* GlobalAudio::PlayMusic(const std::string& aBundle, const std::string& aMusicName,
                                        float aVolume, int aLoop) {
    return PlayMusic(aBundle, aMusicName, aVolume, aLoop, nullptr);
}

tv::AudioSource* GlobalAudio::PlayMusic(const std::string& aBundle, const std::string& aMusicName,
                                        float aVolume, int aLoop,
                                        tv::GameObject* anObjectToBindTo) {
    // A null object is allowed here and stands for this one.
    tv::GameObject* tHost = anObjectToBindTo ? anObjectToBindTo : gameObject();
    tv::AudioClip* tClip =
        LoadClip(aBundle, aMusicName, MUSIC_SUFFIX, std::string(SoundNames::MUSIC_FOLDER));
    if (!tClip) {
        if (!aBundle.empty()) {
            Debug::LogError("Music not found in bundle " + aBundle + ": Audio/" + aMusicName +
                            MUSIC_SUFFIX);
        } else {
            Debug::LogError("Music not found: " + std::string(SoundNames::MUSIC_FOLDER) +
                            aMusicName + MUSIC_SUFFIX);
        }
        // Nothing has been added to the host yet, so a missing clip leaves no idle source behind.
        return nullptr;
    }
    auto* tSource = tHost->AddComponent<tv::AudioSource>();
    tSource->priority = 1;
    tSource->clip = tClip;
    tSource->volume = Data::musicVolume * aVolume;
    tSource->mute = StartsMuted(Data::music);
    // Music follows the same loop rule as effects: 0 plays it once, and endless music needs a
    // negative number.
    StartPlaying(tSource, aLoop, pMusicAudioSources);
    return tSource;
}

// ---- lookups by the clip's own name ----

tv::AudioSource* GlobalAudio::Lookup(SourceList& aList, const std::string& aClipName,
                                     LookupAction anAction, float aVolume) {
    // Runs from the back, so erasing entry i does not move those still to be visited, and the
    // newest source with the name is found first. The test comes before the decrement, which ends
    // the loop at 0 for an unsigned index.
    for (size_t i = aList.size(); i-- > 0;) {
        tv::AudioSource* tSource = aList[i].get();
        if (!tSource) {
            aList.erase(aList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // A live source without a clip cannot match but keeps its place in the list.
        if (!tSource->clip || tSource->clip->name() != aClipName) continue;
        switch (anAction) {
            case LookupAction::Stop:
                // Only the newest match is stopped; older sources with the same clip play on.
                tSource->Stop();
                tv::Object::Destroy(tSource);
                aList.erase(aList.begin() + static_cast<std::ptrdiff_t>(i));
                // Null even on success, so that no pointer to the destroyed source gets out.
                return nullptr;
            case LookupAction::Get:
                return tSource;
            case LookupAction::SetVolume:
                tSource->volume = aVolume;
                return tSource;
        }
    }
    return nullptr;
}

// Does nothing when no listed source has that clip.
void GlobalAudio::StopSFX(const std::string& aName) {
    Lookup(pSFXAudioSources, aName + SFX_SUFFIX, LookupAction::Stop, 0.0f);
}
void GlobalAudio::StopMusic(const std::string& aName) {
    Lookup(pMusicAudioSources, aName + MUSIC_SUFFIX, LookupAction::Stop, 0.0f);
}
// Gives the newest source with that clip, or null. It can be one that has stopped playing, as the
// lookup does not ask.
tv::AudioSource* GlobalAudio::GetSFX(const std::string& aName) {
    return Lookup(pSFXAudioSources, aName + SFX_SUFFIX, LookupAction::Get, 0.0f);
}
tv::AudioSource* GlobalAudio::GetMusic(const std::string& aName) {
    return Lookup(pMusicAudioSources, aName + MUSIC_SUFFIX, LookupAction::Get, 0.0f);
}
void GlobalAudio::SetSFXVolume(const std::string& aName, float aVolume) {
    // Scaled by the player's setting, as when the sound was started, so aVolume means the same in
    // both calls.
    Lookup(pSFXAudioSources, aName + SFX_SUFFIX, LookupAction::SetVolume,
           Data::sfxVolume * aVolume);
}
void GlobalAudio::SetMusicVolume(const std::string& aName, float aVolume) {
    Lookup(pMusicAudioSources, aName + MUSIC_SUFFIX, LookupAction::SetVolume,
           Data::musicVolume * aVolume);
}

// ---- whole lists ----

void GlobalAudio::SetAllSFXVolume(float aVolume) {
    // Sets the value as given, without Data::sfxVolume; callers pass the final volume, unlike with
    // SetSFXVolume.
    for (const auto& tSource : pSFXAudioSources) {
        if (tSource) tSource->volume = aVolume;
    }
}

void GlobalAudio::SetAllMusicVolume(float aVolume) {
    // As with the effects, the value is final and Data::musicVolume is not applied.
    for (const auto& tSource : pMusicAudioSources) {
        if (tSource) tSource->volume = aVolume;
    }
}

void GlobalAudio::StopAll(SourceList& aList) {
    for (size_t i = aList.size(); i-- > 0;) {
        if (tv::AudioSource* tSource = aList[i].get()) {
            // Stopped first and then destroyed, so the silence does not depend on when the
            // destruction takes effect.
            tSource->Stop();
            tv::Object::Destroy(tSource);
        }
    }
    // Emptied in one go after the walk, null entries included.
    aList.clear();
}

// Also run by the stopAllEffects event that Awake connects.
void GlobalAudio::StopAllSFX() {
    StopAll(pSFXAudioSources);
}
void GlobalAudio::StopAllMusic() {
    StopAll(pMusicAudioSources);
}
void GlobalAudio::StopAllAudio() {
    StopAllSFX();
    StopAllMusic();
}

// Drops null entries on the way, walking backwards so that an erase does not skip a neighbour.
void GlobalAudio::Mute(SourceList& aList, bool aMuted) {
    for (size_t i = aList.size(); i-- > 0;) {
        if (tv::AudioSource* tSource = aList[i].get()) {
            tSource->mute = aMuted;
        } else {
            aList.erase(aList.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// Changes the listed sources only. The settings in Data stay as they are, so a sound started later
// follows those and not this call.
void GlobalAudio::MuteSFX(bool aMuted) {
    Mute(pSFXAudioSources, aMuted);
}
void GlobalAudio::MuteMusic(bool aMuted) {
    Mute(pMusicAudioSources, aMuted);
}
void GlobalAudio::MuteAllAudio(bool aMuted) {
    MuteSFX(aMuted);
    MuteMusic(aMuted);
}

// Removes null entries only; a live source stays listed whether or not it is playing.
void GlobalAudio::Purge(SourceList& aList) {
    for (size_t i = aList.size(); i-- > 0;) {
        if (!aList[i]) aList.erase(aList.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void GlobalAudio::CleanAudioSourcesList() {
    Purge(pSFXAudioSources);
    Purge(pMusicAudioSources);
}

void GlobalAudio::LogList(const SourceList& aList) {
    for (size_t i = aList.size(); i-- > 0;) {
        // Logs the name of the source, not of the clip that the lookups compare.
        if (const tv::AudioSource* tSource = aList[i].get()) Debug::Log(tSource->name());
    }
}

void GlobalAudio::LogAllAudio() {
    Debug::Log("LogAllAudio:");
    Debug::Log("SFX:");
    LogList(pSFXAudioSources);
    Debug::Log("Music:");
    LogList(pMusicAudioSources);
}

// ---- every frame ----

bool GlobalAudio::IsCatMoment(const std::string& aClipName) {
    // Clip names carry the suffix, so it is cut off before comparing; a name without it is no
    // effect.
    if (!aClipName.ends_with(SFX_SUFFIX)) return false;
    const std::string tName = aClipName.substr(0, aClipName.size() - SFX_SUFFIX.size());
    static const char* const kMoments[] = {
        "CatPurr", "CatEatDryFood", "CatEatWetFood", "CatDrink", "CatLickSatisfied",
        "Pet1",    "Pet2",          "Pet3",          "Pet4"};
    for (const char* tMoment : kMoments)
        if (tName == tMoment) return true;
    // The meows match by their beginning, so whatever follows "Cat1Meow" counts. The names in the
    // list above must match in full: "CatPurr" does, "CatPurr2" does not.
    return tName.starts_with("Cat1Meow");
}

// Eases one gain for all music towards a low level while a cat sound is heard, and back to 1 when
// none is.
void GlobalAudio::pDuckMusic() {
    bool tCatHeard = false;
    for (const auto& tSource : pSFXAudioSources) {
        // A muted or finished sound does not count, as the player would hear the music dip for no
        // reason.
        if (tSource && !tSource->mute && tSource->clip && tSource->isPlaying() &&
            IsCatMoment(tSource->clip->name()))
            tCatHeard = true;
    }
    // Down quickly as the cat starts, back up slowly; on real time, so a pause does not stick.
    const float tTarget = tCatHeard ? std::pow(10.0f, MUSIC_DUCK_DB / 20.0f) : 1.0f;
    // The target is a factor made from decibels: -6 dB would be about 0.5. A target below the
    // present gain means the music is going down, which takes the shorter time.
    const float tSeconds = tTarget < pMusicDuck ? 0.12f : 0.8f;
    // The exponential makes the speed independent of the frame rate. A frame of 0.016 s closes
    // about 12 % of the gap on the way down and 2 % on the way up.
    const float tStep = 1.0f - std::exp(-tv::Time::unscaledDeltaTime() / tSeconds);
    pMusicDuck += (tTarget - pMusicDuck) * tStep;
    for (const auto& tSource : pMusicAudioSources) {
        // Kept apart from volume, so ducking does not overwrite what SetMusicVolume set. Written
        // each frame, so music that has just started is brought to the present level too.
        if (tSource) tSource->mixGain = pMusicDuck;
    }
}

void GlobalAudio::Update() {
    pDuckMusic();
    // Acts on release, so holding the key down does not flip the toggle again and again.
    if (tv::Input::GetKeyUp(tv::KeyCode::M)) {
        // The player's mute toggle; it is not saved here.
        Data::muteAllSound = !Data::muteAllSound;
        // A channel that is switched off is left alone; otherwise unmuting with the key would
        // bring back its sounds.
        if (Data::sfx) MuteSFX(Data::muteAllSound);
        if (Data::music) MuteMusic(Data::muteAllSound);
    }
    // Counts frames, not seconds. Sources that end on their timer leave null entries, and without
    // this purge the lists would keep growing as sounds are played.
    if (--pCleanLists <= 0) {
        pCleanLists = LIST_CLEAN_TIME;
        CleanAudioSourcesList();
    }
}
}  // namespace tabbyvale
