#include "platform/app/RuntimePlatform.h"

#include <array>
#include <utility>

namespace tv {

namespace {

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

} // namespace

std::string_view RuntimePlatformName(RuntimePlatform aPlatform)
{
    for (const auto& [platform, name] : kNames) {
        if (platform == aPlatform) {
            return name;
        }
    }
    return "Unknown";
}

std::optional<RuntimePlatform> ParseRuntimePlatform(std::string_view aName)
{
    for (const auto& [platform, name] : kNames) {
        if (name == aName) {
            return platform;
        }
    }
    return std::nullopt;
}

} // namespace tv
