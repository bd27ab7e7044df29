#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Ref.h"

namespace tv {
class Camera;
}

namespace tabbyvale {
// The sky camera: draws only the "Skybox" layer, before the main camera, and turns with the
// camera it follows so the sky stays put behind the rooms' windows.
class SkyBoxScript : public tv::Behaviour {
    TV_CLASS(SkyBoxScript, tv::Behaviour)

public:
    static constexpr float DEPTH = -2.0f;
    static constexpr float NEAR_CLIP = 100.0f;
    static constexpr float FAR_CLIP = 4000.0f;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // Follows that camera and takes its field of view once.
    void LinkToCamera(tv::Camera* aCamera);

    // Set in the scene, or by LinkToCamera.
    tv::Ref<tv::Camera> pLinkedToCamera;
};
}  // namespace tabbyvale
