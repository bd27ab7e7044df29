#pragma once

#include <string>
#include <vector>

#include "framework/Signal.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"

namespace tv {
class AudioClip;
class GameObject;
}  // namespace tv

namespace tabbyvale {
// The sound-effect and music manager: every sound of the game is played by name through it.
// Each playback gets a fresh audio source that destroys itself once its clip has played the
// asked number of times; live sources are kept in two lists so that they can be found, stopped,
// muted or re-levelled by the clip's own name (the last name element plus "_SFX" or "_MSC").
class GlobalAudio : public tv::Behaviour {
    TV_CLASS(GlobalAudio, tv::Behaviour)

public:
    static constexpr int LIST_CLEAN_TIME = 60;

    tv::AudioSource* PlaySFX(const std::string& aSFXName);
    tv::AudioSource* PlaySFX(const std::string& aSFXName, float aVolume);
    tv::AudioSource* PlaySFX(const std::string& aSFXName, float aVolume, int aLoop);
    tv::AudioSource* PlaySFX(const std::string& aBundle, const std::string& aSFXName);
    tv::AudioSource* PlaySFX(const std::string& aBundle, const std::string& aSFXName,
                             float aVolume);
    tv::AudioSource* PlaySFX(const std::string& aBundle, const std::string& aSFXName, float aVolume,
                             int aLoop);

    tv::AudioSource* PlaySFX3D(const std::string& aSFXName, tv::GameObject* anObjectToBindTo);
    tv::AudioSource* PlaySFX3D(const std::string& aSFXName, tv::GameObject* anObjectToBindTo,
                               const std::string& aSet);
    tv::AudioSource* PlaySFX3D(const std::string& aBundle, const std::string& aSFXName,
                               tv::GameObject* anObjectToBindTo, const std::string& aSet);

    tv::AudioSource* PlayMusic(const std::string& aMusicName);
    tv::AudioSource* PlayMusic(const std::string& aMusicName, float aVolume);
    tv::AudioSource* PlayMusic(const std::string& aMusicName, tv::GameObject* anObjectToBindTo);
    tv::AudioSource* PlayMusic(const std::string& aMusicName, float aVolume, int aLoop);
    tv::AudioSource* PlayMusic(const std::string& aMusicName, float aVolume, int aLoop,
                               tv::GameObject* anObjectToBindTo);
    tv::AudioSource* PlayMusic(const std::string& aBundle, const std::string& aMusicName);
    tv::AudioSource* PlayMusic(const std::string& aBundle, const std::string& aMusicName,
                               float aVolume);
    tv::AudioSource* PlayMusic(const std::string& aBundle, const std::string& aMusicName,
                               tv::GameObject* anObjectToBindTo);
    tv::AudioSource* PlayMusic(const std::string& aBundle, const std::string& aMusicName,
                               float aVolume, int aLoop);
    tv::AudioSource* PlayMusic(const std::string& aBundle, const std::string& aMusicName,
                               float aVolume, int aLoop, tv::GameObject* anObjectToBindTo);

    void StopSFX(const std::string& aName);
    void StopMusic(const std::string& aName);
    void StopAllSFX();
    void StopAllMusic();
    void StopAllAudio();
    tv::AudioSource* GetSFX(const std::string& aName);
    tv::AudioSource* GetMusic(const std::string& aName);
    void MuteSFX(bool aMuted);
    void MuteMusic(bool aMuted);
    void MuteAllAudio(bool aMuted);
    void SetSFXVolume(const std::string& aName, float aVolume);
    void SetMusicVolume(const std::string& aName, float aVolume);
    void SetAllSFXVolume(float aVolume);
    void SetAllMusicVolume(float aVolume);
    void CleanAudioSourcesList();
    void LogAllAudio();

    // Connects the level flow's calls (GameEvents) to this manager.
    void Awake() override;
    void Update() override;

    // While the cat purrs, eats, drinks, meows or is stroked, the music steps back by this much
    // (dB), and comes back once it is quiet again.
    static constexpr float MUSIC_DUCK_DB = -9.0f;
    // True for the clip names (with their "_SFX") of those sounds.
    static bool IsCatMoment(const std::string& aClipName);
    // The music's present ducking gain (1 when not ducked).
    float musicDuckGain() const { return pMusicDuck; }

    // The live lists, oldest first (entries may have been destroyed since).
    const std::vector<tv::Ref<tv::AudioSource>>& sfxSources() const { return pSFXAudioSources; }
    const std::vector<tv::Ref<tv::AudioSource>>& musicSources() const { return pMusicAudioSources; }

private:
    using SourceList = std::vector<tv::Ref<tv::AudioSource>>;
    enum class LookupAction { Stop, Get, SetVolume };

    static tv::AudioClip* LoadClip(const std::string& aBundle, const std::string& aName,
                                   const std::string& aSuffix, const std::string& aFolder);
    // Loop handling shared by every form: 0 plays once, n > 0 plays n + 1 times, a negative
    // count loops until stopped; finite playbacks destroy their source when done.
    static void StartPlaying(tv::AudioSource* aSource, int aLoop, SourceList& aList);
    tv::AudioSource* Lookup(SourceList& aList, const std::string& aClipName, LookupAction anAction,
                            float aVolume);
    static void StopAll(SourceList& aList);
    static void Mute(SourceList& aList, bool aMuted);
    static void Purge(SourceList& aList);
    static void LogList(const SourceList& aList);
    void pDuckMusic();

    SourceList pSFXAudioSources;
    SourceList pMusicAudioSources;
    int pCleanLists = LIST_CLEAN_TIME;
    float pMusicDuck = 1.0f;
    std::vector<Signal<>::Connection> pCalls;
    Signal<bool>::Connection pMuteCall;
};
}  // namespace tabbyvale
