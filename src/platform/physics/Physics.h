#pragma once

#include <limits>
#include <vector>

#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace tv {

class Collider;

// Ray queries over every live collider, and the trigger bookkeeping the physics system runs
// once per frame. There are no dynamics: bodies move only when their transforms are moved.
class Physics {
public:
    // Every layer except "Ignore Raycast" (layer 2).
    static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr uint32_t kAllLayers = LayerMask::kEverything;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Read by the game's trajectory helpers; nothing here integrates it.
    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
    // Rays see trigger colliders unless this is turned off.
    static inline bool queriesHitTriggers = true;
    // Mesh triangles are hit from their front side only unless this is turned on.
    static inline bool queriesHitBackfaces = false;

    // The nearest hit within maxDistance on a collider whose layer is in the mask. A ray that
    // starts inside a box, sphere or capsule does not see that collider.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity,
                        LayerMask layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, LayerMask layerMask = kDefaultRaycastLayers);
    // One hit per collider, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              LayerMask layerMask = kDefaultRaycastLayers);
    // The segment from start to end.
    static bool Linecast(const Vector3& start, const Vector3& end,
                         LayerMask layerMask = kDefaultRaycastLayers);
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         LayerMask layerMask = kDefaultRaycastLayers);

    // Colliders whose shapes overlap the sphere.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                LayerMask layerMask = kAllLayers);
    static bool CheckSphere(const Vector3& center, float radius, LayerMask layerMask = kAllLayers);

    // Whether two colliders' shapes touch or overlap now.
    static bool Overlapping(const Collider& a, const Collider& b);

    // Finds the pairs of overlapping colliders of which at least one is a trigger and calls
    // OnTriggerEnter(other) on the components of both objects for each pair that did not
    // overlap at the previous call. A collider that is disabled, deactivated or destroyed
    // leaves its pairs, so enabling it again enters anew.
    static void UpdateTriggers();
    // Forgets the overlaps (a new world, a test).
    static void ResetTriggers();

    // The live colliders in creation order.
    static const std::vector<Collider*>& colliders();

private:
    friend class Collider;
    static void Register(Collider* collider);
    static void Unregister(Collider* collider);
};

}  // namespace tv
