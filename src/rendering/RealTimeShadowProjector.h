#pragma once

#include <memory>
#include <string>

#include "framework/GameState.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTexture.h"

namespace tv {
class Camera;
class GameObject;
class Projector;
class Shader;
}  // namespace tv

namespace tabbyvale {
// A soft shadow without shadow maps: a small orthographic camera above the character draws it
// alone, black on white, into a texture every frame, and a projector from the same viewpoint
// throws that texture onto the ground. Devices without render textures, and OpenGL ones, get a
// plain blob projector that only follows the character.
class RealTimeShadowProjector : public tv::Behaviour {
    TV_CLASS(RealTimeShadowProjector, tv::Behaviour)

public:
    static constexpr int TEXTURE_SIZE = 512;
    // Where the plain blob's projector sits above the character.
    static constexpr float BLOB_HEIGHT = 2.0f;

    tv::Ref<tv::Camera> renderCamera;
    std::unique_ptr<tv::RenderTexture> targetTexture;

    // True when the real-time shadow is in use, false when it fell back. The projector argument
    // is not used: the projector is always the one on the loaded template.
    bool Initialize(tv::Projector* aProjector, const tv::Vector3& anOffSet);
    bool Initialize(tv::Projector* aProjector, const tv::Vector3& anOffSet, int pRenderLayer);
    void SetRenderTextureWhite();

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    tv::GameObject* projectorObject() const { return pProjectorGO; }

private:
    // What the static fields below refer to: this class's part of the game state.
    struct State {
        std::string headlessDeviceVersion = "OpenGL (headless stand-in)";
    };
    static inline GameState::Part<State> pState;

public:
    // The device the headless one decides as: the OpenGL one players get, so that a headless
    // run takes the players' path. Tests of the real-time rig name another device.
    static inline constinit std::string& headlessDeviceVersion = pState.value.headlessDeviceVersion;
    // True when this device gets the plain blob instead of the real-time shadow.
    static bool UsesBlobOnly();
    tv::Material* shadowMaterial() const { return pMaterial.get(); }

private:
    void pFallBack(tv::GameObject* aCharacter, tv::GameObject* aProjectorObject,
                   tv::Projector& aProjector);

    tv::Ref<tv::GameObject> pProjectorGO;
    tv::Shader* pShader = nullptr;
    // The copy of the blob-shadow material that carries this character's texture.
    std::unique_ptr<tv::Material> pMaterial;
    bool pInitialized = false;
    bool pRealTime = false;
};

// Left on the character by the fallback: the blob follows the character and goes with it.
class BlobShadowOwner : public tv::Behaviour {
    TV_CLASS(BlobShadowOwner, tv::Behaviour)

public:
    tv::Ref<tv::GameObject> blob;

    void OnDestroy() override;
};
}  // namespace tabbyvale
