#pragma once

#include <array>
#include <exception>
#include <string>
#include <vector>

#include "framework/GameState.h"
#include "platform/core/Math.h"

namespace tv {
class GameObject;
}

namespace tabbyvale {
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

    // A line asked for with DrawLine or DrawRay. There is no editor view to show them, so they
    // are kept for their duration where a renderer or a test can read them.
    struct Line {
        tv::Vector3 start;
        tv::Vector3 end;
        tv::Color color;
        bool depthTest = true;
        int frame = 0;       // the frame that drew it
        double until = 0.0;  // game time it stays up to
    };

    // A duration of 0 (or less) shows the line for the frame that drew it.
    static void DrawLine(const tv::Vector3& aStart, const tv::Vector3& anEnd,
                         const tv::Color& aColor = tv::Color::white, float aDuration = 0.0f,
                         bool aDepthTest = true);
    static void DrawRay(const tv::Vector3& aStart, const tv::Vector3& aDir,
                        const tv::Color& aColor = tv::Color::white, float aDuration = 0.0f,
                        bool aDepthTest = true);
    // The lines still showing now.
    static std::vector<Line> Lines();
    static void ClearLines() { pLines.clear(); }

    // Stops in an attached debugger; without one, nothing happens.
    static void Break();
    static void DebugBreak();
    static bool developerConsoleVisible() { return pDeveloperConsoleVisible; }
    static void SetDeveloperConsoleVisible(bool aVisible) { pDeveloperConsoleVisible = aVisible; }
    static void ClearDeveloperConsole() {}
    static constexpr bool isDebugBuild() {
#ifdef NDEBUG
        return false;
#else
        return true;
#endif
    }

private:
    enum class Level { Info, Warning, Error };

    static void pWrite(Level aLevel, const std::string& aMessage, const tv::GameObject* aContext);
    // Only a build that runs inside a web page has a browser console; the desktop never does.
    static bool pRunsAsWebPage() {
        return false;
    }

    static void pDropExpiredLines();

    // What the static fields below refer to: this class's part of the game state.
    struct State {
        LogTypes logType = LogTypes::Normal;
        std::vector<Line> pLines;
        bool pDeveloperConsoleVisible = false;
    };
    static inline GameState::Part<State> pState;

    static inline constinit LogTypes& logType = pState.value.logType;
    static inline constinit std::vector<Line>& pLines = pState.value.pLines;
    static inline constinit bool& pDeveloperConsoleVisible = pState.value.pDeveloperConsoleVisible;
};
}  // namespace tabbyvale
