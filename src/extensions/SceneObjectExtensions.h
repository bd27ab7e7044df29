#pragma once

#include "platform/core/GameObject.h"

#include <stdexcept>
#include <vector>

// Helpers on scene objects and their hierarchies. The ...InChildren operations act on the object
// itself and its active descendants (inactive ones are skipped); objects without the component
// are skipped silently. A null object raises std::invalid_argument, except for Clone.
class SceneObjectExtensions {
public:
    // Direct children only; grandchildren keep their own state.
    static void SetChildrenActiveRecursively(tv::GameObject* object, bool theActive);
    // The object and, depth first, every descendant.
    static void SetLayerRecursively(tv::GameObject* object, int theLayer);
    // Detaches the object and every object below it (inactive ones too) from their parents,
    // keeping their world poses, and lists them: the object first, then depth first. With
    // onlyMeshes, only those carrying a mesh filter. The hierarchy is read before anything moves.
    static std::vector<tv::GameObject*> UnparentChildren(tv::GameObject* object, bool onlyMeshes = false);
    // A copy with the original's name (no suffix), under aParent when given; null for null.
    static tv::GameObject* Clone(const tv::GameObject* anObject, const tv::GameObject* aParent = nullptr);

    // Calls fn on every T of the object and its active descendants, from a list taken first.
    template <class T, class Fn>
    static void ForEachInChildren(tv::GameObject* object, Fn&& fn)
    {
        RequireObject(object);
        for (T* component : object->GetComponentsInChildren<T>(false)) {
            fn(*component);
        }
    }

    // TODO: these need engine components that do not exist yet; each is one ForEachInChildren
    // call once its class is there.
    //   ResetTrailInChildren(object)                 every trail renderer: Clear()
    //   SetAudioSourcesInChildren(object, aState)    every audio source: enabled = aState
    //   MatchVelocity(object, aTargetObject)         both with a rigid body: copy the target's
    //                                                linear and angular velocity, else nothing
    //   IsStatic(object) -> bool                     mesh renderer in a static batch; false
    //                                                without a mesh renderer
    //   Particle systems (the object and its active descendants):
    //   SetEmissionInChildren(object, aState)        emission enabled = aState
    //   SetSizeInChildren(object, aSize)             start size = range [aSize * 0.5, aSize]
    //   SetMeshInChildren(object, aMesh)             emission shape uses the mesh
    //   SetSeedInChildren(object)                    ONE tv::Random::Range(0, 10001) for all
    //   SetRadiusInChildren(object, aRadius)         emission shape radius
    //   SetExternalForcesInChildren(object, aState)  external forces on/off, multiplier 1
    //   SetLoopInChildren(object, aState)            looping
    //   EmitInChildren(object, anAmount)             emit anAmount particles at once
    //   PlayInChildren(object, onlyWhenStopped = false)
    //   StopInChildren(object, onlyWhenPlaying = false)

private:
    static void RequireObject(const tv::GameObject* object)
    {
        if (object == nullptr) {
            throw std::invalid_argument("SceneObjectExtensions: the scene object is null");
        }
    }
};
