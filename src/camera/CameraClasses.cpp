#include "camera/CameraClasses.h"

#include "camera/CameraScript.h"
#include "camera/SkyBoxScript.h"
#include "platform/core/ClassRegistry.h"

void RegisterCameraClasses() {
    tv::ClassRegistry::Register(CameraScript::StaticClass());
    tv::ClassRegistry::Register(SkyBoxScript::StaticClass());
}
