/*
 * Checks the mapping between key names and key codes in both directions, first with chosen names
 * and then with the name of each code.
 */
#include "platform/input/KeyCode.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tv {
namespace {

TEST(KeyCodeTest, NamesTheGameUses) {
    // Case does not matter, and several names may lead to one key. Similar keys stay apart:
    // "return" and "enter" differ, as do "0" and "[0]".
    const std::vector<std::pair<std::string, KeyCode>> cases = {
        {"a", KeyCode::A},
        {"m", KeyCode::M},
        {"return", KeyCode::Return},
        {"enter", KeyCode::KeypadEnter},
        {"left shift", KeyCode::LeftShift},
        {"Left Shift", KeyCode::LeftShift},
        {"tab", KeyCode::Tab},
        {"sys req", KeyCode::SysReq},
        {"sysreq", KeyCode::SysReq},
        {"print", KeyCode::Print},
        {"print screen", KeyCode::Print},
        {"space", KeyCode::Space},
        {"up", KeyCode::UpArrow},
        {"left", KeyCode::LeftArrow},
        {"0", KeyCode::Alpha0},
        {"9", KeyCode::Alpha9},
        {"[0]", KeyCode::Keypad0},
        {"f1", KeyCode::F1},
        {"F12", KeyCode::F12},
        {"escape", KeyCode::Escape},
        {"esc", KeyCode::Escape},
        {"left ctrl", KeyCode::LeftControl},
        {"mouse 0", KeyCode::Mouse0},
    };
    for (const auto& [name, key] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(KeyFromName(name), key);
    }
    // An unknown name gives an empty result. The space in "left shift" is required, although
    // "sysreq" is accepted as a spelling of its own.
    EXPECT_FALSE(KeyFromName(""));
    EXPECT_FALSE(KeyFromName("leftshift"));
    EXPECT_FALSE(KeyFromName("f16"));
}

TEST(KeyCodeTest, EveryCanonicalNameReadsBack) {
    int named = 0;
    for (int code = 1; code < kKeyCodeCount; ++code) {
        const auto key = static_cast<KeyCode>(code);
        const std::string_view name = KeyName(key);
        // Codes without a key are called "none" and have nothing to read back.
        if (name == "none") continue;
        ++named;
        EXPECT_EQ(KeyFromName(name), key) << name;
    }
    // Keeps the test from passing merely because nearly all codes were skipped.
    EXPECT_GT(named, 120);
}

}  // namespace
}  // namespace tv
