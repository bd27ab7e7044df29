/*
 * Registers TextAsset's class information with ClassRegistry, where classes are looked up by name.
 */
#include "platform/resources/ResourcesClasses.h"

#include "platform/core/ClassRegistry.h"
#include "platform/resources/TextAsset.h"

namespace tv {

void RegisterResourcesClasses() {
    ClassRegistry::Register(TextAsset::StaticClass());
}

}  // namespace tv
