#pragma once

#include <string>
#include <vector>

#include "framework/GameState.h"
#include "framework/Signal.h"
#include "platform/core/Ref.h"

namespace tabbyvale {
class CameraScript;
}  // namespace tabbyvale
namespace tv {
class GameObject;
}

namespace tabbyvale {
// The cameras made from the shared camera template. The list outlives scene loads until Reset.
class CameraManager {
public:
    static constexpr const char* CAMERA_TEMPLATE = "Cameras/DefaultCameraHQ";

    // A copy of the camera template (an empty object when there is none), registered.
    static tv::GameObject* AddCamera();
    // The first active camera of the list; the last one when none is active.
    static tv::GameObject* GetActiveCamera();
    static void UpdateCameraTarget(const std::string& aTarget) { (void)aTarget; }
    static void ShakeCamera(float anAmount, int aPlayer) {
        (void)anAmount;
        (void)aPlayer;
    }
    // Destroys every listed camera and empties the list; activeCamera stays as it was.
    static void Reset();

private:
    // What the static fields below refer to: this class's part of the game state.
    struct State {
        std::vector<tv::Ref<tv::GameObject>> cameraList;
        Signal<>::Connection levelLeaving;
        tv::Ref<tv::GameObject> activeCamera;
        tv::Ref<CameraScript> activeCameraScript;
    };
    static inline GameState::Part<State> pState;

public:
    static inline constinit std::vector<tv::Ref<tv::GameObject>>& cameraList =
        pState.value.cameraList;
    // Retry and quit reset the list (GameEvents::levelLeaving), from the first camera on.
    static inline constinit Signal<>::Connection& levelLeaving = pState.value.levelLeaving;
    static inline constinit tv::Ref<tv::GameObject>& activeCamera = pState.value.activeCamera;
    static inline constinit tv::Ref<CameraScript>& activeCameraScript =
        pState.value.activeCameraScript;
};
}  // namespace tabbyvale
