/*
 * Answers ray and sphere queries by walking one shared list of live colliders, and turns overlaps
 * into trigger events. Queries filter by layer and trigger flag, reject by bounding box, and leave
 * the exact test to the collider's own shape or its hulls. UpdateTriggers compares colliders
 * pairwise, remembers the overlapping pairs by instance id until its next call, and sends enter
 * events for pairs that are new. The list holds plain pointers, so a collider must be unregistered
 * before it goes away.
 */
#include "platform/physics/Physics.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Intersections.h"
#include "platform/physics/Rigidbody.h"

namespace tv {

namespace {

// Built on first use, so a collider that registers during static initialization still finds a
// list. Register keeps it sorted by instance id, and the tie rules of the queries rest on that
// order.
std::vector<Collider*>& LiveColliders() {
    static std::vector<Collider*> colliders;
    return colliders;
}

// Pairs by instance id, smaller first: ids are never reused, so a destroyed collider's pairs
// cannot be mistaken for a new one's.
using Pair = std::pair<int, int>;

std::set<Pair>& PreviousOverlaps() {
    static std::set<Pair> overlaps;
    return overlaps;
}

// Ids 9 and 4 give {4, 9} whichever collider comes first, so a pair has one key in the set.
Pair MakePair(const Collider* a, const Collider* b) {
    const int x = a->GetInstanceID();
    const int y = b->GetInstanceID();
    return x < y ? Pair{x, y} : Pair{y, x};
}

// The trigger switch applies to sphere queries as well as rays, since both filter through here.
bool Queryable(const Collider* collider, LayerMask layerMask) {
    if (!layerMask.Contains(collider->gameObject()->layer())) return false;
    return Physics::queriesHitTriggers || !collider->isTrigger;
}

// One touching pair of hulls is enough. A collider that supplies no hulls touches nothing.
bool HullsTouch(const std::vector<Collider::Hull>& a, const std::vector<Collider::Hull>& b) {
    for (const auto& x : a) {
        for (const auto& y : b) {
            if (geometry::HullsOverlap(x.points, x.radius, y.points, y.radius)) return true;
        }
    }
    return false;
}

// Colliders of one body, or of one object, never trigger each other.
bool SameBody(const Collider* a, const Collider* b) {
    if (a->gameObject() == b->gameObject()) return true;
    const Rigidbody* bodyA = a->attachedRigidbody();
    // Without the null test, two colliders that both lack a body would compare equal and never
    // trigger each other.
    return bodyA && bodyA == b->attachedRigidbody();
}

void SendTriggerEnter(GameObject* receiver, const Ref<Collider>& other) {
    if (!receiver || !receiver->activeInHierarchy()) return;
    std::vector<Ref<Component>> components;
    // Handlers may change the component list, so the loop runs over a copy made of Refs. Both Refs
    // are read again before each call, and one that has become null is skipped.
    for (const auto& component : receiver->components()) components.emplace_back(component.get());
    for (const auto& component : components) {
        Component* target = component.get();
        Collider* collider = other.get();
        if (!target || !collider) continue;
        World::Guard(target, "OnTriggerEnter", [&] { target->OnTriggerEnter(collider); });
    }
}

void DeliverEnter(const Ref<Collider>& self, const Ref<Collider>& other) {
    Collider* collider = self.get();
    if (!collider || !other.get()) return;
    GameObject* object = collider->gameObject();
    Rigidbody* body = collider->attachedRigidbody();
    GameObject* bodyObject = body ? body->gameObject() : nullptr;
    SendTriggerEnter(object, other);
    // A collider sitting on the body's own object would otherwise deliver the same event twice.
    if (bodyObject && bodyObject != object) SendTriggerEnter(bodyObject, other);
}

}  // namespace

void Physics::Register(Collider* collider) {
    auto& live = LiveColliders();
    if (std::find(live.begin(), live.end(), collider) != live.end()) return;
    // Creation order, however often a collider is switched off and on: replays repeat exactly.
    const auto position = std::upper_bound(live.begin(), live.end(), collider,
                                           [](const Collider* a, const Collider* b) {
                                               // With ids 3 and 8 live, a collider with id 5 that
                                               // is switched on again goes between them, not at the
                                               // end.
                                               return a->GetInstanceID() < b->GetInstanceID();
                                           });
    live.insert(position, collider);
}

void Physics::Unregister(Collider* collider) {
    auto& live = LiveColliders();
    live.erase(std::remove(live.begin(), live.end(), collider), live.end());
}

const std::vector<Collider*>& Physics::colliders() {
    return LiveColliders();
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask layerMask) {
    // Written as a negated comparison so that a NaN distance is refused too. Ray turns a direction
    // too short to normalize into zero, which is caught here.
    if (!(maxDistance >= 0.0f) || ray.direction == Vector3(0.0f)) return false;
    bool found = false;
    // Shrinks with each accepted hit, so later colliders whose box starts farther away skip the
    // shape test. With a limit of 10, a first hit at exactly 10 counts, but a second one at 10
    // does not replace it.
    float best = maxDistance;
    for (Collider* collider : LiveColliders()) {
        if (!Queryable(collider, layerMask)) continue;
        float boundsDistance = 0.0f;
        if (!collider->bounds().IntersectRay(ray, boundsDistance) || boundsDistance > best)
            continue;
        // A separate result keeps a rejected test from disturbing the hit already found.
        RaycastHit candidate;
        // Ties go to the collider made first.
        if (collider->Raycast(ray, candidate, best) && (!found || candidate.distance < best)) {
            hit = candidate;
            best = candidate.distance;
            found = true;
        }
    }
    return found;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, LayerMask layerMask) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance,
                                            LayerMask layerMask) {
    std::vector<RaycastHit> hits;
    if (!(maxDistance >= 0.0f) || ray.direction == Vector3(0.0f)) return hits;
    for (Collider* collider : LiveColliders()) {
        if (!Queryable(collider, layerMask)) continue;
        float boundsDistance = 0.0f;
        if (!collider->bounds().IntersectRay(ray, boundsDistance) || boundsDistance > maxDistance)
            continue;
        RaycastHit hit;
        // The full limit is passed for each collider, because a near hit must not hide the ones
        // behind it.
        if (collider->Raycast(ray, hit, maxDistance)) hits.push_back(hit);
    }
    // A stable sort leaves hits at equal distance in creation order.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, LayerMask layerMask) {
    RaycastHit ignored;
    return Linecast(start, end, ignored, layerMask);
}

bool Physics::Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                       LayerMask layerMask) {
    // Ray normalizes its direction, so the segment's length has to be passed as the limit: from
    // (0, 0, 0) to (0, 3, 4) it is 5. A segment without length hits nothing.
    const float length = glm::length(end - start);
    if (length <= 0.0f) return false;
    return Raycast(Ray(start, end - start), hit, length, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius,
                                              LayerMask layerMask) {
    std::vector<Collider*> found;
    // Bounds takes a full size, hence the doubling: radius 2 gives a box 4 wide. A negative radius
    // is treated as a single point.
    const Bounds probe(center, Vector3(std::max(radius, 0.0f) * 2.0f));
    const std::vector<Collider::Hull> sphere = {{{center}, std::max(radius, 0.0f)}};
    std::vector<Collider::Hull> hulls;
    for (Collider* collider : LiveColliders()) {
        if (!Queryable(collider, layerMask) || !collider->bounds().Intersects(probe)) continue;
        // GetHulls appends, so hulls left from the previous collider would be tested again as if
        // they were this one's.
        hulls.clear();
        collider->GetHulls(hulls);
        if (HullsTouch(hulls, sphere)) found.push_back(collider);
    }
    return found;
}

bool Physics::CheckSphere(const Vector3& center, float radius, LayerMask layerMask) {
    return !OverlapSphere(center, radius, layerMask).empty();
}

bool Physics::Overlapping(const Collider& a, const Collider& b) {
    if (!a.bounds().Intersects(b.bounds())) return false;
    std::vector<Collider::Hull> hullsA, hullsB;
    a.GetHulls(hullsA);
    b.GetHulls(hullsB);
    return HullsTouch(hullsA, hullsB);
}

void Physics::UpdateTriggers() {
    const std::vector<Collider*> live = LiveColliders();
    std::vector<Bounds> bounds;
    bounds.reserve(live.size());
    // Taken once per collider and indexed like `live`, because the pair loop reads them many
    // times: 100 colliders make 4950 pairs.
    for (const Collider* collider : live) bounds.push_back(collider->bounds());

    std::set<Pair> current;
    std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered;
    for (size_t i = 0; i < live.size(); ++i) {
        for (size_t j = i + 1; j < live.size(); ++j) {
            Collider* a = live[i];
            Collider* b = live[j];
            if (!a->isTrigger && !b->isTrigger) continue;
            // The cheap rejections come first; Overlapping gathers the hulls of both colliders.
            if (!bounds[i].Intersects(bounds[j]) || SameBody(a, b)) continue;
            if (!Overlapping(*a, *b)) continue;
            const Pair key = MakePair(a, b);
            current.insert(key);
            if (!PreviousOverlaps().count(key)) entered.emplace_back(a, b);
        }
    }
    // Replaced before any handler runs, so a ResetTriggers call from a handler is not undone
    // afterwards. Pairs that no longer overlap drop out here and count as new if they meet again.
    PreviousOverlaps() = std::move(current);

    // Handlers may move, disable or destroy colliders; that shows at the next update.
    for (const auto& [a, b] : entered) {
        DeliverEnter(a, b);
        DeliverEnter(b, a);
    }
}

void Physics::ResetTriggers() {
    // Pairs that still overlap at the next UpdateTriggers are reported as entering again.
    PreviousOverlaps().clear();
}

}  // namespace tv
