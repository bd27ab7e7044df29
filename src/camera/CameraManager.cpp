/*
 * Keeps the list of cameras made from the template, picks the active one by scanning that list,
 * and empties it when the level is left.
 */
#include "camera/CameraManager.h"

#include "camera/CameraScript.h"
#include "framework/GameEvents.h"
#include "framework/Loader.h"
#include "platform/core/GameObject.h"

namespace tabbyvale {
tv::GameObject* CameraManager::AddCamera() {
    // Read before the new camera is appended: just the first camera after a reset becomes
    // activeCamera, while activeCameraScript changes with each call.
    const bool tWasEmpty = cameraList.empty();
    if (!levelLeaving.connected())
        levelLeaving = GameEvents::levelLeaving.Connect(&CameraManager::Reset);
    tv::GameObject* tCamera = Loader::LoadGameObject("Shared", CAMERA_TEMPLATE);
    if (!tCamera) tCamera = tv::GameObject::Create();
    activeCameraScript = tCamera->GetComponent<CameraScript>();
    if (tWasEmpty) activeCamera = tCamera;
    cameraList.emplace_back(tCamera);
    return tCamera;
}

tv::GameObject* CameraManager::GetActiveCamera() {
    tv::GameObject* tLast = nullptr;
    for (const tv::Ref<tv::GameObject>& tEntry : cameraList) {
        tv::GameObject* const tCamera = tEntry.get();
        // An entry whose object is gone is skipped, so the result is null when none is left.
        if (!tCamera) continue;
        if (tCamera->activeSelf()) return tCamera;
        tLast = tCamera;
    }
    return tLast;
}

void CameraManager::Reset() {
    for (const tv::Ref<tv::GameObject>& tEntry : cameraList) {
        tv::Object::Destroy(tEntry.get());
    }
    cameraList.clear();
}
}  // namespace tabbyvale
