#pragma once

#include <optional>
#include <string_view>

namespace tv {

// The kinds of platform the game knows; the names are those the command line accepts.
enum class RuntimePlatform {
    LinuxPlayer,
    LinuxEditor,
    WindowsPlayer,
    WindowsEditor,
    OSXPlayer,
    OSXEditor,
    Android,
    IPhonePlayer,
    WebGLPlayer,
};

std::string_view RuntimePlatformName(RuntimePlatform aPlatform);
// Exact enumerator names ("Android", "IPhonePlayer", ...); nullopt for anything else.
std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view aName);
// The command line's "--platform": the short names "desktop", "android", "iphone", "webgl", or
// any exact platform name.
std::optional<RuntimePlatform> ParsePlatformOption(std::string_view aName);

}  // namespace tv
