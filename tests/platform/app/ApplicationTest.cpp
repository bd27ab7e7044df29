/*
 * Tests the application layer: which addresses may be opened and how they reach the desktop's
 * opener, the platform override, calls out to a host page, the quit flag, the data folder and the
 * language taken from the locale. One table of addresses drives three tests, so the two address
 * readers and OpenURL are held to the same answers. Application keeps its state in statics, so the
 * fixture resets it before and after each test. Several tests also change environment variables,
 * which belong to the whole process and have to be put back.
 */
#include "platform/app/Application.h"
#include "platform/app/MachineInfo.h"
#include "platform/app/Uri.h"
#include "platform/app/UriParts.h"
#include "platform/core/Log.h"
#include "platform/prefs/Prefs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

namespace {

using tv::Application;
using tv::RuntimePlatform;
using tv::Uri;

// No test may start a real browser.
const bool kNoBrowser = [] { return ::setenv("TV_NO_BROWSER", "1", 1) == 0; }();

// The reset on both sides keeps an override, a handler or a quit request from reaching the next
// test.
class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kNoBrowser);
        Application::Reset();
    }
    void TearDown() override { Application::Reset(); }
};

struct UrlCase {
    const char* name;
    // A std::string and not a plain pointer, because one case has a zero byte in the middle.
    std::string url;
    bool accepted;
    // Scheme and host are the expected parse results even for refused addresses, and are empty
    // where the text cannot be parsed at all.
    std::string scheme;
    std::string host;
};

// Three outcomes are mixed here: accepted, parsed but refused (ftp has a scheme and a host yet is
// not http), and not parsable, as with spaces or a newline. Letter case is kept as written, while
// the host comes without user, port or the brackets of an IPv6 address. The zero byte case gives
// its length of 24, 18 characters before the zero and 5 after it, since a plain literal would end
// at the zero.
const std::vector<UrlCase> kUrls = {
    {"http", "http://example.com", true, "http", "example.com"},
    {"https with path and query", "https://www.pemko.net/games?id=3#top", true, "https",
     "www.pemko.net"},
    {"upper case scheme", "HTTPS://EXAMPLE.COM/", true, "HTTPS", "EXAMPLE.COM"},
    {"port and user", "http://user@example.com:8080/x", true, "http", "example.com"},
    {"ipv6 host", "http://[::1]/", true, "http", "::1"},
    {"ftp", "ftp://example.com/file", false, "ftp", "example.com"},
    {"file", "file:///etc/passwd", false, "file", ""},
    {"javascript", "javascript:alert(1)", false, "javascript", ""},
    {"mailto", "mailto:cat@example.com", false, "mailto", ""},
    {"relative", "games/index.html", false, "", ""},
    {"protocol relative", "//example.com/x", false, "", "example.com"},
    {"no host", "http:example.com", false, "http", ""},
    {"empty host", "http://", false, "http", ""},
    {"empty", "", false, "", ""},
    {"inner space", "http://exa mple.com", false, "", ""},
    {"leading space", " http://example.com", false, "", ""},
    {"trailing newline", "http://example.com\n", false, "", ""},
    {"embedded nul", std::string("http://example.com\0.evil", 24), false, "", ""},
    {"option-like", "-http://example.com", false, "", ""},
};

// The browser build's own reader (no liburiparser there) must answer as the desktop's does.
TEST(UriPartsTest, TheBrowserBuildsReaderAgreesOnEveryAddress) {
    for (const UrlCase& c : kUrls) {
        SCOPED_TRACE(c.name);
        const tv::uri_detail::UriParts parts = tv::uri_detail::ParseUri(c.url);
        // The parts count only when valid is set; otherwise the table must expect an empty text.
        EXPECT_EQ(parts.valid ? parts.scheme : "", c.scheme);
        EXPECT_EQ(parts.valid ? parts.host : "", c.host);
        // Gets the invalid results as well and has to refuse them by itself.
        EXPECT_EQ(tv::uri_detail::IsAbsoluteHttp(parts), c.accepted);
    }
}

TEST_F(ApplicationTest, OnlyAbsoluteHttpAddressesAreAccepted) {
    for (const UrlCase& c : kUrls) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Uri::IsAbsoluteHttpUrl(c.url), c.accepted);
        EXPECT_EQ(Uri::Scheme(c.url), c.scheme);
        EXPECT_EQ(Uri::Host(c.url), c.host);
    }
}

TEST_F(ApplicationTest, OpenURLHandsOverOnlyAcceptedAddresses) {
    for (const UrlCase& c : kUrls) {
        SCOPED_TRACE(c.name);
        // Forgets the address of the case before, so that a refused one leaves lastOpenedURL
        // empty.
        Application::Reset();
        // Lives for one round of the loop, so a warning from an earlier case cannot satisfy this
        // one.
        const tv::LogCapture log;
        EXPECT_EQ(Application::OpenURL(c.url), c.accepted);
        EXPECT_EQ(log.Contains("OpenURL ignored", tv::Log::Level::Warning), !c.accepted);
        EXPECT_EQ(Application::lastOpenedURL(), c.accepted ? c.url : "");
    }
}

// A stand-in for xdg-open on the PATH records its arguments: the address must arrive as one
// argument, untouched, and never pass through a shell.
TEST_F(ApplicationTest, OpenURLStartsXdgOpenWithoutAShell) {
    namespace fs = std::filesystem;
    // The process id keeps two test runs on the same machine out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("tv-app-open-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path out = dir / "args.txt";
    {
        // The inner block closes the script before it is started; Linux refuses to execute a file
        // that is still open for writing.
        std::ofstream script(dir / "xdg-open");
        // Writes the number of arguments and the first one, each on a line of its own. The result
        // goes to a temporary name and is then renamed, so the file the test waits for appears
        // complete.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$TV_TEST_OUT.tmp\" && mv "
                  "\"$TV_TEST_OUT.tmp\" \"$TV_TEST_OUT\"\n";
    }
    // A new file has no execute permission by default, and a search along PATH needs it.
    fs::permissions(dir / "xdg-open", fs::perms::owner_all);
    // Copied because the pointer from getenv may not survive the setenv below. The folder goes in
    // front of the old value, so this script is found before an installed xdg-open.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    ::setenv("TV_TEST_OUT", out.c_str(), 1);
    ::unsetenv("TV_NO_BROWSER");

    // Contains $( ), a semicolon and a quote, which a shell would act on instead of passing along.
    // The space is written as %20, because an address with a plain space is refused.
    const std::string url = "http://example.com/$(touch%20" + (dir / "pwned").string() + ");x'y";
    const bool opened = Application::OpenURL(url);

    ::setenv("TV_NO_BROWSER", "1", 1);
    ::setenv("PATH", oldPath.c_str(), 1);
    // Asserted after the variables have been put back, since a failed ASSERT leaves the test at
    // once and would skip the restoring.
    ASSERT_TRUE(opened);
    // The script runs in a process of its own and may finish after OpenURL has returned. The wait
    // ends as soon as the file exists, or after 1000 * 10 ms = 10 s.
    for (int i = 0; i < 1000 && !fs::exists(out); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(out);
    const std::string args{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The leading 1 is the argument count: the address was not split, and it matches the original
    // byte for byte.
    EXPECT_EQ(args, "1\n" + url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
    fs::remove_all(dir);
}

TEST_F(ApplicationTest, PlatformOverrideDecidesPhoneBehaviour) {
    struct Case {
        // An empty value means no override, so the platform the test runs on shows through.
        std::optional<RuntimePlatform> forced;
        RuntimePlatform expected;
        bool mobile;
        bool editor;
    };
    const std::vector<Case> cases = {
        {std::nullopt, RuntimePlatform::LinuxPlayer, false, false},
        {RuntimePlatform::Android, RuntimePlatform::Android, true, false},
        {RuntimePlatform::IPhonePlayer, RuntimePlatform::IPhonePlayer, true, false},
        {RuntimePlatform::WebGLPlayer, RuntimePlatform::WebGLPlayer, false, false},
        {RuntimePlatform::LinuxEditor, RuntimePlatform::LinuxEditor, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tv::RuntimePlatformName(c.expected));
        Application::SetPlatformOverride(c.forced);
        EXPECT_EQ(Application::platform(), c.expected);
        EXPECT_EQ(Application::isMobilePlatform(), c.mobile);
        EXPECT_EQ(Application::isEditor(), c.editor);
        // The device type has to follow the override as well, or phone layout and phone input
        // could disagree.
        EXPECT_EQ(tv::MachineInfo::deviceType(),
                  c.mobile ? tv::DeviceType::Handheld : tv::DeviceType::Desktop);
    }
    // The last case left an override in place, so this shows that Reset removes it.
    Application::Reset();
    EXPECT_EQ(Application::platform(), RuntimePlatform::LinuxPlayer);
}

TEST_F(ApplicationTest, PlatformNamesRoundTrip) {
    for (const RuntimePlatform p : {RuntimePlatform::LinuxPlayer, RuntimePlatform::Android,
                                    RuntimePlatform::IPhonePlayer, RuntimePlatform::WebGLPlayer}) {
        EXPECT_EQ(tv::ParseRuntimePlatform(tv::RuntimePlatformName(p)), p);
    }
    // This parser wants the exact spelling of the platform name, so the lower case form that the
    // command line takes is refused here.
    EXPECT_EQ(tv::ParseRuntimePlatform("android"), std::nullopt);
    EXPECT_EQ(tv::ParseRuntimePlatform(""), std::nullopt);
    // The command line also takes the short names its help lists.
    EXPECT_EQ(tv::ParsePlatformOption("android"), tv::RuntimePlatform::Android);
    EXPECT_EQ(tv::ParsePlatformOption("iphone"), tv::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(tv::ParsePlatformOption("webgl"), tv::RuntimePlatform::WebGLPlayer);
    // The short name for no phone and no browser leads to the Linux player.
    EXPECT_EQ(tv::ParsePlatformOption("desktop"), tv::RuntimePlatform::LinuxPlayer);
    // The full names are accepted beside the short ones.
    EXPECT_EQ(tv::ParsePlatformOption("Android"), tv::RuntimePlatform::Android);
    EXPECT_EQ(tv::ParsePlatformOption("amiga"), std::nullopt);
}

TEST_F(ApplicationTest, ExternalCallPassesCultureFreeArgumentsAndDoesNothingElse) {
    // The handler writes into these locals by reference, so it has to be removed before they go
    // out of scope.
    std::string function;
    std::vector<std::string> args;
    Application::SetExternalCallHandler(
        [&](const std::string& f, const std::vector<std::string>& a) {
            function = f;
            args = a;
        });
    // Each value becomes one text: the comma does not split the first, -140.0f loses its fraction,
    // 0.1f stays "0.1" without the extra digits of its binary value, and the flag becomes a word.
    Application::ExternalCall("console.log", "text, with comma", 42, -140.0f, 2.5, 0.1f, true);
    EXPECT_EQ(function, "console.log");
    EXPECT_EQ(args,
              (std::vector<std::string>{"text, with comma", "42", "-140", "2.5", "0.1", "true"}));

    Application::SetExternalCallHandler(nullptr);
    Application::ExternalCall("noHandler");  // no page, no handler: harmless
}

TEST_F(ApplicationTest, QuitIsARequestTheLoopReads) {
    EXPECT_FALSE(Application::QuitRequested());
    // Sets a flag and returns; the process goes on, which is why the test can still check the
    // result.
    Application::Quit();
    EXPECT_TRUE(Application::QuitRequested());
    Application::Reset();
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(ApplicationTest, PersistentDataPathIsThePreferencesFolder) {
    // The data path is not set anywhere else here: it follows the folder the preferences were
    // opened with.
    tv::Prefs::Open(std::filesystem::temp_directory_path() / "tv-app-test-prefs");
    EXPECT_EQ(Application::persistentDataPath(),
              std::filesystem::temp_directory_path() / "tv-app-test-prefs");
    // Closed before the folder is deleted, so the preferences are no longer in use when their
    // files go.
    tv::Prefs::Close();
    std::filesystem::remove_all(std::filesystem::temp_directory_path() / "tv-app-test-prefs");
    EXPECT_EQ(Application::absoluteURL(), "");
}

TEST_F(ApplicationTest, SystemLanguageComesFromTheLocale) {
    struct Case {
        // No value means the variable is unset, which is a different case from one set to an empty
        // text.
        std::optional<std::string> lcAll;
        std::optional<std::string> lang;
        std::string expected;
    };
    // LC_ALL wins over LANG, so fr_CA beats de_DE, but an empty LC_ALL counts as unset and lets
    // pt_BR through. Region, character set and modifier play no part, and the C locale has no
    // language to report.
    const std::vector<Case> cases = {
        {std::nullopt, "de_DE.UTF-8", "German"}, {"fr_CA", "de_DE.UTF-8", "French"},
        {"", "pt_BR.UTF-8@euro", "Portuguese"},  {std::nullopt, "ja", "Japanese"},
        {std::nullopt, "C.UTF-8", "Unknown"},    {std::nullopt, std::nullopt, "Unknown"},
    };
    // By the usual locale rules LC_MESSAGES ranks between LC_ALL and LANG, so a value from the
    // user's own session could override the LANG under test.
    const char* oldMessages = std::getenv("LC_MESSAGES");
    // Saved as a copy, because changing the environment may invalidate the pointer getenv
    // returned.
    const std::optional<std::string> savedMessages =
        oldMessages ? std::optional<std::string>(oldMessages) : std::nullopt;
    ::unsetenv("LC_MESSAGES");
    // Used for the cases and again for restoring, so a variable that was unset at the start ends
    // up unset and not empty.
    const auto set = [](const char* name, const std::optional<std::string>& value) {
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    };
    const char* oldAll = std::getenv("LC_ALL");
    const char* oldLang = std::getenv("LANG");
    const std::optional<std::string> savedAll =
        oldAll ? std::optional<std::string>(oldAll) : std::nullopt;
    const std::optional<std::string> savedLang =
        oldLang ? std::optional<std::string>(oldLang) : std::nullopt;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang.value_or("<unset>"));
        set("LC_ALL", c.lcAll);
        set("LANG", c.lang);
        // A failed EXPECT does not leave the loop, so the restoring after it is still reached.
        EXPECT_EQ(Application::systemLanguage(), c.expected);
    }
    set("LC_ALL", savedAll);
    set("LANG", savedLang);
    set("LC_MESSAGES", savedMessages);
}

}  // namespace
