#pragma once

#include "platform/app/RuntimePlatform.h"

#include <charconv>
#include <concepts>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/CharConv.h"

namespace tv {

// Facts about the running application and the few requests it makes of the system.
class Application {
public:
    using ExternalCallHandler =
        std::function<void(const std::string& function, const std::vector<std::string>& args)>;

    // Desktop here; phone or web behaviour can be forced (command line, tests).
    static RuntimePlatform platform();
    static void SetPlatformOverride(std::optional<RuntimePlatform> aPlatform);
    static bool isMobilePlatform();  // Android or IPhonePlayer
    static bool isEditor();

    // -1: the platform's default.
    static int targetFrameRate();
    static void SetTargetFrameRate(int aFrameRate);
    static bool runInBackground();
    static void SetRunInBackground(bool aState);
    // The engine reports window focus changes here.
    static bool isFocused();
    static void SetFocused(bool aState);

    // Where the preferences live (the store's data folder).
    static std::filesystem::path persistentDataPath();
    // The game's read-only data (the assets folder unless set).
    static std::filesystem::path dataPath();
    static void SetDataPath(const std::filesystem::path& aPath);
    // The address the game was loaded from: empty, as nothing hosts this build.
    static std::string absoluteURL();
    // The user's language as an English name ("German"), from the locale; "Unknown" otherwise.
    static std::string systemLanguage();

    // Opens an absolute http or https address in the system browser (xdg-open, no shell).
    // Anything else is logged and ignored. With TV_NO_BROWSER set the address is accepted and
    // logged but no browser starts. Returns whether the address was accepted and handed over.
    static bool OpenURL(const std::string& url);
    // The last address OpenURL accepted, empty before the first.
    static std::string lastOpenedURL();

    // Calls a function of the hosting web page. There is no page on the desktop: the call is
    // logged and goes to the handler, if one is set.
    template <typename... Args>
    static void ExternalCall(const std::string& function, const Args&... args) {
        ExternalCallWithArgs(function, {ToCallArgument(args)...});
    }
    static void ExternalCallWithArgs(const std::string& function,
                                     const std::vector<std::string>& args);
    static void SetExternalCallHandler(ExternalCallHandler aHandler);

    // Asks the engine loop to stop after this frame.
    static void Quit();
    static bool QuitRequested();

    // Back to the start-up state (tests, and the engine before a new run).
    static void Reset();

    static std::string ToCallArgument(std::string_view aText) { return std::string(aText); }
    static std::string ToCallArgument(const char* aText) { return aText; }
    static std::string ToCallArgument(bool aValue) { return aValue ? "true" : "false"; }
    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>) static std::string
        ToCallArgument(T aValue) {
        // Shortest round-trip form, never the user's locale.
        char text[64];
        const auto result = [&] {
            if constexpr (std::is_floating_point_v<T>)
                return FloatToChars(text, text + sizeof text, aValue);
            else
                return std::to_chars(text, text + sizeof text, aValue);
        }();
        return std::string(text, result.ptr);
    }
};

}  // namespace tv
