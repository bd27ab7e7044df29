#pragma once

#include "framework/Signal.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"

namespace tabbyvale {
// The main camera. Each room switch places it on the room's spawn pose with all three targets
// on that pose, so it stands still; in the living room it eases towards its targets and the
// walking cat turns its gaze.
class CameraScript : public tv::Behaviour {
    TV_CLASS(CameraScript, tv::Behaviour)

public:
    static constexpr float MIN_FIELD_OF_VIEW = 50.0f;
    static constexpr float MAX_FIELD_OF_VIEW = 100.0f;
    // Rotation eases this many times faster than position and zoom.
    static constexpr float ROTATION_RATE = 20.0f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void SmoothMoveTo(const tv::Vector3& aPosition);
    // Turns the target rotation to look from the camera towards the point.
    void SmoothRotateTo(const tv::Vector3& aPoint);
    void SmoothZoom(float aZoom);
    // Takes the transform's pose as where it is and where it goes (no glide).
    void RestAtPose();
    tv::Vector3 GetEulerRotation() const { return pEulerRotation; }

    // Whether the camera eases this frame: play running and the player in the living room.
    static bool Easing();

    tv::Vector3 pEulerRotation{0.0f};
    tv::Vector3 pNewEulerRotation{0.0f};
    tv::Vector3 pNewPosition{0.0f};
    float damping = 0.1f;

    float zoom() const { return pZoom; }

private:
    float pZoom = 0.0f;
    Signal<tv::GameObject*>::Connection pPlaced;
    Signal<tv::Vector3>::Connection pTurnTo;
};
}  // namespace tabbyvale
