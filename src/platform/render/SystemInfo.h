#pragma once

#include <string>

namespace tv {

// Facts about the device, as text the game logs or tests ("OpenGL 4.5 (Core Profile) Mesa ...").
class SystemInfo {
public:
    static std::string graphicsDeviceVersion();
    static std::string graphicsDeviceName();
    static std::string graphicsDeviceVendor();
    static bool supportsRenderTextures() { return true; }
    static int maxTextureSize();
    static std::string deviceModel();
    static std::string operatingSystem();
    static std::string processorType();
    static int processorCount();
    static int systemMemorySize();  // MB
};

}  // namespace tv
