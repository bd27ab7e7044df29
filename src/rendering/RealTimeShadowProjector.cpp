/*
 * Builds one shadow rig per component in Initialize and redraws it in LateUpdate. Template,
 * material copy and projector are prepared first, then UsesBlobOnly picks the path. On the
 * real-time path targetTexture joins the two halves: renderCamera draws into it and pMaterial
 * hands it to the projector. On the other path pFallBack passes the projector object to a
 * BlobShadowOwner and destroys this component.
 */
#include "rendering/RealTimeShadowProjector.h"

#include <string>

#include "framework/Debug.h"
#include "interface/FollowPositionScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Reflection.h"
#include "platform/render/Camera.h"
#include "platform/render/GraphicsDevice.h"
#include "platform/render/Material.h"
#include "platform/render/Projector.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Shader.h"
#include "platform/render/SystemInfo.h"
#include "platform/resources/Resources.h"

namespace tabbyvale {
TV_DEFINE_CLASS(RealTimeShadowProjector) {}
TV_DEFINE_CLASS(BlobShadowOwner) {}

namespace {

constexpr const char* kProjectorTemplate = "Misc/BlobShadowProjector";
constexpr const char* kShadowMaterial = "Misc/BlobShadow_Material";
constexpr const char* kSilhouetteShader = "Shaders/BlackWhiteShader2";

// Projector and camera are given the same offset, so they share one viewpoint while the character
// moves.
void Follow(tv::GameObject* aFollower, tv::GameObject* aTarget, const tv::Vector3& anOffset) {
    aFollower->AddComponent<FollowPositionScript>()->Initialize(aTarget, anOffset);
}

}  // namespace

// Layer 0 fails the range test in the other overload, so just the character's own layer is drawn.
bool RealTimeShadowProjector::Initialize(tv::Projector* aProjector, const tv::Vector3& anOffSet) {
    return Initialize(aProjector, anOffSet, 0);
}

bool RealTimeShadowProjector::Initialize(tv::Projector* /*aProjector*/, const tv::Vector3& anOffSet,
                                         int pRenderLayer) {
    // A second call would leave a second rig behind that nothing ever destroys.
    if (pInitialized) return pRealTime;
    // Set before anything can fail: a failed attempt is not repeated, and later calls return
    // false.
    pInitialized = true;

    tv::GameObject* const tCharacter = gameObject();
    const tv::Vector3 tPosition = transform()->position();

    const auto* tTemplate = tv::Resources::Load<tv::GameObject>(kProjectorTemplate);
    const auto* tSourceMaterial = tv::Resources::Load<tv::Material>(kShadowMaterial);
    // Checked before Instantiate, so a missing asset leaves no object in the scene. If both are
    // missing, the message names the template.
    if (!tTemplate || !tSourceMaterial) {
        Debug::LogError(std::string("[RealTimeShadowProjector] Missing asset \"") +
                            (tTemplate ? kShadowMaterial : kProjectorTemplate) + "\"",
                        tCharacter);
        return false;
    }
    tv::GameObject* const tProjectorObject = tv::Object::Instantiate(tTemplate);
    tProjectorObject->SetName("BlobShadowProjector");
    tProjectorObject->transform()->SetPosition(tPosition + anOffSet);
    // Stored before the projector check, so that OnDestroy also removes the object when Initialize
    // fails there.
    pProjectorGO = tProjectorObject;

    // A copy, because _ShadowTex is set per character and would otherwise change the shared asset.
    pMaterial = std::make_unique<tv::Material>(*tSourceMaterial);
    tv::Projector* const tProjector = tProjectorObject->GetComponent<tv::Projector>();
    if (!tProjector) {
        Debug::LogError(
            std::string("[RealTimeShadowProjector] No projector on \"") + kProjectorTemplate + "\"",
            tCharacter);
        return false;
    }
    // Has to equal the camera's orthographicSize below, or the shadow is thrown at a different
    // scale than it was drawn. pFallBack replaces it with 0.5.
    tProjector->orthographicSize = 3.0f;

    if (UsesBlobOnly()) {
        pFallBack(tCharacter, tProjectorObject, *tProjector);
        return false;
    }

    Follow(tProjectorObject, tCharacter, anOffSet);

    tv::GameObject* const tCameraObject = tv::GameObject::Create("ProjectorRenderCamera");
    tv::Camera* const tCamera = tCameraObject->AddComponent<tv::Camera>();
    // Drawn on demand once a frame, after the character has its final pose.
    tCamera->SetEnabled(false);
    renderCamera = tCamera;
    tCameraObject->transform()->SetPosition(tPosition + anOffSet);
    Follow(tCameraObject, tCharacter, anOffSet);

    // Needs the camera's position to be set already. With the character at (5, 0, 3) and an offset
    // of (2, 4, 0), the camera at (7, 4, 3) aims at (5, 0.9, 3). The projector copies that
    // rotation, so drawing and projection line up.
    tCameraObject->transform()->LookAt(tPosition + 0.9f * tv::kVectorUp);
    tProjectorObject->transform()->SetRotation(tCameraObject->transform()->rotation());

    tCamera->clearFlags = tv::CameraClearFlags::SolidColor;
    tCamera->backgroundColor = tv::Color(1.0f, 1.0f, 1.0f, 0.0f);
    // One bit per layer: character layer 8 and pRenderLayer 10 give 256 + 1024 = 1280. The range
    // test keeps the shift within 32 bits.
    uint32_t tMask = 1u << tCharacter->layer();
    if (pRenderLayer > 0 && pRenderLayer < 32) tMask |= 1u << pRenderLayer;
    tCamera->cullingMask = tMask;

    tCamera->orthographic = true;
    tCamera->orthographicSize = 3.0f;
    tProjector->nearClipPlane = 0.5f;

    // The pixel rect set below is 508 by 508 from (2, 2), so the camera covers pixels 2 to 509.
    // The border is whitened by SetRenderTextureWhite, which sets no rect.
    targetTexture = std::make_unique<tv::RenderTexture>(TEXTURE_SIZE, TEXTURE_SIZE, 24,
                                                        tv::RenderTextureFormat::ARGB32);
    targetTexture->SetName("ShadowProjectTexture");
    tCamera->targetTexture = targetTexture.get();
    // The outer two pixels stay white, so the projected image has no smeared edges.
    tCamera->SetPixelRect(tv::Rect(2.0f, 2.0f, static_cast<float>(targetTexture->width() - 4),
                                   static_cast<float>(targetTexture->height() - 4)));

    pMaterial->SetTexture("_ShadowTex", targetTexture.get());
    tProjector->material = pMaterial.get();

    pShader = tv::Shader::Find(kSilhouetteShader);
    pRealTime = true;
    return true;
}

// A version text containing "OpenGL", such as "OpenGL ES 3.0", means the blob even where render
// textures are supported. The headless default contains it too.
bool RealTimeShadowProjector::UsesBlobOnly() {
    const std::string tVersion = tv::GraphicsDevice::IsNull()
                                     ? headlessDeviceVersion
                                     : tv::SystemInfo::graphicsDeviceVersion();
    return !tv::SystemInfo::supportsRenderTextures() ||
           tVersion.find("OpenGL") != std::string::npos;
}

// The blob keeps the template's material, as pMaterial is not assigned on this path. pProjectorGO
// must be cleared before this component is destroyed, or OnDestroy would take the blob with it.
void RealTimeShadowProjector::pFallBack(tv::GameObject* aCharacter,
                                        tv::GameObject* aProjectorObject,
                                        tv::Projector& aProjector) {
    Debug::Log("Real time shadow projector technology not supported", aCharacter);
    aProjector.orthographicSize = 0.5f;
    aProjector.nearClipPlane = 1.5f;
    // The blob's own place above the character from the first frame on, whatever offset the
    // real-time camera would have had.
    const tv::Vector3 tAbove(0.0f, BLOB_HEIGHT, 0.0f);
    aProjectorObject->transform()->SetPosition(aCharacter->transform()->position() + tAbove);
    Follow(aProjectorObject, aCharacter, tAbove);
    // The blob outlives this component but not the character.
    BlobShadowOwner* tOwner = aCharacter->GetComponent<BlobShadowOwner>();
    if (!tOwner) tOwner = aCharacter->AddComponent<BlobShadowOwner>();
    tOwner->blob = aProjectorObject;
    pProjectorGO = nullptr;
    tv::Object::Destroy(this);
}

void BlobShadowOwner::OnDestroy() {
    if (tv::GameObject* const tBlob = blob.get()) tv::Object::Destroy(tBlob);
    blob = nullptr;
}

// With a culling mask of 0 nothing is drawn, so Render amounts to clearing the whole texture.
// Start and LateUpdate call this even when Initialize failed, hence the texture check.
void RealTimeShadowProjector::SetRenderTextureWhite() {
    if (!targetTexture) return;
    tv::GameObject* const tObject = tv::GameObject::Create("WhiteCamera");
    tv::Camera* const tCamera = tObject->AddComponent<tv::Camera>();
    // Off at once and gone at once: the frame's regular camera pass must never see it.
    tCamera->SetEnabled(false);
    tCamera->cullingMask = 0;
    tCamera->targetTexture = targetTexture.get();
    tCamera->clearFlags = tv::CameraClearFlags::SolidColor;
    tCamera->backgroundColor = tv::Color(1.0f, 1.0f, 1.0f, 1.0f);
    tCamera->Render();
    tv::Object::DestroyImmediate(tObject);
}

void RealTimeShadowProjector::Start() {
    SetRenderTextureWhite();
}

// White first, silhouette second; the other way round the clear would erase the shadow.
void RealTimeShadowProjector::LateUpdate() {
    SetRenderTextureWhite();
    if (renderCamera) renderCamera->RenderWithShader(pShader, "");
}

// The camera's whole game object goes, along with its follow script. After a fallback both
// references are empty and just the material copy is left to free.
void RealTimeShadowProjector::OnDestroy() {
    if (renderCamera) tv::Object::Destroy(renderCamera->gameObject());
    renderCamera = nullptr;
    if (pProjectorGO) tv::Object::Destroy(pProjectorGO.get());
    pProjectorGO = nullptr;
    targetTexture.reset();
    pMaterial.reset();
}
}  // namespace tabbyvale
