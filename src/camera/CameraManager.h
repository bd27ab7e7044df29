#pragma once

#include <string>
#include <vector>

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

    static inline std::vector<tv::Ref<tv::GameObject>> cameraList;
    // Retry and quit reset the list (GameEvents::levelLeaving), from the first camera on.
    static inline Signal<>::Connection levelLeaving;
    static inline tv::Ref<tv::GameObject> activeCamera;
    static inline tv::Ref<CameraScript> activeCameraScript;
};
}  // namespace tabbyvale
