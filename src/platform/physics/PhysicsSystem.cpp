#include "platform/physics/PhysicsSystem.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace tv {

PhysicsSystem::PhysicsSystem() {
    // Touching the class tables keeps their registration in a link against the static library,
    // so scene files can name the classes.
    (void)BoxCollider::StaticClass();
    (void)SphereCollider::StaticClass();
    (void)CapsuleCollider::StaticClass();
    (void)MeshCollider::StaticClass();
    (void)Rigidbody::StaticClass();
}

void PhysicsSystem::OnAfterLateUpdate() {
    Physics::UpdateTriggers();
}

void PhysicsSystem::OnShutdown() {
    Physics::ResetTriggers();
}

}  // namespace tv
