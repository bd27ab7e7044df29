/*
 * Forwards calls from the screens to the camera, the in-game panel, the dressing room and the
 * pointer, keeping no pointers of its own between calls. Components are looked up by class name;
 * methods are then called by name with SendMessage, while plain fields are reached by casting to
 * the real class. Camera moves are announced through GameEvents.
 */
#include "interface/InterfaceLinks.h"

#include "interface/InterfacePanelScript.h"

#include "cat/MouseScript.h"
#include "interface/DressingRoomScript.h"

#include "framework/Debug.h"
#include "framework/GameEvents.h"
#include "framework/GameServices.h"
#include "framework/Options.h"
#include "framework/Scripts.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace tabbyvale {
namespace {

constexpr const char* kDressingRoomPath = "Rooms_Prefab/DressingRoomParent";

// Lets a null object through as a null component, so the result of a search can be passed in
// unchecked.
tv::Component* ComponentOn(tv::GameObject* anObject, const char* aClassName) {
    return anObject ? anObject->GetComponent(aClassName) : nullptr;
}

}  // namespace

void InterfaceLinks::SetVisuals() {
    Options::SetVisuals();
}

void InterfaceLinks::ShowMidRoll() {
    GameServices::Run(GameServices::showMidRoll);
}

tv::GameObject* InterfaceLinks::CameraObject() {
    // The registered camera wins; the search by name is only the fallback while none is
    // registered.
    if (tv::GameObject* const tCamera = Scripts::cameraObject.get()) return tCamera;
    return tv::GameObject::Find("Main Camera");
}

void InterfaceLinks::PlaceCamera(const tv::Vector3& aPosition, const tv::Vector3& anEulerAngles) {
    tv::GameObject* const tCamera = CameraObject();
    if (!tCamera) {
        Debug::LogWarning("InterfaceScript: there is no camera to place");
        return;
    }
    // Both parts of the pose are written before cameraPlaced goes out, so a listener that reads
    // the object it is handed finds the finished pose.
    tv::Transform* const tTransform = tCamera->transform();
    tTransform->SetPosition(aPosition);
    tTransform->SetEulerAngles(anEulerAngles);
    // The camera's targets on the new pose, so the living-room easing has nowhere to glide to.
    GameEvents::cameraPlaced.Emit(tCamera);
}

void InterfaceLinks::SmoothRotateCameraTo(const tv::Vector3& aPoint) {
    GameEvents::cameraTurnTo.Emit(aPoint);
}

tv::Component* InterfaceLinks::Panel(tv::GameObject* aPanelObject) {
    return ComponentOn(aPanelObject, "InterfacePanelScript");
}

std::string InterfaceLinks::CurrentCloudItem(tv::GameObject* aPanelObject) {
    // A dynamic_cast of null gives null, so a missing object and a missing component both end in
    // the empty string.
    const auto* const tPanel = dynamic_cast<InterfacePanelScript*>(Panel(aPanelObject));
    return tPanel ? tPanel->currentCloudItem : std::string();
}

void InterfaceLinks::ResetPanelForRoom(tv::GameObject* aPanelObject) {
    // Hides the cloud at once, cancels a late hide and forgets the old wish, so nothing of the
    // last room is granted or hidden in this one.
    // The way on is hidden until this room's wish is met.
    if (auto* const tPanel = dynamic_cast<InterfacePanelScript*>(Panel(aPanelObject))) {
        // InterfacePanelScript::ResetForRoom takes the same two steps, so a change to what room
        // entry resets belongs in both.
        if (tv::GameObject* const tForward = tPanel->forwardButtons.get())
            tForward->SetActive(false);
        tPanel->ResetCloud();
    }
}

// The name has to match one registered in the panel's TV_DEFINE_CLASS block, such as "ShowCloud";
// ResetForRoom is not registered there.
void InterfaceLinks::CallPanel(tv::GameObject* aPanelObject, const char* aMethod) {
    if (tv::Component* const tPanel = Panel(aPanelObject)) {
        tPanel->SendMessage(aMethod);
    }
}

tv::Component* InterfaceLinks::DressingRoom() {
    return ComponentOn(tv::GameObject::Find(kDressingRoomPath), "DressingRoomScript");
}

void InterfaceLinks::CallDressingRoom(const char* aMethod) {
    if (tv::Component* const tRoom = DressingRoom()) {
        tRoom->SendMessage(aMethod);
    }
}

void InterfaceLinks::CreateClothing(const std::string& aButtonName) {
    if (tv::Component* const tRoom = DressingRoom()) {
        tRoom->SendMessage("CreateObject", aButtonName);
    }
}

void InterfaceLinks::SetCatRotationDone(bool aDone) {
    // The flag is a plain member and not a message, so the component has to be cast to its real
    // class first.
    if (DressingRoomScript* const tRoom = dynamic_cast<DressingRoomScript*>(DressingRoom())) {
        tRoom->catRotationDone = aDone;
    }
}

float InterfaceLinks::CalculateMouseMovement() {
    return Scripts::mouseScript ? Scripts::mouseScript->CalculateMouseMovement() : 0.0f;
}

// Walks the world's objects rather than using Scripts::mouseScript, and stops at the first one
// that carries the component, so a single pointer gets the message.
void InterfaceLinks::SetCursor(const std::string& aCursor) {
    for (tv::GameObject* const tObject : tv::World::Get().objects()) {
        if (tv::Component* const tPointer = tObject->GetComponent("MouseScript")) {
            tPointer->SendMessage("SetCursor", aCursor);
            return;
        }
    }
}
}  // namespace tabbyvale
