// What the browser says about the machine it runs on.

#include "platform/render/SystemInfo.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderBackend.h"

namespace tv {

namespace {

// The script inside is JavaScript, which the formatter would break.
// clang-format off
EM_JS(char*, tv_web_navigator_text, (int what), {
    const n = navigator;
    const value = String(what == 0 ? n.userAgent : (n.platform || "unknown"));
    const size = lengthBytesUTF8(value) + 1;
    const out = _malloc(size);
    stringToUTF8(value, out, size);
    return out;
});
// clang-format on

std::string NavigatorText(int what) {
    std::unique_ptr<char, decltype(&std::free)> text(tv_web_navigator_text(what), &std::free);
    return text ? text.get() : "";
}

}  // namespace

std::string SystemInfo::graphicsDeviceVersion() {
    return GraphicsDevice::Backend().DeviceVersion();
}
std::string SystemInfo::graphicsDeviceName() {
    return GraphicsDevice::Backend().DeviceName();
}
std::string SystemInfo::graphicsDeviceVendor() {
    return GraphicsDevice::Backend().DeviceVendor();
}
int SystemInfo::maxTextureSize() {
    return GraphicsDevice::Backend().MaxTextureSize();
}

std::string SystemInfo::deviceModel() {
    return "Browser (" + NavigatorText(1) + ")";
}
std::string SystemInfo::operatingSystem() {
    return NavigatorText(0);
}
// Browsers do not tell the processor's name.
std::string SystemInfo::processorType() {
    return "unknown";
}
int SystemInfo::processorCount() {
    return EM_ASM_INT({ return navigator.hardwareConcurrency || 1; });
}
// navigator.deviceMemory is rounded (and absent in some browsers): 0 when unknown.
int SystemInfo::systemMemorySize() {
    return EM_ASM_INT({ return Math.round((navigator.deviceMemory || 0) * 1024); });
}

}  // namespace tv
