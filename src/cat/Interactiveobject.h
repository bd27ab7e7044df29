#pragma once

#include <map>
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

// Every object the cat can use. The derived class describes a fixed table of steps (a walk to a
// point, a turn towards a point, a clip, or a clip during a walk or turn); this class plays the
// table on the cat one step after another, waits for each clip, rewards the cat, celebrates,
// and hands the cat back. Behaviour the table cannot say goes into SpecificObjectChanges, which
// runs first in every frame of an active sequence.
class Interactiveobject : public tv::Behaviour {
    TV_CLASS(Interactiveobject, tv::Behaviour)

public:
    enum State : int {
        NONE = 0,
        IDLE = 1,
        MOVE = 2,
        ANIMATION = 3,
        ROTATION = 4,
        FINISH = 5,
        RETURN = 6,
    };

    void Update() override;

    // Starts the sound that belongs to a cat clip.
    void PlaySound(const std::string& aCurrentAnimation);
    // Ends the sequence and hands the cat back.
    void ResetToyAndCat();
    // Puts the object back where it started after an aborted sequence.
    virtual void ResetObject() {}
    // Runs at the start of every frame of an active sequence, before the step is evaluated.
    virtual void SpecificObjectChanges() {}

    // What the cat does to an object it is told to use or to drop (CatScript's click and abort).
    void Activate(float aDistanceToCat);
    void AbortSequence();
    // The Interactiveobject on the object or on one of its parents (a click may land on a part
    // of it), or null.
    static Interactiveobject* Of(const tv::GameObject* anObject);

    // Fades outside 0 to 1 fall back to this and count as a correction of the clip's wait.
    static constexpr float DEFAULT_FADE = 0.1f;
    static constexpr float FINISH_SECONDS = 3.0f;

    State currentState = IDLE;
    bool currentActiveState = false;
    std::string actionNameForVariables;
    tv::Ref<tv::ParticleSystem> particleSystem;
    std::map<int, tv::Vector3> positions;
    std::map<int, tv::Vector3> rotations;
    std::map<int, std::string> animations;
    std::map<int, float> crossFadeTimer;
    float stretchTimer = 0.0f;
    float particles = 0.0f;
    int currentStep = 0;
    int amountOfSteps = 0;
    float waitTimer = 0.0f;
    tv::Vector3 returnPosition{0.0f};
    float distanceBetweenToyAndCat = 0.0f;
    bool SFXisPlaying = false;

protected:
    // A table of anAmount steps that walk, turn and play nothing, for the derived class to fill.
    void CreateSteps(int anAmount);
    void SetStep(int aStep, const tv::Vector3& aPosition, const tv::Vector3& aRotation,
                 const std::string& aClip, float aValue);
    // The world position of a child point of this object (zero, logged, when it is missing).
    tv::Vector3 ChildPosition(const std::string& aChild) const;
    // The world position of a scene object by name or path (zero, logged, when it is missing).
    static tv::Vector3 ScenePosition(const std::string& aPath);
    // Where the game camera stands now.
    static tv::Vector3 CameraPosition();
    // The cat runs to an object clicked from farther than 2, else walks.
    void RunOrWalk() const;
    // Shows or hides the renderer of the cat's child "CatMesh".
    static void ShowCatMesh(bool aShown);
    // The cat in use; a sequence cannot run without it.
    static CatScript& Cat();
    // The clip's current playing time on the cat; 0 when the cat does not have it.
    static float ClipTime(const std::string& aClip);

private:
    void pStartClip(int aStep);
    void pFinish();
    static float pFade(float aValue);
};
}  // namespace tabbyvale
