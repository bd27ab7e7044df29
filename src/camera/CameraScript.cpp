/*
 * Eases the camera's position, rotation and field of view towards stored targets, a fraction of
 * the remaining way per frame. The Smooth methods and the turn signal just set targets; Update
 * does the moving, and does nothing outside the living room. RestAtPose copies the current pose
 * into the targets, which cancels a glide that is under way.
 */
#include "camera/CameraScript.h"

#include <algorithm>
#include <string>

#include "framework/GameData.h"
#include "framework/GameEvents.h"
#include "framework/GameScript.h"
#include "framework/Options.h"
#include "framework/Rooms.h"
#include "framework/Scripts.h"
#include "framework/Utils.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"

namespace tabbyvale {
TV_DEFINE_CLASS(CameraScript) {
    c.Field("damping", &CameraScript::damping);
}

void CameraScript::Awake() {
    Scripts::cameraScript = this;
    Scripts::cameraObject = gameObject();
    RestAtPose();
    pPlaced = GameEvents::cameraPlaced.Connect([this](tv::GameObject* aCamera) {
        // The signal carries the camera that was placed, so other cameras keep their own targets.
        if (aCamera == gameObject()) RestAtPose();
    });
    pTurnTo = GameEvents::cameraTurnTo.Connect([this](const tv::Vector3& aPoint) {
        if (Scripts::cameraScript.get() == this) SmoothRotateTo(aPoint);
    });
    Options::SetVisuals();
}

void CameraScript::RestAtPose() {
    pEulerRotation = transform()->eulerAngles();
    pNewEulerRotation = pEulerRotation;
    pNewPosition = transform()->position();
}

void CameraScript::Start() {
    const tv::GameObject* const tLivingRoom =
        tv::GameObject::Find(std::string(RoomName(Room::LivingRoom)));
    if (const tv::GameObject* const tSpawn = Utils::FindChild(tLivingRoom, "CameraSpawn")) {
        // Just the target changes here; the camera glides to the spawn point once easing runs.
        pNewPosition = tSpawn->transform()->position();
    }
}

bool CameraScript::Easing() {
    return GameScript::Started() && GameData::currentRoom == Room::LivingRoom;
}

void CameraScript::Update() {
    if (!Easing()) return;
    const float tDt = tv::Time::deltaTime();
    tv::Transform* const tTransform = transform();
    tv::Camera* const tCamera = GetComponent<tv::Camera>();
    float tFieldOfView = 0.0f;
    if (tCamera) {
        tFieldOfView = std::clamp(tCamera->fieldOfView, MIN_FIELD_OF_VIEW, MAX_FIELD_OF_VIEW);
    }
    tTransform->SetPosition(tv::Lerp(tTransform->position(), pNewPosition, tDt * damping));
    // With damping 0.1 and a frame of 0.02 s, position covers 0.002 of the remaining way and
    // rotation 0.04.
    tTransform->SetRotation(tv::Slerp(tTransform->rotation(),
                                      tv::EulerToQuaternion(pNewEulerRotation),
                                      tDt * ROTATION_RATE * damping));
    if (tCamera) tCamera->fieldOfView = tv::Lerp(tFieldOfView, pZoom, tDt * damping);
}

void CameraScript::SmoothMoveTo(const tv::Vector3& aPosition) {
    pNewPosition = aPosition;
}

void CameraScript::SmoothRotateTo(const tv::Vector3& aPoint) {
    // The direction is taken from the camera's position at this moment, so moving the camera
    // afterwards does not aim it again.
    pNewEulerRotation = tv::QuaternionToEuler(tv::LookRotation(aPoint - transform()->position()));
}

void CameraScript::SmoothZoom(float aZoom) {
    pZoom = aZoom;
}
}  // namespace tabbyvale
