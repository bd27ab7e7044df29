#pragma once

#include "platform/core/GameObject.h"

#include <memory>
#include <stdexcept>
#include <vector>

namespace tv {
class Mesh;
}

namespace tabbyvale {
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
    static std::vector<tv::GameObject*> UnparentChildren(tv::GameObject* object,
                                                         bool onlyMeshes = false);
    // A copy with the original's name (no suffix), under aParent when given; null for null.
    static tv::GameObject* Clone(const tv::GameObject* anObject,
                                 const tv::GameObject* aParent = nullptr);

    // Calls fn on every T of the object and its active descendants, from a list taken first.
    template <class T, class Fn>
    static void ForEachInChildren(tv::GameObject* object, Fn&& fn) {
        RequireObject(object);
        for (T* component : object->GetComponentsInChildren<T>(false)) {
            fn(*component);
        }
    }

    // Every trail renderer forgets its points.
    static void ResetTrailInChildren(tv::GameObject* object);
    static void SetAudioSourcesInChildren(tv::GameObject* object, bool aState);
    // When both carry a rigid body, the object takes the target's linear and angular velocity.
    static void MatchVelocity(tv::GameObject* object, const tv::GameObject* aTargetObject);
    // True when the object has a mesh renderer and is marked static (its scene file says so),
    // which is what puts a renderer into the room's static batch.
    static bool IsStatic(const tv::GameObject* object);

    // --- particle systems of the object and its active descendants ---
    static void SetEmissionInChildren(tv::GameObject* object, bool aState);
    // Start sizes spread over [aSize * 0.5, aSize].
    static void SetSizeInChildren(tv::GameObject* object, float aSize);
    // One number drawn from 0 to 10000 (inclusive) from the engine's generator, for all of them.
    static void SetSeedInChildren(tv::GameObject* object);
    static void SetRadiusInChildren(tv::GameObject* object, float aRadius);
    static void SetLoopInChildren(tv::GameObject* object, bool aState);
    static void EmitInChildren(tv::GameObject* object, int anAmount);
    // Each system on its own (not again through its parent); optionally only stopped ones.
    static void PlayInChildren(tv::GameObject* object, bool onlyWhenStopped = false);
    // Each system on its own; optionally only playing ones.
    static void StopInChildren(tv::GameObject* object, bool onlyWhenPlaying = false);
    // The emission shape becomes the mesh (particles start on its surface).
    static void SetMeshInChildren(tv::GameObject* object, std::shared_ptr<const tv::Mesh> aMesh);
    // External forces (wind zones) on or off, at full strength.
    static void SetExternalForcesInChildren(tv::GameObject* object, bool aState);

private:
    static void RequireObject(const tv::GameObject* object) {
        if (object == nullptr) {
            throw std::invalid_argument("SceneObjectExtensions: the scene object is null");
        }
    }
};
}  // namespace tabbyvale
