#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"

namespace tv {
class GameObject;
class Object;
}  // namespace tv

namespace tabbyvale {
// The component of the game scene: applies the visual quality, hides the pointer, offers
// pause and scene change. The interface starts and stops play through GameStarted.
class GameScript : public tv::Behaviour {
    TV_CLASS(GameScript, tv::Behaviour)

public:
    void Awake() override;
    void OnDestroy() override;

    void SetVisuals();
    void StartRun();
    void PauseGame();
    void UnPauseGame();
    void LoadApplicationLevel(const std::string& aScene);

    // Set in the scene; kept for the scene's sake.
    tv::Ref<tv::Object> trackPhysicMaterial;
    bool acceptUserInput = false;
    tv::Ref<tv::GameObject> tCat;
    tv::Ref<tv::GameObject> interfaceRoot;
    tv::Ref<tv::GameObject> tRooms;

    // Play is running. The one flag for it: every reader goes through Started(), so a scene
    // without the game component reads false.
    bool GameStarted = false;
    // GameStarted of the registered game component.
    static bool Started();
    // Sets it; nothing without a game component.
    static void SetStarted(bool aStarted);

    float timeScaleSaved() const { return pTimeScale; }

private:
    float pTimeScale = 1.0f;
};
}  // namespace tabbyvale
