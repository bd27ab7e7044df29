#pragma once

#include "cat/CatSurroundings.h"

namespace tabbyvale {
// The cat's surroundings in the running game: each call goes to the component that owns the
// value (the game component, the camera, the interface, the dressing room, the pointer, the
// object or door in use). The interface installs it when the game scene starts.
class GameSurroundings : public CatSurroundings {
public:
    bool GameStarted() const override;
    tv::GameObject* MainCamera() const override;
    void SmoothRotateCameraTo(const tv::Vector3& aPoint) override;
    void SetCookieWaitTimer(float aSeconds) override;
    void SetKittyTreatActive(bool anActive) override;
    void RotateCatToNormal() override;
    void SetCatRotationDone(bool aDone) override;
    float CalculateMouseMovement() override;

    tv::Behaviour* InteractiveobjectOf(tv::GameObject* anObject) override;
    void ActivateObject(tv::Behaviour* anObject, float aDistanceToCat) override;
    int ObjectState(tv::Behaviour* anObject) override;
    int ObjectStep(tv::Behaviour* anObject) override;
    void SetObjectStep(tv::Behaviour* anObject, int aStep) override;
    void SetObjectReturnPosition(tv::Behaviour* anObject, const tv::Vector3& aPoint) override;
    void AbortObject(tv::Behaviour* anObject) override;

    bool ActivateDoor(tv::GameObject* aDoor) override;
    int DoorStep(tv::GameObject* aDoor) override;
    void SetDoorStep(tv::GameObject* aDoor, int aStep) override;
};
}  // namespace tabbyvale
