/*
 * Registers Behaviour, Component, GameObject and Transform with ClassRegistry, where lookups by
 * class name, such as GameObject's AddComponent and GetComponent, search for them.
 */
#include "platform/core/CoreClasses.h"

#include "platform/core/Behaviour.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace tv {

void RegisterCoreClasses() {
    ClassRegistry::Register(Behaviour::StaticClass());
    ClassRegistry::Register(Component::StaticClass());
    ClassRegistry::Register(GameObject::StaticClass());
    ClassRegistry::Register(Transform::StaticClass());
}

}  // namespace tv
