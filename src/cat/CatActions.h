#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace tv {
class GameObject;
class ParticleSystem;
}  // namespace tv

namespace tabbyvale {
class CatScript;

// The cat's body: walking and running to a point with footsteps and a following camera,
// turning smoothly towards a point, the seated idle clips, wandering off when the player is
// idle, and the close-up petting in which the player strokes the cat by dragging the pointer.
// Walking and turning also report arrival and finished turns to whoever drives the cat.
class CatActions : public tv::Behaviour {
    TV_CLASS(CatActions, tv::Behaviour)

public:
    void Start() override;

    // One frame of walking towards the point; arrival is reported on every call at the point.
    void MoveTowards(const tv::Vector3& aTargetPosition);
    // One frame of a turn that faces the point (at most 0.5 s, then it snaps).
    void RotateTowards(const tv::Vector3& aTargetPosition);
    // One frame of the seated idle clips, five seconds each.
    void IdleAnimationSequence(float crossfadeTimer);
    // Sends the cat wandering after 11 s without a click.
    void RandomInactiveAction();
    // One frame of the petting phase that petTimer names.
    void PettingCat();
    // Puts the pointer trail under the pointer and plays it.
    void PettingFeedBackMousePosition();

    static constexpr float ARRIVAL_DISTANCE = 0.02f;
    static constexpr float IDLE_CLIP_SECONDS = 5.0f;
    static constexpr float INACTIVE_SECONDS = 11.0f;
    static constexpr float SADNESS_SECONDS = 3.0f;
    static constexpr float PURR_INTERVAL = 4.3f;
    static constexpr float STROKE_SOUND_GAP = 0.25f;
    static constexpr float FOOTSTEP_INTERVAL = 0.2f;
    static constexpr int IDLE_CLIP_COUNT = 5;

    tv::Ref<CatScript> catScript;
    float sadnessTimer = 0.0f;
    float petTimer = 0.0f;
    float happyness = 0.0f;
    tv::Ref<tv::ParticleSystem> pettingFeedback;
    tv::Ref<tv::ParticleSystem> pettingFeedbackMouse;
    int currentFootStepSound = 0;
    float currentFootStepSoundTimer = 0.4f;
    float mousePetCatTimer = 0.0f;
    float purrTimer = 0.0f;
    float rotationTimer = 0.0f;
    float currentIdleTimer = 0.0f;
    int currentIdleAnimation = 1;
    float playerInactiveTimer = 0.0f;
    tv::Ref<tv::GameObject> mainCamera;
    // Reset with the others when a petting starts; nothing else reads them.
    float lickWaitTimer = 0.0f;
    float lickParticles = 0.0f;

private:
    CatScript& pCat() const;
    void pNextIdleAnimation();
    void pReportArrival();
    void pReportTurnDone();
    void pPurr();
    void pHideTrails();
    void pStopTrail();
    void pStroke();
    void pStrokeSounds();
    // Plays the sound unless one played less than STROKE_SOUND_GAP ago.
    void pGatedSound(const char* aSound);
    void pPutEyesOnCamera();
    void pCrossFade(const std::string& aClip, float aFade);
    tv::Vector3 pCameraPosition() const;
    // A pointer over the petted cat, in the camera's viewport (z 0 for a screen point).
    tv::Vector3 pPointerViewportPoint() const;
};
}  // namespace tabbyvale
