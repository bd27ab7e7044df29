/*
 * Publishes the body's settings as named fields and forwards its position and movement to the
 * object's transform. A move takes effect at once, with no sweep for obstacles on the way;
 * velocity and mass play no part in it.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/Reflection.h"
#include "platform/core/Transform.h"

namespace tv {

TV_DEFINE_CLASS(Rigidbody) {
    c.Field("isKinematic", &Rigidbody::isKinematic);
    c.Field("useGravity", &Rigidbody::useGravity);
    c.Field("mass", &Rigidbody::mass);
    c.Field("drag", &Rigidbody::drag);
    c.Field("angularDrag", &Rigidbody::angularDrag);
    c.Field("velocity", &Rigidbody::velocity);
    c.Field("angularVelocity", &Rigidbody::angularVelocity);
}

Vector3 Rigidbody::position() const {
    return transform()->position();
}

void Rigidbody::MovePosition(const Vector3& position) {
    transform()->SetPosition(position);
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    transform()->SetRotation(rotation);
}

}  // namespace tv
