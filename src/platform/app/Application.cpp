/*
 * Keeps the application's settings and passes requests to the world outside: opening an address
 * and calling a function of the hosting page. The settings live in one State object reached
 * through TheState, and Reset puts them back to their starting values. Browser builds hand both
 * requests to the page; other builds start xdg-open as a child process and only log external
 * calls. Quitting is just a flag here, for the caller of QuitRequested to act on.
 */
#include "platform/app/Application.h"

#include "platform/core/InstallPaths.h"

#include "platform/app/Uri.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"
#ifdef __EMSCRIPTEN__
#include "platform/app/HostPage.h"
#include "platform/web/WebPage.h"
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <spawn.h>
#include <sys/wait.h>

// POSIX leaves it to the program to declare this. It is passed to posix_spawnp so that the child
// gets our environment.
extern char** environ;

namespace tv {

namespace {

// The initial values here are also what Reset goes back to, apart from the browsers list, which it
// carries over.
struct State {
    std::optional<RuntimePlatform> platformOverride;
    int targetFrameRate = -1;
    bool runInBackground = false;
    bool focused = true;
    bool quitRequested = false;
    std::filesystem::path dataPath = InstallPaths::SourceAssets();
    std::string lastOpenedURL;
    Application::ExternalCallHandler externalCallHandler;
    std::vector<pid_t> browsers;  // started and not yet reaped
};

// Built on the first call, so code that runs during static initialisation can use it as well.
State& TheState() {
    static State state;
    return state;
}

// Log lines must not carry raw control characters from an address we were handed.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        // Compared as unsigned, since a plain char may be negative for bytes from 0x80 up and
        // would then count as a control character. Those bytes pass unchanged, which keeps UTF-8
        // text readable; a newline becomes \x0a.
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x20 || byte == 0x7F) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        } else {
            out += ch;
        }
    }
    return out;
}

[[maybe_unused]] void ReapFinishedBrowsers(State& state) {
    // With WNOHANG, waitpid gives 0 while the child still runs, its pid once it has been collected
    // and -1 on an error. The last two both drop the entry. Without this call finished children
    // would stay behind as zombies.
    std::erase_if(state.browsers, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

struct LanguageName {
    std::string_view code;
    std::string_view name;
};

// Matched exactly against the language part of a locale. Several codes share a name: nb, nn and no
// are all Norwegian.
constexpr LanguageName kLanguages[] = {
    {"af", "Afrikaans"},  {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"ca", "Catalan"},       {"zh", "Chinese"},       {"cs", "Czech"},
    {"da", "Danish"},     {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},
    {"fo", "Faroese"},    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
    {"el", "Greek"},      {"he", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},      {"ko", "Korean"},
    {"lv", "Latvian"},    {"lt", "Lithuanian"},    {"nb", "Norwegian"},     {"nn", "Norwegian"},
    {"no", "Norwegian"},  {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
    {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"},
};

}  // namespace

// The override wins over the build's own platform. isMobilePlatform and isEditor ask through here,
// so an override changes their answers too.
RuntimePlatform Application::platform() {
#ifdef __EMSCRIPTEN__
    return TheState().platformOverride.value_or(RuntimePlatform::WebGLPlayer);
#else
    return TheState().platformOverride.value_or(RuntimePlatform::LinuxPlayer);
#endif
}

void Application::SetPlatformOverride(std::optional<RuntimePlatform> aPlatform) {
    TheState().platformOverride = aPlatform;
}

bool Application::isMobilePlatform() {
    const RuntimePlatform current = platform();
    return current == RuntimePlatform::Android || current == RuntimePlatform::IPhonePlayer;
}

bool Application::isEditor() {
    const RuntimePlatform current = platform();
    return current == RuntimePlatform::LinuxEditor || current == RuntimePlatform::WindowsEditor ||
           current == RuntimePlatform::OSXEditor;
}

int Application::targetFrameRate() {
    return TheState().targetFrameRate;
}
void Application::SetTargetFrameRate(int aFrameRate) {
    TheState().targetFrameRate = aFrameRate;
}
bool Application::runInBackground() {
    return TheState().runInBackground;
}
void Application::SetRunInBackground(bool aState) {
    TheState().runInBackground = aState;
}
bool Application::isFocused() {
    return TheState().focused;
}
void Application::SetFocused(bool aState) {
    TheState().focused = aState;
}

std::filesystem::path Application::persistentDataPath() {
    return Prefs::DataDir();
}
std::filesystem::path Application::dataPath() {
    return TheState().dataPath;
}
void Application::SetDataPath(const std::filesystem::path& aPath) {
    TheState().dataPath = aPath;
}
// Empty in each build, including the browser one.
std::string Application::absoluteURL() {
    return {};
}

// Follows the POSIX order of precedence: LC_ALL, then LC_MESSAGES, then LANG, with an empty
// variable treated as unset.
std::string Application::systemLanguage() {
    std::string_view locale;
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') {
            locale = value;
            break;
        }
    }
    // Cuts off region, encoding and modifier: "de_DE.UTF-8" becomes "de", which gives German. "C",
    // or no locale at all, matches no entry and ends as "Unknown".
    const std::string_view code = locale.substr(0, locale.find_first_of("_.@"));
    for (const LanguageName& language : kLanguages) {
        if (language.code == code) {
            return std::string(language.name);
        }
    }
    return "Unknown";
}

// True means the request was accepted, not that a page was shown. The last opened address changes
// only when the result is true.
bool Application::OpenURL(const std::string& url) {
    State& state = TheState();
    if (!Uri::IsAbsoluteHttpUrl(url)) {
        Log::Warning("[Application] OpenURL ignored \"{}\": not an absolute http or https address",
                     Printable(url));
        return false;
    }
    // The variable only has to exist; even an empty value counts. The address is still recorded
    // and reported as opened, so callers can't tell the difference.
    if (std::getenv("TV_NO_BROWSER") != nullptr) {
        state.lastOpenedURL = url;
        Log::Info("[Application] OpenURL {} (no browser: TV_NO_BROWSER is set)", url);
        return true;
    }
#ifdef __EMSCRIPTEN__
    // The page opens it in a new tab (a pop-up blocker may refuse it outside a click).
    if (!web::OpenWindow(url)) {
        Log::Warning("[Application] OpenURL {}: the browser refused to open it", url);
        return false;
    }
    state.lastOpenedURL = url;
    Log::Info("[Application] OpenURL {}", url);
    return true;
#else
    // Children are collected here, at the next OpenURL, so the call never waits for a browser to
    // finish.
    ReapFinishedBrowsers(state);
    // An argv and no shell: the address is one argument whatever it holds.
    std::string program = "xdg-open";
    // argv needs writable char pointers, hence these copies. They must live until the spawn call
    // returns, and the list must end with a null pointer.
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // Finds the program through PATH and returns the error number directly, so errno is not
    // consulted. Success only says that the child was started; what xdg-open does afterwards is
    // not checked.
    const int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Error("[Application] OpenURL {}: cannot start xdg-open: {}", url,
                   std::strerror(error));
        return false;
    }
    state.browsers.push_back(pid);
    state.lastOpenedURL = url;
    Log::Info("[Application] OpenURL {}", url);
    return true;
#endif
}

std::string Application::lastOpenedURL() {
    return TheState().lastOpenedURL;
}

// The joined text is for the log only; the page and the handler get the arguments unchanged.
void Application::ExternalCallWithArgs(const std::string& function,
                                       const std::vector<std::string>& args) {
    std::string joined;
    for (const std::string& arg : args) {
        joined += joined.empty() ? "" : ", ";
        joined += Printable(arg);
    }
#ifdef __EMSCRIPTEN__
    if (!HostPage::ExternalCall(function, args)) {
        Log::Warning("[Application] ExternalCall {}({}): the page has no such function",
                     Printable(function), joined);
    }
#else
    Log::Info("[Application] ExternalCall {}({}): no hosting page", Printable(function), joined);
#endif
    // The handler runs in both kinds of build, and also after the page had no such function.
    if (const ExternalCallHandler& handler = TheState().externalCallHandler) {
        handler(function, args);
    }
}

void Application::SetExternalCallHandler(ExternalCallHandler aHandler) {
    TheState().externalCallHandler = std::move(aHandler);
}

// Returns at once and ends nothing. The flag stays set until Reset.
void Application::Quit() {
    TheState().quitRequested = true;
}
bool Application::QuitRequested() {
    return TheState().quitRequested;
}

void Application::Reset() {
    State& state = TheState();
    // Saved before the assignment below would discard the pids, because children started earlier
    // still have to be reaped. The platform override and the call handler are not kept, and the
    // data path is taken from InstallPaths again.
    std::vector<pid_t> browsers = std::move(state.browsers);
    state = State{};
    state.browsers = std::move(browsers);
}

}  // namespace tv
