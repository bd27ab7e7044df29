#pragma once

#include "platform/app/GraphicsDeviceInfo.h"

#include <string>
#include <string_view>

namespace tv {

enum class DeviceType { Unknown, Handheld, Console, Desktop };

// The machine the game runs on, read from the system (/proc, /sys, uname) on each call.
class MachineInfo {
public:
    static std::string deviceModel();
    static std::string deviceName();
    static DeviceType deviceType();               // Handheld while a phone platform is forced
    static std::string deviceUniqueIdentifier();  // the machine id, or "n/a"
    static std::string operatingSystem();
    static int systemMemorySize();  // MB
    static int processorCount();
    static int processorFrequency();  // MHz, 0 when unknown
    static std::string processorType();

    static bool supportsAccelerometer() { return false; }
    static bool supportsGyroscope() { return false; }
    static bool supportsLocationService() { return false; }
    static bool supportsVibration() { return false; }
    static bool supportsAudio() { return true; }

    static const GraphicsDeviceInfo& graphics();
    static void SetGraphics(const GraphicsDeviceInfo& anInfo);

    static std::string_view DeviceTypeName(DeviceType aType);

    // The readers of the system's text files, open for checking against odd inputs.
    static int MemTotalMB(std::string_view meminfo);  // 0 when absent
    // The value of the first "key : value" line with that key; empty when absent.
    static std::string CpuInfoField(std::string_view cpuinfo, std::string_view key);
};

}  // namespace tv
