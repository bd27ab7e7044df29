#pragma once

#include <array>
#include <string>
#include <vector>

#include "framework/Rooms.h"
#include "platform/core/Behaviour.h"
#include "platform/core/ClassMacros.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace tv {
class Animation;
class Collider;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace tv

namespace tabbyvale {
class CatActions;
class CatVars;
class GlobalAudio;
class Interactiveobject;

// The cat's root component: its behaviour state, what a click makes it do, the per-frame
// behaviour of each state, the eyes following a point, and the small services other parts call
// on the cat. Movement, turning, idling and petting live in CatActions; the needs in CatVars.
class CatScript : public tv::Behaviour {
    TV_CLASS(CatScript, tv::Behaviour)

public:
    enum State : int {
        NONE = 0,
        IDLE = 1,
        WALK = 2,
        USE_INTERACTIVEOBJECT = 3,
        COOKIE = 4,
        DOOR = 5,
        PET_CAT = 6,
    };

    // Registers the cat, takes the name other parts find it by and fetches its companions.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(tv::Collider* anOther) override;

    // A click from the pointer: aMessage is the clicked object's type name ("Cat",
    // "Interactiveobject", "Floor", "Door"), or "" for nothing the cat knows.
    void ProcessMouseData(const std::string& aMessage, tv::GameObject* aCurrentHit,
                          const tv::Vector3& aMouseClickPosition);
    // Aborts whatever the cat does.
    void ResetCatToIdle();
    // Ends a petting: both petting particle systems stop emitting, the petting and purr timers
    // go to 0, the purr stops and clicks are accepted again.
    void EndPetting();
    void DoneToyParticle();
    void EquipHatOrCollar();
    void RotateEyes(const tv::Vector3& aLookatPosition);

    void MoveTowards(const tv::Vector3& aTargetPosition);
    void RotateTowards(const tv::Vector3& aTargetPosition);
    void IdleAnimationSequence(float crossfadeTimer);
    void RandomInactiveAction();
    void PettingCat();

    void SetCatVars();
    void VarsAfterAction(const std::string& tAction);
    void ResetCatVars(const std::string& tAction);

    // Step of every frame of a started game: one needs action per second of game time
    // ("SleepPerSec" while asleep, else "PerSec"). The overshoot is dropped, and a paused game
    // (frame time 0) never ticks.
    void RunNeedsTick();

    // The cat's animation player; the error names the cat when the template has none.
    tv::Animation& Anim() const;
    // The audio manager every sound of the cat goes through.
    static GlobalAudio& Audio();
    // A copy of a template of the content bundle "Shared" ("Effects/Bling_PS"), or null (logged).
    static tv::GameObject* LoadSharedObject(const std::string& aPath);
    // The position of "RoomsDummies_Prefab/" + aRoom + "/CatSpawn".
    static tv::Vector3 CatSpawnOf(Room aRoom);
    // The registered camera's object, else the object named "Main Camera", or null.
    static tv::GameObject* FindMainCamera();

    static constexpr const char* OBJECT_NAME = "Cat_Prefab";
    static constexpr int SKIN_COUNT = 6;
    static constexpr const char* BONE_PATH_SKULL =
        "CatRoot/CatPelvis/CatSpine1/CatSpine2/CatSpine3/CatRibcage/CatNeck1/CatNeck2/CatScull";
    // Where the cat sits to be petted.
    static inline const tv::Vector3 PETTING_SPOT{0.0f, 0.0f, -0.7f};

    State currentState = IDLE;
    tv::Ref<tv::GameObject> mainCamera;
    tv::Ref<CatVars> catVars;
    tv::Ref<CatActions> catActions;
    // The object in use, or null.
    tv::Ref<Interactiveobject> currentInteractiveobject;
    tv::Ref<tv::GameObject> currentDoorObject;
    std::array<std::string, 6> clothAnimations;
    int currentClothAnimation = 0;
    int skin = 0;
    std::string multiplier;
    // One material per skin, assigned on the cat's template.
    std::vector<tv::Ref<tv::Material>> CatMaterial = std::vector<tv::Ref<tv::Material>>(SKIN_COUNT);
    tv::Ref<tv::ParticleSystem> tFinishParticles;
    tv::Ref<tv::Transform> headTransform;
    tv::Ref<tv::Transform> eyeL;
    tv::Ref<tv::Transform> eyeR;
    tv::Ref<tv::GameObject> eyeLLookAt;
    tv::Ref<tv::GameObject> eyeRLookAt;
    tv::Ref<tv::GameObject> eyeLookAtCenter;
    bool lookAtCurrentFocus = false;
    tv::Vector3 moveTowardsPoint{0.0f};
    float movementSpeed = 0.75f;
    float runSpeed = 2.2f;
    float walkSpeed = 0.75f;
    bool isSleeping = false;
    float perSecTimer = 1.0f;
    bool NoActionAllowed = false;

private:
    CatActions& pActions() const;
    void pShowMesh();
    void pIdleBehaviour();
    void pDressingRoomIdleBehaviour();
    bool pClipHasLessLeftThan(const char* aClip, float aSeconds) const;
    tv::Vector3 pCameraPosition() const;
};
}  // namespace tabbyvale
