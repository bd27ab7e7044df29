/*
 * Enters the tool classes in the class registry by hand, one call per class, so a new class needs
 * its own line here.
 */
#include "tools/ToolsClasses.h"

#include "platform/core/ClassRegistry.h"
#include "tools/PemkoCanvasScaler.h"
#include "tools/PemkoScreenCapture.h"
#include "tools/PemkoScreenCaptureSettings.h"

namespace tabbyvale {
void RegisterToolsClasses() {
    tv::ClassRegistry::Register(PemkoCanvasScaler::StaticClass());
    tv::ClassRegistry::Register(PemkoScreenCapture::StaticClass());
    tv::ClassRegistry::Register(PemkoScreenCaptureSettings::StaticClass());
}
}  // namespace tabbyvale
