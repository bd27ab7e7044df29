#include "camera/SkyBoxScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Reflection.h"
#include "platform/render/Camera.h"

namespace tabbyvale {
TV_DEFINE_CLASS(SkyBoxScript) {
    c.Field("pLinkedToCamera", &SkyBoxScript::pLinkedToCamera);
}

void SkyBoxScript::Awake() {
    tv::Camera* tCamera = GetComponent<tv::Camera>();
    if (!tCamera) tCamera = gameObject()->AddComponent<tv::Camera>();
    tCamera->cullingMask = tv::LayerMask::GetMask({"Skybox"});
    tCamera->depth = DEPTH;
    tCamera->nearClipPlane = NEAR_CLIP;
    tCamera->farClipPlane = FAR_CLIP;
}

void SkyBoxScript::Start() {
    // A link set in the scene takes the field of view as LinkToCamera does.
    if (tv::Camera* const tLinked = pLinkedToCamera.get()) LinkToCamera(tLinked);
}

void SkyBoxScript::LinkToCamera(tv::Camera* aCamera) {
    pLinkedToCamera = aCamera;
    if (!aCamera) return;
    if (tv::Camera* const tOwn = GetComponent<tv::Camera>())
        tOwn->fieldOfView = aCamera->fieldOfView;
}

void SkyBoxScript::LateUpdate() {
    // Without a link there is nothing to follow.
    if (const tv::Camera* const tLinked = pLinkedToCamera.get()) {
        transform()->SetRotation(tLinked->transform()->rotation());
    }
}
}  // namespace tabbyvale
