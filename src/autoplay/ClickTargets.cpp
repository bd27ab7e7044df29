/*
 * Works out which window pixel to click so that a given interface button or room object is what
 * gets hit, and which object a given pixel would hit. ButtonPoint and ObjectPoint share one
 * search: sample points on the target's colliders are projected to pixels through the matching
 * camera, and the first pixel whose pick leads back to the target wins. Interface picks come from
 * the UICamera, room picks from PickedInRoom, which lets the interface block the room. The cameras
 * are looked up on every call, and a missing one gives an empty result or, for the interface, no
 * blocking.
 */
#include "autoplay/ClickTargets.h"

#include <cmath>

#include "cat/MouseScript.h"
#include "cat/ObjectProperties.h"
#include "framework/Scripts.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UICamera.h"

namespace tabbyvale {
namespace {

// Where on a collider's box to look, as fractions of its half size: the middle first, then
// nearer the edges, for when the cat stands in front or a widget overlaps a corner.
constexpr float kOffsets[][3] = {{0, 0, 0},        {0, 0.6f, 0},     {0.6f, 0, 0},
                                 {-0.6f, 0, 0},    {0, -0.6f, 0},    {0.6f, 0.6f, 0},
                                 {-0.6f, 0.6f, 0}, {0.6f, -0.6f, 0}, {-0.6f, -0.6f, 0},
                                 {0, 0, 0.6f},     {0, 0, -0.6f}};

const tv::UICamera* InterfaceCamera() {
    const tv::GameObject* const tObject = tv::GameObject::Find("Interface/Camera");
    return tObject ? tObject->GetComponent<tv::UICamera>() : nullptr;
}

// Prefers the camera the mouse script holds, so that points and picks here go through the same
// view as the pointer; the lookup by name covers a scene where that script or its camera is not
// set.
tv::Camera* RoomCamera() {
    if (Scripts::mouseScript && Scripts::mouseScript->mainCamera) {
        return Scripts::mouseScript->mainCamera.get();
    }
    const tv::GameObject* const tObject = tv::GameObject::Find("Main Camera");
    return tObject ? tObject->GetComponent<tv::Camera>() : nullptr;
}

// A whole pixel inside the window, or nothing for a point behind the camera or off screen.
std::optional<tv::Vector2> OnScreen(const tv::Vector3& aScreen) {
    if (aScreen.z <= 0.0f) return std::nullopt;
    // Rounding comes before the range test because the rounded pixel is what gets returned: in a
    // window 1280 wide, x = 1279.6 becomes 1280 and is refused, while -0.4 becomes zero and
    // passes.
    const tv::Vector2 tPixel(std::round(aScreen.x), std::round(aScreen.y));
    if (tPixel.x < 0.0f || tPixel.y < 0.0f || tPixel.x >= static_cast<float>(tv::Screen::width()) ||
        tPixel.y >= static_cast<float>(tv::Screen::height())) {
        return std::nullopt;
    }
    return tPixel;
}

// Tries the offsets on every enabled collider of the object until `aReaches` accepts a point.
template <class F>
std::optional<tv::Vector2> FirstPoint(const tv::GameObject& anObject, const tv::Camera& aCamera,
                                      F aReaches) {
    for (const tv::Collider* const tCollider : anObject.GetComponentsInChildren<tv::Collider>()) {
        if (!tCollider->enabled()) continue;
        const tv::Bounds tBounds = tCollider->bounds();
        for (const auto& tOffset : kOffsets) {
            // With extents (2, 1, 0.5), the offset (0.6, -0.6, 0) lands at the centre plus (1.2,
            // -0.6, 0), still inside the box.
            const tv::Vector3 tWorld =
                tBounds.center + tBounds.extents * tv::Vector3(tOffset[0], tOffset[1], tOffset[2]);
            const std::optional<tv::Vector2> tPoint = OnScreen(aCamera.WorldToScreenPoint(tWorld));
            if (tPoint && aReaches(*tPoint)) return tPoint;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<tv::Vector2> ClickTargets::ButtonPoint(const tv::GameObject& aButton) {
    const tv::UICamera* const tUi = InterfaceCamera();
    const tv::Camera* const tCamera = tUi ? tUi->camera() : nullptr;
    if (!tCamera || !aButton.activeInHierarchy()) return std::nullopt;
    return FirstPoint(aButton, *tCamera,
                      [&](const tv::Vector2& aPoint) { return tUi->Pick(aPoint) == &aButton; });
}

// The object must be the one that carries ObjectProperties, since PickedInRoom returns that owner;
// passing a child that only holds the collider finds nothing.
std::optional<tv::Vector2> ClickTargets::ObjectPoint(const tv::GameObject& anObject) {
    const tv::Camera* const tCamera = RoomCamera();
    if (!tCamera || !anObject.activeInHierarchy()) return std::nullopt;
    return FirstPoint(anObject, *tCamera,
                      [&](const tv::Vector2& aPoint) { return PickedInRoom(aPoint) == &anObject; });
}

const tv::GameObject* ClickTargets::ButtonAt(const tv::Vector2& aPoint) {
    const tv::UICamera* const tUi = InterfaceCamera();
    const tv::GameObject* const tPicked = tUi ? tUi->Pick(aPoint) : nullptr;
    // The UIButton has to sit on the picked object itself; a widget without one gives null, though
    // it may still cover the room.
    return tPicked && tPicked->activeInHierarchy() && tPicked->GetComponent<tv::UIButton>()
               ? tPicked
               : nullptr;
}

const tv::GameObject* ClickTargets::PickedInRoom(const tv::Vector2& aPoint) {
    const tv::Vector3 tScreen(aPoint, 0.0f);
    if (const tv::UICamera* const tUi = InterfaceCamera()) {
        if (const tv::Camera* const tUiCamera = tUi->camera()) {
            tv::RaycastHit tHit;
            // An interface hit blocks the room, except on an object named "Background", which lets
            // the click through.
            if (tv::Physics::Raycast(tUiCamera->ScreenPointToRay(tScreen), tHit,
                                     MouseScript::RAY_LENGTH, tv::Physics::kAllLayers) &&
                tHit.collider->gameObject()->layer() == tv::LayerMask::NameToLayer("Interface") &&
                tHit.collider->gameObject()->name() != "Background") {
                return nullptr;
            }
        }
    }
    const tv::Camera* const tCamera = RoomCamera();
    if (!tCamera) return nullptr;
    const tv::Ray tRay = tCamera->ScreenPointToRay(tScreen);
    // The pointer ignores a room point that only the backdrop behind the rooms catches.
    tv::RaycastHit tHit;
    if (!tv::Physics::Raycast(tRay, tHit, MouseScript::RAY_LENGTH,
                              ~tv::LayerMask::GetMask("MouseToWorld"))) {
        return nullptr;
    }
    // A mask of zero counts as not set and would hit nothing, so the default takes its place.
    const uint32_t tMask = Scripts::mouseScript && Scripts::mouseScript->layermask.value != 0
                               ? Scripts::mouseScript->layermask.value
                               : MouseScript::DefaultLayerMask();
    // This second cast sees only the layers in the mask, so things on other layers do not block
    // the object behind them; it replaces the hit of the first cast.
    if (!tv::Physics::Raycast(tRay, tHit, MouseScript::RAY_LENGTH, tMask)) return nullptr;
    // The collider may belong to a child, so the search climbs to the owner of the properties; a
    // hit with no such owner gives null.
    const ObjectProperties* const tProperties =
        tHit.collider->gameObject()->GetComponentInParent<ObjectProperties>();
    return tProperties ? tProperties->gameObject() : nullptr;
}

// Inactive objects are passed over, and if several active ones share the name, the first one found
// is returned.
tv::GameObject* ClickTargets::RoomObject(const std::string& aName) {
    for (ObjectProperties* const tProperties :
         tv::GameObject::FindObjectsOfType<ObjectProperties>()) {
        tv::GameObject* const tObject = tProperties->gameObject();
        if (tObject->name() == aName && tObject->activeInHierarchy()) return tObject;
    }
    return nullptr;
}

// Needs a collider on the named object itself, not on a child; whether it can be reached by a
// click is left to ButtonPoint.
tv::GameObject* ClickTargets::Button(const std::string& aName) {
    tv::GameObject* const tObject = tv::GameObject::Find(aName);
    return tObject && tObject->GetComponent<tv::Collider>() ? tObject : nullptr;
}
}  // namespace tabbyvale
