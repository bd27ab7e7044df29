/*
 * Hands the class descriptions of the main camera and the sky camera to the platform's class
 * registry.
 */
#include "camera/CameraClasses.h"

#include "camera/CameraScript.h"
#include "camera/SkyBoxScript.h"
#include "platform/core/ClassRegistry.h"

namespace tabbyvale {
void RegisterCameraClasses() {
    tv::ClassRegistry::Register(CameraScript::StaticClass());
    tv::ClassRegistry::Register(SkyBoxScript::StaticClass());
}
}  // namespace tabbyvale
