/*
 * Reports facts about the machine, asked afresh on each call. Graphics answers come from the
 * current backend, so they follow a change of device; system answers come from uname,
 * /proc/cpuinfo and SDL, with a fallback text where uname or the file gives none.
 */
#include "platform/render/SystemInfo.h"

#include "platform/render/GraphicsDevice.h"
#include "platform/render/RenderBackend.h"

#include <SDL2/SDL.h>

#include <sys/utsname.h>
#include <fstream>

namespace tv {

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
    utsname info{};
    if (uname(&info) != 0) return "PC";
    return std::string("PC (") + info.machine + ")";
}

std::string SystemInfo::operatingSystem() {
    utsname info{};
    if (uname(&info) != 0) return SDL_GetPlatform();
    return std::string(info.sysname) + " " + info.release;
}

std::string SystemInfo::processorType() {
    std::ifstream cpu("/proc/cpuinfo");
    std::string line;
    while (std::getline(cpu, line))
        if (line.rfind("model name", 0) == 0) {
            const size_t colon = line.find(':');
            if (colon != std::string::npos) return line.substr(colon + 2);
        }
    return "unknown";
}

int SystemInfo::processorCount() {
    return SDL_GetCPUCount();
}
int SystemInfo::systemMemorySize() {
    return SDL_GetSystemRAM();
}

}  // namespace tv
