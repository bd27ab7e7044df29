#pragma once

#include <array>
#include <exception>
#include <string>

namespace tv {
class GameObject;
}

// The game's own log: one master switch (GameData::enableLogging, off by default, so a normal
// run is silent) in front of the engine's log.
class Debug {
public:
    enum class LogTypes { Off = 0, Normal = 1, BrowserConsole = 2 };

    static bool enableLogging();

    static void Log(const std::string& aMessage, const tv::GameObject* aContext = nullptr);
    static void LogWarning(const std::string& aMessage, const tv::GameObject* aContext = nullptr);
    static void LogError(const std::string& aMessage, const tv::GameObject* aContext = nullptr);
    static void LogException(const std::exception& anException,
                             const tv::GameObject* aContext = nullptr);

    // Splits a message with a colour tag ("[<color=#aabbcc>Name</color>] text") into the
    // three arguments of a styled browser-console line.
    static std::array<std::string, 3> ReformatForBrowserConsole(const std::string& aMessage);

private:
    enum class Level { Info, Warning, Error };

    static void pWrite(Level aLevel, const std::string& aMessage, const tv::GameObject* aContext);
    // Only a build that runs inside a web page has a browser console; the desktop never does.
    static bool pRunsAsWebPage() { return false; }

    static inline LogTypes logType = LogTypes::Normal;
};
