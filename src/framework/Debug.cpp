/*
 * Passes the game's messages to the engine's log and keeps debug lines until they expire. All four
 * log calls end in pWrite(), which drops the message while logging is switched off in GameData,
 * errors included. Lines are held in one shared list that is cleaned whenever a line is added or
 * the list is read, so no update per frame is needed. Break() halts the program only when a
 * debugger is tracing it.
 */
#include "framework/Debug.h"

#include <algorithm>
#include <csignal>
#include <fstream>
#include <regex>

#include "framework/GameData.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace tabbyvale {
namespace {

// Linux lists the tracing process in this file, with 0 for none. The label "TracerPid:" is 10
// characters long, and stoi skips the tab after it. If the file cannot be read, the answer is no
// debugger.
bool DebuggerAttached() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("TracerPid:", 0) == 0) {
            return std::stoi(line.substr(10)) != 0;
        }
    }
    return false;
}

}  // namespace

void Debug::DrawLine(const tv::Vector3& aStart, const tv::Vector3& anEnd, const tv::Color& aColor,
                     float aDuration, bool aDepthTest) {
    pDropExpiredLines();
    // A negative duration counts as 0. Drawn at time 12.0 for 0.5 seconds, a line stays until
    // 12.5.
    const double until = tv::Time::timeAsDouble() + std::max(0.0f, aDuration);
    pLines.push_back(Line{aStart, anEnd, aColor, aDepthTest, tv::Time::frameCount(), until});
}

void Debug::DrawRay(const tv::Vector3& aStart, const tv::Vector3& aDir, const tv::Color& aColor,
                    float aDuration, bool aDepthTest) {
    DrawLine(aStart, aStart + aDir, aColor, aDuration, aDepthTest);
}

// Returns a copy, so the caller's list does not change when lines are added or expire.
std::vector<Debug::Line> Debug::Lines() {
    pDropExpiredLines();
    return pLines;
}

void Debug::pDropExpiredLines() {
    const int frame = tv::Time::frameCount();
    const double time = tv::Time::timeAsDouble();
    // A line goes only when its frame is over and its time is up. The frame test keeps a line of
    // duration 0 through the frame that drew it; "<=" lets it go in the next one even if game time
    // stands still.
    std::erase_if(pLines,
                  [&](const Line& aLine) { return aLine.frame != frame && aLine.until <= time; });
}

void Debug::Break() {
    // Without a debugger the signal's default action would end the process, hence the test.
    if (DebuggerAttached()) std::raise(SIGTRAP);
}

void Debug::DebugBreak() {
    Break();
}

bool Debug::enableLogging() {
    return GameData::enableLogging;
}

void Debug::Log(const std::string& aMessage, const tv::GameObject* aContext) {
    pWrite(Level::Info, aMessage, aContext);
}

void Debug::LogWarning(const std::string& aMessage, const tv::GameObject* aContext) {
    pWrite(Level::Warning, aMessage, aContext);
}

void Debug::LogError(const std::string& aMessage, const tv::GameObject* aContext) {
    pWrite(Level::Error, aMessage, aContext);
}

void Debug::LogException(const std::exception& anException, const tv::GameObject* aContext) {
    pWrite(Level::Error, anException.what(), aContext);
}

// From "[<color=#aabbcc>Name</color>] text" this takes "Name" between the first ">" and "<",
// "aabbcc" after the last "#", and what follows the last "]". The two %c marks apply the second
// and third result in turn, the colour and then a reset. Without a tag, label and colour stay
// empty and the text is kept whole.
std::array<std::string, 3> Debug::ReformatForBrowserConsole(const std::string& aMessage) {
    static const std::regex labelPattern(R"(\>([^>]*)\<)");
    std::smatch match;
    const std::string label =
        std::regex_search(aMessage, match, labelPattern) ? match[1].str() : "";

    const std::size_t hash = aMessage.rfind('#');
    const std::string colour = hash == std::string::npos ? "" : aMessage.substr(hash + 1, 6);

    const std::size_t bracket = aMessage.rfind(']');
    const std::string text = bracket == std::string::npos ? aMessage : aMessage.substr(bracket + 1);

    return {"[%c" + label + "%c] " + text, "color: #" + colour + ";", "''"};
}

void Debug::pWrite(Level aLevel, const std::string& aMessage, const tv::GameObject* /*aContext*/) {
    if (!enableLogging()) {
        return;
    }
    // False on the desktop whatever logType says, so messages go on to the engine's log.
    if (pRunsAsWebPage() && logType == LogTypes::BrowserConsole) {
        // The external call into the hosting page comes with the web-page bridge; a desktop
        // build never gets here.
        return;
    }
    switch (aLevel) {
        case Level::Info:
            tv::Log::Logger().info(aMessage);
            break;
        case Level::Warning:
            tv::Log::Logger().warn(aMessage);
            break;
        case Level::Error:
            tv::Log::Logger().error(aMessage);
            break;
    }
}
}  // namespace tabbyvale
