/*
 * Applies one change across a scene object's hierarchy. Layers and unparenting use
 * CollectDepthFirst, which lists transforms whether active or not, while the component setters
 * pass a small lambda to ForEachInChildren, which visits active objects only. Either way the list
 * is complete before the first change, so a change that alters the hierarchy does not disturb the
 * loop. Nothing is remembered between calls: objects added later do not inherit a setting.
 */
#include "extensions/SceneObjectExtensions.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TrailRenderer.h"

namespace tabbyvale {
namespace {

// Adds a parent before its children: for A with children B and C, and D under B, out receives A,
// B, D, C. It appends without clearing, so callers start with an empty list.
void CollectDepthFirst(tv::Transform* t, std::vector<tv::Transform*>& out) {
    out.push_back(t);
    for (tv::Transform* child : t->children()) {
        CollectDepthFirst(child, out);
    }
}

}  // namespace

// The object's own active state is left as it is; only the children are switched.
void SceneObjectExtensions::SetChildrenActiveRecursively(tv::GameObject* object, bool theActive) {
    RequireObject(object);
    // OnEnable/OnDisable run inside SetActive and may change the children.
    const std::vector<tv::Transform*> children = object->transform()->children();
    for (tv::Transform* child : children) {
        child->gameObject()->SetActive(theActive);
    }
}

void SceneObjectExtensions::SetLayerRecursively(tv::GameObject* object, int theLayer) {
    RequireObject(object);
    std::vector<tv::Transform*> hierarchy;
    CollectDepthFirst(object->transform(), hierarchy);
    for (tv::Transform* t : hierarchy) {
        t->gameObject()->SetLayer(theLayer);
    }
}

std::vector<tv::GameObject*> SceneObjectExtensions::UnparentChildren(tv::GameObject* object,
                                                                     bool onlyMeshes) {
    RequireObject(object);
    // Detaching changes the child lists being walked, so walk a copy.
    std::vector<tv::Transform*> hierarchy;
    CollectDepthFirst(object->transform(), hierarchy);
    std::vector<tv::GameObject*> detached;
    for (tv::Transform* t : hierarchy) {
        // A skipped object is not detached itself, so it stays under its parent and goes along
        // with it. With mesh A, plain B below it and mesh C below B, the result is A and C as
        // roots, with B still under A.
        if (onlyMeshes && t->gameObject()->GetComponent<tv::MeshFilter>() == nullptr) {
            continue;
        }
        detached.push_back(t->gameObject());
        // Each listed object becomes a root of its own, so the links between listed parents and
        // children are lost too. The returned list is what lets a caller find the pieces again.
        t->SetParent(nullptr);
    }
    return detached;
}

tv::GameObject* SceneObjectExtensions::Clone(const tv::GameObject* anObject,
                                             const tv::GameObject* aParent) {
    if (anObject == nullptr) {
        return nullptr;
    }
    tv::GameObject* copy =
        tv::Object::Instantiate(anObject, aParent != nullptr ? aParent->transform() : nullptr);
    // A null from Instantiate is handed on to the caller, so the result needs a check even when
    // the original was not null.
    if (copy != nullptr) {
        copy->SetName(anObject->name());
    }
    return copy;
}

void SceneObjectExtensions::ResetTrailInChildren(tv::GameObject* object) {
    ForEachInChildren<tv::TrailRenderer>(object, [](tv::TrailRenderer& trail) { trail.Clear(); });
}

void SceneObjectExtensions::SetAudioSourcesInChildren(tv::GameObject* object, bool aState) {
    // Switches the audio components, not their objects, so a source on an inactive object keeps
    // its old setting.
    ForEachInChildren<tv::AudioSource>(
        object, [aState](tv::AudioSource& source) { source.SetEnabled(aState); });
}

void SceneObjectExtensions::MatchVelocity(tv::GameObject* object,
                                          const tv::GameObject* aTargetObject) {
    RequireObject(object);
    RequireObject(aTargetObject);
    tv::Rigidbody* body = object->GetComponent<tv::Rigidbody>();
    const tv::Rigidbody* target = aTargetObject->GetComponent<tv::Rigidbody>();
    // A missing body on either side is not an error, unlike a null object, and leaves both
    // velocities untouched.
    if (body == nullptr || target == nullptr) {
        return;
    }
    // The velocities are taken once; later changes of the target are not followed.
    body->velocity = target->velocity;
    body->angularVelocity = target->angularVelocity;
}

bool SceneObjectExtensions::IsStatic(const tv::GameObject* object) {
    RequireObject(object);
    return object->isStatic() && object->GetComponent<tv::MeshRenderer>() != nullptr;
}

void SceneObjectExtensions::SetEmissionInChildren(tv::GameObject* object, bool aState) {
    ForEachInChildren<tv::ParticleSystem>(
        object, [aState](tv::ParticleSystem& ps) { ps.emissionEnabled = aState; });
}

void SceneObjectExtensions::SetSizeInChildren(tv::GameObject* object, float aSize) {
    ForEachInChildren<tv::ParticleSystem>(object, [aSize](tv::ParticleSystem& ps) {
        // aSize is the upper bound, so 2 gives sizes from 1 to 2. It must not be negative if the
        // bounds are to stay in order: -2 would give a minimum of -1 and a maximum of -2.
        ps.startSizeMin = aSize * 0.5f;
        ps.startSizeMax = aSize;
    });
}

void SceneObjectExtensions::SetSeedInChildren(tv::GameObject* object) {
    // Checked here as well as in ForEachInChildren, so that a null object throws before a number
    // is drawn and the generator's sequence stays undisturbed.
    RequireObject(object);
    // The upper bound is exclusive, hence 10001. Drawing outside the lambda gives all systems the
    // same seed, and uses up one number even when there is no system to receive it.
    const auto seed = static_cast<uint32_t>(tv::Random::Range(0, 10001));
    ForEachInChildren<tv::ParticleSystem>(object,
                                          [seed](tv::ParticleSystem& ps) { ps.randomSeed = seed; });
}

void SceneObjectExtensions::SetRadiusInChildren(tv::GameObject* object, float aRadius) {
    ForEachInChildren<tv::ParticleSystem>(
        object, [aRadius](tv::ParticleSystem& ps) { ps.shapeRadius = aRadius; });
}

void SceneObjectExtensions::SetMeshInChildren(tv::GameObject* object,
                                              std::shared_ptr<const tv::Mesh> aMesh) {
    // Capturing aMesh by reference works because ForEachInChildren makes its last call to the
    // lambda before this method returns.
    ForEachInChildren<tv::ParticleSystem>(object, [&aMesh](tv::ParticleSystem& ps) {
        ps.shape = tv::ParticleShape::Mesh;
        ps.shapeMesh = aMesh;
    });
}

void SceneObjectExtensions::SetExternalForcesInChildren(tv::GameObject* object, bool aState) {
    ForEachInChildren<tv::ParticleSystem>(object, [aState](tv::ParticleSystem& ps) {
        ps.externalForcesEnabled = aState;
        // Written when switching off as well, so a multiplier set elsewhere does not survive
        // either call.
        ps.externalForcesMultiplier = 1.0f;
    });
}

void SceneObjectExtensions::SetLoopInChildren(tv::GameObject* object, bool aState) {
    ForEachInChildren<tv::ParticleSystem>(object,
                                          [aState](tv::ParticleSystem& ps) { ps.loop = aState; });
}

void SceneObjectExtensions::EmitInChildren(tv::GameObject* object, int anAmount) {
    // The amount goes to each system in full, not divided among them: 10 with three systems asks
    // for 30 particles.
    ForEachInChildren<tv::ParticleSystem>(
        object, [anAmount](tv::ParticleSystem& ps) { ps.Emit(anAmount); });
}

void SceneObjectExtensions::PlayInChildren(tv::GameObject* object, bool onlyWhenStopped) {
    ForEachInChildren<tv::ParticleSystem>(object, [onlyWhenStopped](tv::ParticleSystem& ps) {
        // The test is made for each system just before its turn. Passing false keeps Play from
        // cascading; otherwise a parent could start its children before their own isStopped test,
        // and they would be judged by the wrong state.
        if (!onlyWhenStopped || ps.isStopped()) {
            ps.Play(false);
        }
    });
}

void SceneObjectExtensions::StopInChildren(tv::GameObject* object, bool onlyWhenPlaying) {
    ForEachInChildren<tv::ParticleSystem>(object, [onlyWhenPlaying](tv::ParticleSystem& ps) {
        if (!onlyWhenPlaying || ps.isPlaying()) {
            // As with Play, false limits the call to this system, so onlyWhenPlaying is decided
            // separately for each one.
            ps.Stop(false);
        }
    });
}
}  // namespace tabbyvale
