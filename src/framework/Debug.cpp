#include "framework/Debug.h"

#include <regex>

#include "framework/GameData.h"
#include "platform/core/Log.h"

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
