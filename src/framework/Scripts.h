#pragma once

#include <memory>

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

    static inline tv::Ref<MenuScript> menuScript;
    static inline tv::Ref<LevelScript> levelScript;
    static inline tv::Ref<InterfaceScript> interfaceScript;
    static inline std::shared_ptr<InputManager> inputManager;
    static inline tv::Ref<GlobalAudio> audioManager;
    static inline tv::Ref<GameScript> gameScript;
    static inline tv::Ref<CameraScript> cameraScript;
    // The object that carries cameraScript, for the libraries below the camera's.
    static inline tv::Ref<tv::GameObject> cameraObject;
    static inline tv::Ref<CatScript> catScript;
    static inline tv::Ref<MouseScript> mouseScript;
    // Not a component: made by the start step of GameData.
    static inline std::shared_ptr<MedalsBaseManager> medalsManager;

    // Every entry empty again, as at program start (tests).
    static void Reset();
};
}  // namespace tabbyvale
