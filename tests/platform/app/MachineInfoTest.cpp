/*
 * Checks the host description in two ways. The parsers for /proc-style text are fed fixed strings,
 * so their results are exact on every machine, while the queries on the real host can only be held
 * to bounds. The graphics description is static state that is set from outside, so the test that
 * changes it also resets it.
 */
#include "platform/app/MachineInfo.h"

#include <gtest/gtest.h>

namespace {

using tv::MachineInfo;

TEST(MachineInfo, MemTotalIsReadInItsUnit) {
    struct Case {
        const char* name;
        std::string text;
        int megabytes;
    };
    // A kB figure is divided by 1024 and the fraction dropped: 16331948 / 1024 = 15949.17 gives
    // 15949. Without a unit the number counts bytes, so 1048576 is 1 MB. Text with no usable
    // figure gives 0.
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
        EXPECT_EQ(MachineInfo::MemTotalMB(c.text), c.megabytes);
    }
}

TEST(MachineInfo, CpuInfoFieldTakesTheFirstMatchingKey) {
    const std::string cpuinfo =
        "processor\t: 0\nmodel name\t: Test CPU @ 2.00GHz\ncpu MHz\t\t: 1999.6\n"
        "\nprocessor\t: 1\nmodel name\t: Other CPU\n";
    EXPECT_EQ(MachineInfo::CpuInfoField(cpuinfo, "model name"), "Test CPU @ 2.00GHz");
    EXPECT_EQ(MachineInfo::CpuInfoField(cpuinfo, "cpu MHz"), "1999.6");
    // The key must match whole: "model" is only the start of "model name", so it finds nothing and
    // yields an empty string.
    EXPECT_EQ(MachineInfo::CpuInfoField(cpuinfo, "model"), "");
    EXPECT_EQ(MachineInfo::CpuInfoField("", "model name"), "");
}

TEST(MachineInfo, ThisMachineIsDescribed) {
    EXPECT_GT(MachineInfo::systemMemorySize(), 0);
    EXPECT_GE(MachineInfo::processorCount(), 1);
    // Zero is accepted here, unlike for memory size and processor count.
    EXPECT_GE(MachineInfo::processorFrequency(), 0);
    EXPECT_FALSE(MachineInfo::processorType().empty());
    EXPECT_FALSE(MachineInfo::operatingSystem().empty());
    EXPECT_FALSE(MachineInfo::deviceModel().empty());
    EXPECT_FALSE(MachineInfo::deviceName().empty());
    EXPECT_FALSE(MachineInfo::deviceUniqueIdentifier().empty());
}

TEST(MachineInfo, TheRendererSetsTheGraphicsDevice) {
    EXPECT_EQ(MachineInfo::graphics().deviceName, "Null Device");
    tv::GraphicsDeviceInfo info;
    info.deviceName = "llvmpipe";
    info.deviceVendor = "Mesa";
    info.shaderLevel = 33;
    MachineInfo::SetGraphics(info);
    EXPECT_EQ(MachineInfo::graphics().deviceName, "llvmpipe");
    EXPECT_EQ(MachineInfo::graphics().shaderLevel, 33);
    // The description outlives the test, so a default-constructed one replaces the llvmpipe entry.
    MachineInfo::SetGraphics({});
}

}  // namespace
