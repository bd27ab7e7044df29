/*
 * Answers questions about the machine by reading small system text files and calling uname,
 * gethostname and the standard library. Most readers follow one path: ReadText loads a whole file,
 * ForEachLine walks it, and Trim cleans the piece that was found. Missing or unusable data gives
 * an empty string or zero, which the public methods turn into a fallback value. The graphics
 * details are the one piece of shared state: they keep their defaults until SetGraphics replaces
 * them.
 */
#include "platform/app/MachineInfo.h"

#include "platform/app/Application.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <thread>

#include "platform/core/CharConv.h"

#include <sys/utsname.h>
#include <unistd.h>

namespace tv {

namespace {

// A file that can't be opened gives an empty string, the same as an empty file, so callers need
// just one check for both.
std::string ReadText(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string_view Trim(std::string_view text) {
    const auto isSpace = [](char ch) {
        return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
    };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Calls `visit(line)` for every line of `text`.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
    // The visitor returns true to stop the walk. Blank lines in the middle are visited, but a
    // final newline adds no empty line, because the loop ends once the text is used up.
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        if (visit(line)) {
            return;
        }
        if (end == std::string_view::npos) {
            return;
        }
        text.remove_prefix(end + 1);
    }
}

std::string OsReleaseName() {
    std::string name;
    // The text is a temporary that lives until this whole call ends, so the line views stay valid
    // inside the visitor; the result has to be copied into name before then.
    ForEachLine(ReadText("/etc/os-release"), [&](std::string_view line) {
        constexpr std::string_view kKey = "PRETTY_NAME=";
        if (!line.starts_with(kKey)) {
            return false;
        }
        std::string_view value = Trim(line.substr(kKey.size()));
        // Strips one pair of matching quotes, so "Some Linux" in quotes becomes Some Linux. The
        // length check keeps a lone quote character from counting as both ends.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
            value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        name = value;
        return true;
    });
    return name;
}

// Built with its defaults on first use, so it can be read before a renderer has reported anything.
GraphicsDeviceInfo& Graphics() {
    static GraphicsDeviceInfo info;
    return info;
}

}  // namespace

std::string MachineInfo::deviceModel() {
    const std::string model(Trim(ReadText("/sys/class/dmi/id/product_name")));
    return model.empty() ? "PC" : model;
}

std::string MachineInfo::deviceName() {
    char name[256] = {};
    // The last byte is held back and stays zero, so a name cut to fit the buffer is still
    // terminated.
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') {
        return "localhost";
    }
    return name;
}

DeviceType MachineInfo::deviceType() {
    return Application::isMobilePlatform() ? DeviceType::Handheld : DeviceType::Desktop;
}

std::string MachineInfo::deviceUniqueIdentifier() {
    const std::string id(Trim(ReadText("/etc/machine-id")));
    return id.empty() ? "n/a" : id;
}

std::string MachineInfo::operatingSystem() {
    utsname uts{};
    std::string kernel;
    if (::uname(&uts) == 0) {
        kernel = std::string(uts.sysname) + " " + uts.release + " " + uts.machine;
    }
    const std::string distribution = OsReleaseName();
    // With both parts the result reads "distribution (system release machine)"; if one is missing
    // the other stands alone.
    if (distribution.empty()) {
        return kernel.empty() ? "Linux" : kernel;
    }
    return kernel.empty() ? distribution : distribution + " (" + kernel + ")";
}

int MachineInfo::systemMemorySize() {
    return MemTotalMB(ReadText("/proc/meminfo"));
}

int MachineInfo::processorCount() {
    // The standard library may report 0 when the count is unknown; callers get at least 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

int MachineInfo::processorFrequency() {
    // The rated maximum first (kHz); the current clock from cpuinfo otherwise.
    const std::string maxKHz(
        Trim(ReadText("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")));
    long khz = 0;
    // An empty or non-numeric text fails to parse and falls through to the second source. A value
    // of 3600000 kHz gives 3600 MHz.
    if (std::from_chars(maxKHz.data(), maxKHz.data() + maxKHz.size(), khz).ec == std::errc{} &&
        khz > 0) {
        return static_cast<int>(khz / 1000);
    }
    const std::string mhz = CpuInfoField(ReadText("/proc/cpuinfo"), "cpu MHz");
    double value = 0.0;
    if (FloatFromChars(mhz.data(), mhz.data() + mhz.size(), value).ec == std::errc{} &&
        value > 0.0) {
        // Rounds to the nearest whole number, so 2899.886 becomes 2900.
        return static_cast<int>(std::lround(value));
    }
    return 0;
}

std::string MachineInfo::processorType() {
    std::string type = CpuInfoField(ReadText("/proc/cpuinfo"), "model name");
    // Without a "model name" line, the machine's architecture name from uname is used instead.
    if (type.empty()) {
        utsname uts{};
        type = ::uname(&uts) == 0 ? uts.machine : "Unknown";
    }
    return type;
}

const GraphicsDeviceInfo& MachineInfo::graphics() {
    return Graphics();
}
void MachineInfo::SetGraphics(const GraphicsDeviceInfo& anInfo) {
    Graphics() = anInfo;
}

std::string_view MachineInfo::DeviceTypeName(DeviceType aType) {
    switch (aType) {
        case DeviceType::Handheld:
            return "Handheld";
        case DeviceType::Console:
            return "Console";
        case DeviceType::Desktop:
            return "Desktop";
        case DeviceType::Unknown:
            break;
    }
    // Outside the switch, so a value that matches no enumerator also gets a name.
    return "Unknown";
}

int MachineInfo::MemTotalMB(std::string_view meminfo) {
    int megabytes = 0;
    ForEachLine(meminfo, [&](std::string_view line) {
        constexpr std::string_view kKey = "MemTotal:";
        if (!line.starts_with(kKey)) {
            return false;
        }
        const std::string_view rest = Trim(line.substr(kKey.size()));
        long long amount = 0;
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), amount);
        // The key was found but its number is unusable: stop here and leave the result at 0.
        if (ec != std::errc{} || amount < 0) {
            return true;
        }
        const std::string_view unit =
            Trim(rest.substr(static_cast<std::size_t>(end - rest.data())));
        long long bytes = amount;
        // "16384000 kB" becomes 16384000 * 1024 bytes, which is 16000 MB. A number without one of
        // these units is taken as bytes.
        if (unit == "kB" || unit == "KB") {
            bytes = amount * 1024;
        } else if (unit == "MB") {
            bytes = amount * 1024 * 1024;
        }
        megabytes = static_cast<int>(bytes / (1024 * 1024));
        return true;
    });
    return megabytes;
}

std::string MachineInfo::CpuInfoField(std::string_view cpuinfo, std::string_view key) {
    std::string value;
    ForEachLine(cpuinfo, [&](std::string_view line) {
        const std::size_t colon = line.find(':');
        // The trimmed key must match as a whole, so "model" does not pick up "model name".
        // Splitting at the first colon keeps later colons in the value.
        if (colon == std::string_view::npos || Trim(line.substr(0, colon)) != key) {
            return false;
        }
        value = Trim(line.substr(colon + 1));
        return true;
    });
    return value;
}

}  // namespace tv
