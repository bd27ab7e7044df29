/*
 * Enters the physics component classes and the surface material in the ClassRegistry by passing it
 * their static class tables. The abstract-sounding base Collider is entered beside the shapes; a
 * new physics class needs its own line here to be registered by this function.
 */
#include "platform/physics/PhysicsClasses.h"

#include "platform/core/ClassRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace tv {

void RegisterPhysicsClasses() {
    ClassRegistry::Register(BoxCollider::StaticClass());
    ClassRegistry::Register(CapsuleCollider::StaticClass());
    ClassRegistry::Register(Collider::StaticClass());
    ClassRegistry::Register(MeshCollider::StaticClass());
    ClassRegistry::Register(PhysicMaterial::StaticClass());
    ClassRegistry::Register(Rigidbody::StaticClass());
    ClassRegistry::Register(SphereCollider::StaticClass());
}

}  // namespace tv
