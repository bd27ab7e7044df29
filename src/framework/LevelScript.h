#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"

namespace tabbyvale {
class InterfaceScript;
}  // namespace tabbyvale
namespace tv {
class GameObject;
}

namespace tabbyvale {
// Lives only while Data::scene is "Level": a short loading routine, pause, retry, next and
// quit, and the race state of the level framework (which this game never drives).
class LevelScript : public tv::Behaviour {
    TV_CLASS(LevelScript, tv::Behaviour)

public:
    enum class gameState { INTRO = 0, COUNTDOWN = 1, RACE = 2, FINISHED = 3 };

    void Awake() override;
    void OnDestroy() override;

    void LevelLoadingComplete();
    void PauseGame();
    void UnPauseGame();
    void NextLevel();
    void RetryGame();
    void QuitGame();
    // Stops the effects, keeps the sound manager and replaces the scene.
    static void LoadApplicationLevel(const std::string& aScene);

    void StartRace();
    void FailRace(int aPlayer);
    void FinishRace(int aPlayer);
    void FailRaceSplitScreen(int aPlayer);
    void FinishRaceSplitScreen(int aPlayer);
    void CheckTrackRecordBeaten(int aPlayer);
    void UpdateKartPositionOrder() {}
    void LevelComplete() {}
    void UnlockCharactersAndTracks(const std::string& aTrack, int aResult);

    tv::Ref<InterfaceScript> interfaceScript;
    bool acceptUserInput = false;
    tv::Ref<tv::GameObject> interfaceRoot;
    gameState levelState = gameState::INTRO;
    float destroyedTime = 0.0f;
    float targetTimeScale = 0.5f;
    bool levelLoaded = false;
    bool loadingScreenDone = false;

    float timeScaleSaved() const { return pTimeScale; }

private:
    tv::Coroutine LoadLevel();
    tv::Coroutine WaitForLevelStreamed();
    tv::Coroutine LoadLevelAsync();
    // The sound effects follow the pause unless they are off in the settings.
    static bool pEffectsFollowPause();

    float pTimeScale = 1.0f;
    bool pRemoved = false;
};
}  // namespace tabbyvale
