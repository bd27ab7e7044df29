#pragma once

#include <memory>

#include "framework/GameState.h"
#include "platform/core/Ref.h"

namespace tv {
class GameObject;
}  // namespace tv

namespace tabbyvale {
class CameraScript;
class CatScript;
class GameScript;
class GlobalAudio;
class InputManager;
class InterfaceScript;
class LevelScript;
class MedalsBaseManager;
class MenuScript;
class MouseScript;

// How the singleton components find each other. Each component puts itself here when it is
// created; the handles read as null once their component is destroyed, so the entries of the
// menu, level and game components go with their scenes.
class Scripts {
public:
    // Gives the registry its input manager.
    static void Init();

private:
    // What the static fields below refer to: this class's part of the game state.
    struct State {
        tv::Ref<MenuScript> menuScript;
        tv::Ref<LevelScript> levelScript;
        tv::Ref<InterfaceScript> interfaceScript;
        std::shared_ptr<InputManager> inputManager;
        tv::Ref<GlobalAudio> audioManager;
        tv::Ref<GameScript> gameScript;
        tv::Ref<CameraScript> cameraScript;
        tv::Ref<tv::GameObject> cameraObject;
        tv::Ref<CatScript> catScript;
        tv::Ref<MouseScript> mouseScript;
        std::shared_ptr<MedalsBaseManager> medalsManager;
    };
    static inline GameState::Part<State> pState;

public:
    static inline constinit tv::Ref<MenuScript>& menuScript = pState.value.menuScript;
    static inline constinit tv::Ref<LevelScript>& levelScript = pState.value.levelScript;
    static inline constinit tv::Ref<InterfaceScript>& interfaceScript =
        pState.value.interfaceScript;
    static inline constinit std::shared_ptr<InputManager>& inputManager = pState.value.inputManager;
    static inline constinit tv::Ref<GlobalAudio>& audioManager = pState.value.audioManager;
    static inline constinit tv::Ref<GameScript>& gameScript = pState.value.gameScript;
    static inline constinit tv::Ref<CameraScript>& cameraScript = pState.value.cameraScript;
    // The object that carries cameraScript, for the libraries below the camera's.
    static inline constinit tv::Ref<tv::GameObject>& cameraObject = pState.value.cameraObject;
    static inline constinit tv::Ref<CatScript>& catScript = pState.value.catScript;
    static inline constinit tv::Ref<MouseScript>& mouseScript = pState.value.mouseScript;
    // Not a component: made by the start step of GameData.
    static inline constinit std::shared_ptr<MedalsBaseManager>& medalsManager =
        pState.value.medalsManager;
};
}  // namespace tabbyvale
