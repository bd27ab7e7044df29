#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/Math.h"

namespace tv {
class Behaviour;
class GameObject;
}  // namespace tv

namespace tabbyvale {
// What the cat reads and changes in the game around it: the game component's start flag, the
// camera, the interface's treat sequence, the dressing room, the pointer, and the interactive
// object or door it is dealing with. The cat only talks to those components through this, so
// that it runs (and is tested) before and without them; the game installs one implementation
// that forwards to the registry's components (Scripts) and to the objects' own components.
class CatSurroundings {
public:
    // The values of Interactiveobject.State that the cat asks about.
    static constexpr int OBJECT_ROTATION = 4;
    static constexpr int OBJECT_RETURN = 6;

    virtual ~CatSurroundings() = default;

    // Null until the game installs one.
    static CatSurroundings* Get() { return pInstalled.get(); }
    // The installed surroundings; `aWho` names the caller in the error when there are none.
    static CatSurroundings& Require(const char* aWho) {
        if (!pInstalled) {
            throw std::logic_error(std::string(aWho) +
                                   ": the game has not installed the cat's surroundings");
        }
        return *pInstalled;
    }
    static void Install(std::shared_ptr<CatSurroundings> aSurroundings) {
        pInstalled = std::move(aSurroundings);
    }

    // GameScript.GameStarted; false without a game component.
    virtual bool GameStarted() const = 0;
    // The scene object of the registry's cameraScript.
    virtual tv::GameObject* MainCamera() const = 0;
    // CameraScript.SmoothRotateTo.
    virtual void SmoothRotateCameraTo(const tv::Vector3& aPoint) = 0;
    // InterfaceScript.cookieWaitTimer and kittyTreatActive.
    virtual void SetCookieWaitTimer(float aSeconds) = 0;
    virtual void SetKittyTreatActive(bool anActive) = 0;
    // DressingRoomScript.RotateToNormal and catRotationDone.
    virtual void RotateCatToNormal() = 0;
    virtual void SetCatRotationDone(bool aDone) = 0;
    // MouseScript.CalculateMouseMovement: 0 to 2 per call.
    virtual float CalculateMouseMovement() = 0;

    // The Interactiveobject component of a clicked object, or null.
    virtual tv::Behaviour* InteractiveobjectOf(tv::GameObject* anObject) = 0;
    // Sets currentActiveState and distanceBetweenToyAndCat.
    virtual void ActivateObject(tv::Behaviour* anObject, float aDistanceToCat) = 0;
    // currentState, as the int value of Interactiveobject.State.
    virtual int ObjectState(tv::Behaviour* anObject) = 0;
    virtual int ObjectStep(tv::Behaviour* anObject) = 0;
    virtual void SetObjectStep(tv::Behaviour* anObject, int aStep) = 0;
    virtual void SetObjectReturnPosition(tv::Behaviour* anObject, const tv::Vector3& aPoint) = 0;
    // ResetObject(), then currentActiveState false, currentStep, particles and waitTimer 0 and
    // SFXisPlaying false.
    virtual void AbortObject(tv::Behaviour* anObject) = 0;

    // Sets isActive of the object's Door component; false when it has none.
    virtual bool ActivateDoor(tv::GameObject* aDoor) = 0;
    virtual int DoorStep(tv::GameObject* aDoor) = 0;
    virtual void SetDoorStep(tv::GameObject* aDoor, int aStep) = 0;

private:
    static inline std::shared_ptr<CatSurroundings> pInstalled;
};
}  // namespace tabbyvale
