/*
 * Enters the rendering components into the class registry, one Register call per class with that
 * class's static class object. A component added to this group gets its own include and its own
 * call here.
 */
#include "rendering/RenderingClasses.h"

#include "platform/core/ClassRegistry.h"
#include "rendering/CameraRescaleScript.h"
#include "rendering/FastMobileBloom.h"
#include "rendering/LightMapTinterScript.h"
#include "rendering/PostProcessingBehaviour.h"
#include "rendering/RadialBlur.h"
#include "rendering/RadialBlurBase.h"
#include "rendering/RadialBlurDTD.h"
#include "rendering/RealTimeShadowProjector.h"

namespace tabbyvale {
void RegisterRenderingClasses() {
    tv::ClassRegistry::Register(BlobShadowOwner::StaticClass());
    tv::ClassRegistry::Register(CameraRescaleScript::StaticClass());
    tv::ClassRegistry::Register(FastMobileBloom::StaticClass());
    tv::ClassRegistry::Register(LightMapTinterScript::StaticClass());
    tv::ClassRegistry::Register(PostProcessingBehaviour::StaticClass());
    // The blur base and the two classes derived from it each get their own entry.
    tv::ClassRegistry::Register(RadialBlur::StaticClass());
    tv::ClassRegistry::Register(RadialBlurBase::StaticClass());
    tv::ClassRegistry::Register(RadialBlurDTD::StaticClass());
    tv::ClassRegistry::Register(RealTimeShadowProjector::StaticClass());
}
}  // namespace tabbyvale
