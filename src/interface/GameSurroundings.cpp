/*
 * Passes the cat's requests on to the rest of the game, so that cat code depends only on the
 * abstract surroundings. It keeps no state: each call looks up its target afresh. If the target is
 * missing, the object and door calls do nothing or return 0, false or null.
 */
#include "interface/GameSurroundings.h"

#include "cat/Door.h"
#include "cat/Interactiveobject.h"
#include "cat/MouseScript.h"
#include "framework/GameScript.h"
#include "framework/Scripts.h"
#include "interface/InterfaceLinks.h"
#include "interface/InterfaceScript.h"

namespace tabbyvale {
namespace {

// The cast gives null both for a null pointer and for a behaviour of another class, so callers
// need a single check.
Interactiveobject* AsObject(tv::Behaviour* anObject) {
    return dynamic_cast<Interactiveobject*>(anObject);
}

}  // namespace

bool GameSurroundings::GameStarted() const {
    return GameScript::Started();
}

tv::GameObject* GameSurroundings::MainCamera() const {
    return InterfaceLinks::CameraObject();
}

void GameSurroundings::SmoothRotateCameraTo(const tv::Vector3& aPoint) {
    InterfaceLinks::SmoothRotateCameraTo(aPoint);
}

void GameSurroundings::SetCookieWaitTimer(float aSeconds) {
    // Without an interface the value is dropped, not kept for later.
    if (InterfaceScript* const tInterface = Scripts::interfaceScript.get())
        tInterface->cookieWaitTimer = aSeconds;
}

void GameSurroundings::SetKittyTreatActive(bool anActive) {
    if (InterfaceScript* const tInterface = Scripts::interfaceScript.get())
        tInterface->kittyTreatActive = anActive;
}

// The method goes by name, so the string has to match RotateToNormal in the dressing room.
void GameSurroundings::RotateCatToNormal() {
    InterfaceLinks::CallDressingRoom("RotateToNormal");
}

void GameSurroundings::SetCatRotationDone(bool aDone) {
    InterfaceLinks::SetCatRotationDone(aDone);
}

float GameSurroundings::CalculateMouseMovement() {
    // No pointer script reads as no movement.
    return Scripts::mouseScript ? Scripts::mouseScript->CalculateMouseMovement() : 0.0f;
}

// The cat holds the result as a plain Behaviour and hands it back to the object calls below, which
// cast it again.
tv::Behaviour* GameSurroundings::InteractiveobjectOf(tv::GameObject* anObject) {
    return Interactiveobject::Of(anObject);
}

void GameSurroundings::ActivateObject(tv::Behaviour* anObject, float aDistanceToCat) {
    if (Interactiveobject* const tObject = AsObject(anObject)) tObject->Activate(aDistanceToCat);
}

int GameSurroundings::ObjectState(tv::Behaviour* anObject) {
    const Interactiveobject* const tObject = AsObject(anObject);
    // A missing object gives 0 as well, so the caller cannot tell it from a state whose value is
    // 0.
    return tObject ? static_cast<int>(tObject->currentState) : 0;
}

int GameSurroundings::ObjectStep(tv::Behaviour* anObject) {
    const Interactiveobject* const tObject = AsObject(anObject);
    return tObject ? tObject->currentStep : 0;
}

void GameSurroundings::SetObjectStep(tv::Behaviour* anObject, int aStep) {
    if (Interactiveobject* const tObject = AsObject(anObject)) tObject->currentStep = aStep;
}

void GameSurroundings::SetObjectReturnPosition(tv::Behaviour* anObject, const tv::Vector3& aPoint) {
    if (Interactiveobject* const tObject = AsObject(anObject)) tObject->returnPosition = aPoint;
}

void GameSurroundings::AbortObject(tv::Behaviour* anObject) {
    if (Interactiveobject* const tObject = AsObject(anObject)) tObject->AbortSequence();
}

// Doors are found on the hit object or its parents, so a click on part of a door still counts.
bool GameSurroundings::ActivateDoor(tv::GameObject* aDoor) {
    Door* const tDoor = Door::Of(aDoor);
    if (tDoor) tDoor->Use();
    // True means a door was found and Use was called; it does not say what Use did.
    return tDoor != nullptr;
}

int GameSurroundings::DoorStep(tv::GameObject* aDoor) {
    const Door* const tDoor = Door::Of(aDoor);
    return tDoor ? tDoor->currentStep : 0;
}

// Looks the door up the same way as DoorStep, so both reach the same door for the same object.
void GameSurroundings::SetDoorStep(tv::GameObject* aDoor, int aStep) {
    if (Door* const tDoor = Door::Of(aDoor)) tDoor->currentStep = aStep;
}
}  // namespace tabbyvale
