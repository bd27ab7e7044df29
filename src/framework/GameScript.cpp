/*
 * Registers the running game component, keeps its started flag, and freezes or leaves the scene.
 * Awake puts the component in Scripts, where the static Started and SetStarted look it up;
 * OnDestroy takes it out again and puts the global time scale, and with music on the volume, back
 * to 1. PauseGame and UnPauseGame share one saved time scale, so the two calls must alternate.
 */
#include "framework/GameScript.h"

#include <memory>

#include "framework/AudioManagerCalls.h"
#include "framework/Data.h"
#include "framework/GameData.h"
#include "framework/InputManager.h"
#include "framework/Options.h"
#include "framework/Scripts.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/Window.h"
#include "platform/scene/SceneManager.h"

namespace tabbyvale {
TV_DEFINE_CLASS(GameScript) {
    c.Field("acceptUserInput", &GameScript::acceptUserInput);
    c.Field("tCat", &GameScript::tCat);
    c.Field("interfaceRoot", &GameScript::interfaceRoot);
    c.Field("tRooms", &GameScript::tRooms);
    c.Field("GameStarted", &GameScript::GameStarted);
    c.Method("StartRun", &GameScript::StartRun);
    c.Method("PauseGame", &GameScript::PauseGame);
    c.Method("UnPauseGame", &GameScript::UnPauseGame);
    c.Method("LoadApplicationLevel", &GameScript::LoadApplicationLevel);
}

void GameScript::Awake() {
    Scripts::gameScript = this;
    Scripts::inputManager = std::make_shared<InputManager>();
    GameData::gameInProgress = false;
    SetVisuals();
    // The pointer stays visible only in the editor, and there only while hideMouseCursor is false.
    const bool tKeepPointer = !GameData::hideMouseCursor && tv::Application::isEditor();
    if (!tKeepPointer) {
        if (tv::Window* const tWindow = tv::Window::Current()) tWindow->SetCursorVisible(false);
    }
}

void GameScript::OnDestroy() {
    // The time scale is global, so a scene left while paused would hand its 0 to the next one.
    tv::Time::SetTimeScale(1.0f);
    if (Data::music) tv::AudioListener::SetVolume(1.0f);
    // Another component may have registered since; its entry must stay.
    if (Scripts::gameScript.get() == this) Scripts::gameScript.reset();
}

bool GameScript::Started() {
    const GameScript* const tGame = Scripts::gameScript.get();
    return tGame && tGame->GameStarted;
}

void GameScript::SetStarted(bool aStarted) {
    if (GameScript* const tGame = Scripts::gameScript.get()) tGame->GameStarted = aStarted;
}

void GameScript::SetVisuals() {
    Options::ApplyQualityLevel();
}

void GameScript::StartRun() {
    // Separate from GameStarted, which this leaves as it is.
    GameData::gameInProgress = true;
}

void GameScript::PauseGame() {
    // The scale in force is saved, so a game paused at 0.5 resumes at 0.5, not at 1.
    pTimeScale = tv::Time::timeScale();
    tv::Time::SetTimeScale(0.0f);
}

void GameScript::UnPauseGame() {
    tv::Time::SetTimeScale(pTimeScale);
}

void GameScript::LoadApplicationLevel(const std::string& aScene) {
    AudioManagerCalls::StopAllSFX();
    AudioManagerCalls::StopAllMusic();
    AudioManagerCalls::DetachFromParent();
    tv::SceneManager::LoadScene(aScene);
}
}  // namespace tabbyvale
