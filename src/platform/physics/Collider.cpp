/*
 * Holds what the shapes share: registration with Physics while enabled, and a ray cast that wraps
 * the shape's own RaycastShape. Destruction unregisters as well.
 */
#include "platform/physics/Collider.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace tv {

TV_DEFINE_CLASS(Collider) {
    c.Field("isTrigger", &Collider::isTrigger);
    c.Field("material", &Collider::sharedMaterial);
}

Collider::~Collider() {
    Physics::Unregister(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? GetComponentInParent<Rigidbody>() : nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // The negated comparison also turns away a NaN distance.
    if (!gameObject() || !(maxDistance >= 0.0f)) return false;
    RaycastHit found;
    if (!RaycastShape(ray, maxDistance, found) || found.distance > maxDistance) return false;
    found.collider = const_cast<Collider*>(this);
    found.rigidbody = attachedRigidbody();
    // A hit reports the body's transform when there is one, so a collider on a child object yields
    // the parent that carries the body.
    found.transform = found.rigidbody ? found.rigidbody->transform() : transform();
    hit = found;
    return true;
}

void Collider::OnEnable() {
    Physics::Register(this);
}

void Collider::OnDisable() {
    Physics::Unregister(this);
}

}  // namespace tv
