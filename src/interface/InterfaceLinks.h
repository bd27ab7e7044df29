#pragma once

#include <string>

#include "platform/core/Math.h"

namespace tv {
class Component;
class GameObject;
}  // namespace tv

namespace tabbyvale {
// The screens' calls into the components around them: the camera, the in-game panel, the dressing
// room, the pointer, the visual options and the adverts. Each call finds its component (through the
// registry or on the object that carries it) at the time of the call, so a missing component makes
// the call do nothing.
class InterfaceLinks {
public:
    // Options.SetVisuals.
    static void SetVisuals();
    // Advertisements.ShowMidRoll.
    static void ShowMidRoll();

    // The registered camera's object, else the object named "Main Camera".
    static tv::GameObject* CameraObject();
    // Puts the camera on a pose and makes it rest there (no glide from where it was).
    static void PlaceCamera(const tv::Vector3& aPosition, const tv::Vector3& anEulerAngles);
    // CameraScript.SmoothRotateTo.
    static void SmoothRotateCameraTo(const tv::Vector3& aPoint);

    // The in-game panel's component on its object, or null.
    static tv::Component* Panel(tv::GameObject* aPanelObject);
    // InterfacePanelScript.currentCloudItem ("" without a panel).
    static std::string CurrentCloudItem(tv::GameObject* aPanelObject);
    // Room entry: the forward group hidden, a pending DeactivateClouds cancelled, the cloud
    // hidden and currentCloudItem cleared, so that nothing of the last room's wish carries over.
    static void ResetPanelForRoom(tv::GameObject* aPanelObject);
    // ShowCloud, HideCloud, CheckCloud, DeactivateClouds by name.
    static void CallPanel(tv::GameObject* aPanelObject, const char* aMethod);

    // The dressing room's component on "Rooms_Prefab/DressingRoomParent", or null.
    static tv::Component* DressingRoom();
    // FindClothes, ResetAllClothes, RotateToNormal by name; CreateObject(aButtonName).
    static void CallDressingRoom(const char* aMethod);
    static void CreateClothing(const std::string& aButtonName);
    // DressingRoomScript.catRotationDone (nothing without a dressing room).
    static void SetCatRotationDone(bool aDone);

    // MouseScript.CalculateMouseMovement: 0 without a pointer component.
    static float CalculateMouseMovement();
    // MouseScript.SetCursor.
    static void SetCursor(const std::string& aCursor);
};
}  // namespace tabbyvale
