/*
 * Starts a level through a short coroutine, then offers pause, the race states and the ways out of
 * the scene. Awake keeps the component only when Data::scene is "Level"; the coroutine then waits
 * out its frames and LevelLoadingComplete sets levelLoaded. Next, retry and quit all leave through
 * LoadApplicationLevel. Pausing saves the time scale that resuming restores, so those two calls
 * must alternate.
 */
#include "framework/LevelScript.h"

#include "framework/AudioManagerCalls.h"
#include "framework/Data.h"
#include "framework/Debug.h"
#include "framework/GameData.h"
#include "framework/GameEvents.h"
#include "framework/Options.h"
#include "framework/Scripts.h"
#include "framework/UserData.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneManager.h"

template <>
struct tv::EnumNames<tabbyvale::LevelScript::gameState> {
    // The names stand in the order of the enumerators, from 0 for INTRO to 3 for FINISHED; a new
    // state needs its name at the same position.
    static constexpr std::array names{"INTRO", "COUNTDOWN", "RACE", "FINISHED"};
};

namespace tabbyvale {
TV_DEFINE_CLASS(LevelScript) {
    c.Field("interfaceRoot", &LevelScript::interfaceRoot);
    c.Field("levelState", &LevelScript::levelState);
    c.Field("targetTimeScale", &LevelScript::targetTimeScale);
    c.Method("PauseGame", &LevelScript::PauseGame);
    c.Method("UnPauseGame", &LevelScript::UnPauseGame);
    c.Method("NextLevel", &LevelScript::NextLevel);
    c.Method("RetryGame", &LevelScript::RetryGame);
    c.Method("QuitGame", &LevelScript::QuitGame);
    c.Method("StartRace", &LevelScript::StartRace);
}

namespace {

// The loading routine reports to the hosting page's console.
void ConsoleLine(const std::string& aText) {
    tv::Application::ExternalCall("console.log", aText);
}

}  // namespace

void LevelScript::Awake() {
    if (Data::scene != "Level") {
        // Tells OnDestroy to skip its clean-up, so a component that never registered does not
        // change the time scale or the volume of the running scene.
        pRemoved = true;
        Destroy(this);
        return;
    }
    Scripts::levelScript = this;
    levelLoaded = false;
    tv::Time::SetTimeScale(1.0f);
    StartCoroutine(LoadLevel());
}

void LevelScript::OnDestroy() {
    if (pRemoved) return;
    tv::Time::SetTimeScale(1.0f);
    if (Data::music) tv::AudioListener::SetVolume(1.0f);
    if (Scripts::levelScript.get() == this) Scripts::levelScript.reset();
}

tv::Coroutine LevelScript::LoadLevel() {
    ConsoleLine("LevelScript LoadLevel started");
    // Each awaited routine ends before the next line runs, so levelLoaded turns true only after
    // both frame waits.
    co_await WaitForLevelStreamed();
    ConsoleLine(" Passed Yield, Level is streamed ");
    co_await LoadLevelAsync();
    LevelLoadingComplete();
    ConsoleLine("Loading complete");
}

tv::Coroutine LevelScript::WaitForLevelStreamed() {
    co_await tv::NextFrame{};
}

tv::Coroutine LevelScript::LoadLevelAsync() {
    co_await tv::NextFrame{};
    Debug::Log("Loading complete");
}

void LevelScript::LevelLoadingComplete() {
    Debug::Log("LEVELLOADINGCOMPLETE");
    // Taken after the frame waits, so an interface that registers during them is still found.
    interfaceScript = Scripts::interfaceScript;
    Options::SetVisuals();
    levelLoaded = true;
}

bool LevelScript::pEffectsFollowPause() {
    // With effects off or all sound muted, neither pause nor resume touches the mute, so resuming
    // cannot switch on what the settings keep off.
    return Data::sfx && !Data::muteAllSound;
}

void LevelScript::PauseGame() {
    Debug::Log("Game paused");
    // Frees the pointer for the time of the pause; UnPauseGame does not lock it again.
    if (tv::Window* const tWindow = tv::Window::Current()) tWindow->SetCursorLocked(false);
    pTimeScale = tv::Time::timeScale();
    tv::Time::SetTimeScale(0.0f);
    if (pEffectsFollowPause()) AudioManagerCalls::MuteSFX(true);
}

void LevelScript::UnPauseGame() {
    tv::Time::SetTimeScale(pTimeScale);
    if (pEffectsFollowPause()) AudioManagerCalls::MuteSFX(false);
}

void LevelScript::NextLevel() {
    Debug::Log("Attempt to go to next Level");
    LoadApplicationLevel("Loading");
}

void LevelScript::RetryGame() {
    levelState = gameState::INTRO;
    GameEvents::levelLeaving.Emit();
    Debug::Log("Attempt to retry Level");
    LoadApplicationLevel("Game");
}

void LevelScript::QuitGame() {
    GameEvents::levelLeaving.Emit();
    Debug::Log("Attempt to quit Level");
    // Must come before the load: a LevelScript that wakes in the new "Game" scene reads it and
    // removes itself on "Menu". RetryGame loads the same scene but leaves the value alone, so
    // there the level starts again.
    Data::scene = "Menu";
    LoadApplicationLevel("Game");
}

void LevelScript::LoadApplicationLevel(const std::string& aScene) {
    AudioManagerCalls::PrepareSceneChange();
    tv::SceneManager::LoadScene(aScene);
}

void LevelScript::StartRace() {
    acceptUserInput = true;
    for (GameData::PlayerData& tPlayer : GameData::playerData) {
        tPlayer.playerControllerIsFinished = false;
    }
    levelState = gameState::RACE;
}

void LevelScript::FailRace(int aPlayer) {
    // The check runs before the save, so anything it changes in the user data is written too.
    CheckTrackRecordBeaten(aPlayer);
    UserData::Save();
    acceptUserInput = false;
    levelState = gameState::FINISHED;
}

void LevelScript::FinishRace(int aPlayer) {
    FailRace(aPlayer);
}

void LevelScript::FailRaceSplitScreen(int aPlayer) {
    // Unlike FailRace, this leaves acceptUserInput and levelState alone, so the end of one player
    // does not end the race for the other.
    CheckTrackRecordBeaten(aPlayer);
    UserData::Save();
}

void LevelScript::FinishRaceSplitScreen(int aPlayer) {
    FailRaceSplitScreen(aPlayer);
}

void LevelScript::CheckTrackRecordBeaten(int aPlayer) {
    (void)aPlayer;
}

void LevelScript::UnlockCharactersAndTracks(const std::string& aTrack, int aResult) {
    (void)aResult;
    Debug::Log("UnlockCharactersAndTracks received with Track: " + aTrack);
}
}  // namespace tabbyvale
