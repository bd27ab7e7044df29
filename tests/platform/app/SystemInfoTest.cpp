/*
 * Tests what the program reports about the computer it runs on. Sample memory and processor
 * listings go through the text parsers and must give exact values, then the live queries are asked
 * for plausible, non-empty answers. The graphics part is not queried but handed in through a
 * static setter, and it starts out as a null device.
 */
#include "platform/app/SystemInfo.h"

#include <gtest/gtest.h>

namespace {

using tv::SystemInfo;

TEST(SystemInfo, MemTotalIsReadInItsUnit)
{
    struct Case {
        const char* name;
        std::string text;
        int megabytes;
    };
    // The figure is found by its key, not by its line, and scaled by its unit: 2097152 kB / 1024 =
    // 2048 MB, while a bare 1048576 is taken as bytes and makes 1 MB.
    const std::vector<Case> cases = {
        {"usual", "MemTotal:       16331948 kB\nMemFree:         1234 kB\n", 15949},
        {"not first line", "MemFree: 5 kB\nMemTotal: 2097152 kB\n", 2048},
        {"no unit is bytes", "MemTotal: 1048576\n", 1},
        {"absent", "MemFree: 5 kB\n", 0},
        {"garbage", "MemTotal: lots\n", 0},
        {"empty", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SystemInfo::MemTotalMB(c.text), c.megabytes);
    }
}

TEST(SystemInfo, CpuInfoFieldTakesTheFirstMatchingKey)
{
    const std::string cpuinfo = "processor\t: 0\nmodel name\t: Test CPU @ 2.00GHz\ncpu MHz\t\t: 1999.6\n"
                                "\nprocessor\t: 1\nmodel name\t: Other CPU\n";
    // Two processors carry this key and the first one wins. The tabs before the colon and the
    // space after it are not part of the key or the value.
    EXPECT_EQ(SystemInfo::CpuInfoField(cpuinfo, "model name"), "Test CPU @ 2.00GHz");
    EXPECT_EQ(SystemInfo::CpuInfoField(cpuinfo, "cpu MHz"), "1999.6");
    EXPECT_EQ(SystemInfo::CpuInfoField(cpuinfo, "model"), "");
    EXPECT_EQ(SystemInfo::CpuInfoField("", "model name"), "");
}

TEST(SystemInfo, ThisMachineIsDescribed)
{
    EXPECT_GT(SystemInfo::systemMemorySize(), 0);
    EXPECT_GE(SystemInfo::processorCount(), 1);
    EXPECT_GE(SystemInfo::processorFrequency(), 0);
    EXPECT_FALSE(SystemInfo::processorType().empty());
    EXPECT_FALSE(SystemInfo::operatingSystem().empty());
    EXPECT_FALSE(SystemInfo::deviceModel().empty());
    EXPECT_FALSE(SystemInfo::deviceName().empty());
    EXPECT_FALSE(SystemInfo::deviceUniqueIdentifier().empty());
}

TEST(SystemInfo, TheRendererSetsTheGraphicsDevice)
{
    EXPECT_EQ(SystemInfo::graphics().deviceName, "Null Device");
    tv::GraphicsDeviceInfo info;
    info.deviceName = "llvmpipe";
    info.deviceVendor = "Mesa";
    info.shaderLevel = 33;
    SystemInfo::SetGraphics(info);
    EXPECT_EQ(SystemInfo::graphics().deviceName, "llvmpipe");
    EXPECT_EQ(SystemInfo::graphics().shaderLevel, 33);
    // Undoes the change to the static description, which would otherwise stay set for later tests
    // in the process.
    SystemInfo::SetGraphics({});
}

} // namespace
