/*
 * Converts between platform values and their names by searching small constant tables. One table
 * serves both directions, so a name that is printed can be parsed back; the command line option
 * tries its own short names first and then falls back to that table.
 */
#include "platform/app/RuntimePlatform.h"

#include <array>
#include <utility>

namespace tv {

namespace {

// Keep the size equal to the number of rows. A size too large leaves a filler row with an empty
// name, and parsing an empty string would then return the first enumerator.
constexpr std::array<std::pair<RuntimePlatform, std::string_view>, 9> kNames = {{
    {RuntimePlatform::LinuxPlayer, "LinuxPlayer"},
    {RuntimePlatform::LinuxEditor, "LinuxEditor"},
    {RuntimePlatform::WindowsPlayer, "WindowsPlayer"},
    {RuntimePlatform::WindowsEditor, "WindowsEditor"},
    {RuntimePlatform::OSXPlayer, "OSXPlayer"},
    {RuntimePlatform::OSXEditor, "OSXEditor"},
    {RuntimePlatform::Android, "Android"},
    {RuntimePlatform::IPhonePlayer, "IPhonePlayer"},
    {RuntimePlatform::WebGLPlayer, "WebGLPlayer"},
}};

}  // namespace

std::string_view RuntimePlatformName(RuntimePlatform aPlatform) {
    for (const auto& [platform, name] : kNames) {
        if (platform == aPlatform) {
            return name;
        }
    }
    return "Unknown";
}

std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view aName) {
    for (const auto& [platform, name] : kNames) {
        if (name == aName) {
            return platform;
        }
    }
    return std::nullopt;
}

std::optional<RuntimePlatform> ParsePlatformOption(std::string_view aName) {
    static constexpr std::array<std::pair<std::string_view, RuntimePlatform>, 4> kShort = {{
        {"desktop", RuntimePlatform::LinuxPlayer},
        {"android", RuntimePlatform::Android},
        {"iphone", RuntimePlatform::IPhonePlayer},
        {"webgl", RuntimePlatform::WebGLPlayer},
    }};
    for (const auto& [name, platform] : kShort) {
        if (name == aName) {
            return platform;
        }
    }
    // Matching is case-sensitive here too: "android" and "Android" both work, "ANDROID" gives
    // nullopt.
    return ParseRuntimePlatform(aName);
}

}  // namespace tv
