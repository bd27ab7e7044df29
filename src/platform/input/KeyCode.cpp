/*
 * Translates key codes to text names and back through a single constant table. A key may have
 * several rows, so several spellings lead to one key, while the way back gives just the first of
 * them. The replay script uses both directions to write and read key events, and the SDL
 * translator uses the name lookup to tell whether a character code is a known key. Changing a name
 * here therefore changes which replay files can be read.
 */
#include "platform/input/KeyCode.h"

#include <algorithm>
#include <cctype>

namespace tv {

namespace {

// One row of the table. The names view string literals, so the views that KeyName returns stay
// valid for the whole run.
struct KeyNameEntry {
    KeyCode key;
    std::string_view name;
};

// The first entry of a key is its canonical name.
constexpr KeyNameEntry kNames[] = {
    {KeyCode::Backspace, "backspace"},
    {KeyCode::Tab, "tab"},
    {KeyCode::Clear, "clear"},
    {KeyCode::Return, "return"},
    {KeyCode::Pause, "pause"},
    {KeyCode::Escape, "escape"},
    {KeyCode::Escape, "esc"},
    {KeyCode::Space, "space"},
    {KeyCode::Exclaim, "!"},
    {KeyCode::DoubleQuote, "\""},
    {KeyCode::Hash, "#"},
    {KeyCode::Dollar, "$"},
    {KeyCode::Ampersand, "&"},
    {KeyCode::Quote, "'"},
    {KeyCode::LeftParen, "("},
    {KeyCode::RightParen, ")"},
    {KeyCode::Asterisk, "*"},
    {KeyCode::Plus, "+"},
    {KeyCode::Comma, ","},
    {KeyCode::Minus, "-"},
    {KeyCode::Period, "."},
    {KeyCode::Slash, "/"},
    {KeyCode::Alpha0, "0"},
    {KeyCode::Alpha1, "1"},
    {KeyCode::Alpha2, "2"},
    {KeyCode::Alpha3, "3"},
    {KeyCode::Alpha4, "4"},
    {KeyCode::Alpha5, "5"},
    {KeyCode::Alpha6, "6"},
    {KeyCode::Alpha7, "7"},
    {KeyCode::Alpha8, "8"},
    {KeyCode::Alpha9, "9"},
    {KeyCode::Colon, ":"},
    {KeyCode::Semicolon, ";"},
    {KeyCode::Less, "<"},
    {KeyCode::Equals, "="},
    {KeyCode::Greater, ">"},
    {KeyCode::Question, "?"},
    {KeyCode::At, "@"},
    {KeyCode::LeftBracket, "["},
    {KeyCode::Backslash, "\\"},
    {KeyCode::RightBracket, "]"},
    {KeyCode::Caret, "^"},
    {KeyCode::Underscore, "_"},
    {KeyCode::BackQuote, "`"},
    {KeyCode::A, "a"},
    {KeyCode::B, "b"},
    {KeyCode::C, "c"},
    {KeyCode::D, "d"},
    {KeyCode::E, "e"},
    {KeyCode::F, "f"},
    {KeyCode::G, "g"},
    {KeyCode::H, "h"},
    {KeyCode::I, "i"},
    {KeyCode::J, "j"},
    {KeyCode::K, "k"},
    {KeyCode::L, "l"},
    {KeyCode::M, "m"},
    {KeyCode::N, "n"},
    {KeyCode::O, "o"},
    {KeyCode::P, "p"},
    {KeyCode::Q, "q"},
    {KeyCode::R, "r"},
    {KeyCode::S, "s"},
    {KeyCode::T, "t"},
    {KeyCode::U, "u"},
    {KeyCode::V, "v"},
    {KeyCode::W, "w"},
    {KeyCode::X, "x"},
    {KeyCode::Y, "y"},
    {KeyCode::Z, "z"},
    {KeyCode::Delete, "delete"},
    {KeyCode::Keypad0, "[0]"},
    {KeyCode::Keypad1, "[1]"},
    {KeyCode::Keypad2, "[2]"},
    {KeyCode::Keypad3, "[3]"},
    {KeyCode::Keypad4, "[4]"},
    {KeyCode::Keypad5, "[5]"},
    {KeyCode::Keypad6, "[6]"},
    {KeyCode::Keypad7, "[7]"},
    {KeyCode::Keypad8, "[8]"},
    {KeyCode::Keypad9, "[9]"},
    {KeyCode::KeypadPeriod, "[.]"},
    {KeyCode::KeypadDivide, "[/]"},
    {KeyCode::KeypadMultiply, "[*]"},
    {KeyCode::KeypadMinus, "[-]"},
    {KeyCode::KeypadPlus, "[+]"},
    {KeyCode::KeypadEnter, "enter"},
    {KeyCode::KeypadEnter, "[enter]"},
    {KeyCode::KeypadEquals, "[=]"},
    {KeyCode::UpArrow, "up"},
    {KeyCode::DownArrow, "down"},
    {KeyCode::RightArrow, "right"},
    {KeyCode::LeftArrow, "left"},
    {KeyCode::Insert, "insert"},
    {KeyCode::Home, "home"},
    {KeyCode::End, "end"},
    {KeyCode::PageUp, "page up"},
    {KeyCode::PageDown, "page down"},
    {KeyCode::F1, "f1"},
    {KeyCode::F2, "f2"},
    {KeyCode::F3, "f3"},
    {KeyCode::F4, "f4"},
    {KeyCode::F5, "f5"},
    {KeyCode::F6, "f6"},
    {KeyCode::F7, "f7"},
    {KeyCode::F8, "f8"},
    {KeyCode::F9, "f9"},
    {KeyCode::F10, "f10"},
    {KeyCode::F11, "f11"},
    {KeyCode::F12, "f12"},
    {KeyCode::F13, "f13"},
    {KeyCode::F14, "f14"},
    {KeyCode::F15, "f15"},
    {KeyCode::Numlock, "numlock"},
    {KeyCode::CapsLock, "caps lock"},
    {KeyCode::ScrollLock, "scroll lock"},
    {KeyCode::RightShift, "right shift"},
    {KeyCode::LeftShift, "left shift"},
    {KeyCode::RightControl, "right ctrl"},
    {KeyCode::RightControl, "right control"},
    {KeyCode::LeftControl, "left ctrl"},
    {KeyCode::LeftControl, "left control"},
    {KeyCode::RightAlt, "right alt"},
    {KeyCode::LeftAlt, "left alt"},
    {KeyCode::RightCommand, "right cmd"},
    {KeyCode::LeftCommand, "left cmd"},
    {KeyCode::AltGr, "alt gr"},
    {KeyCode::Help, "help"},
    {KeyCode::Print, "print"},
    {KeyCode::Print, "print screen"},
    {KeyCode::SysReq, "sys req"},
    {KeyCode::SysReq, "sysreq"},
    {KeyCode::Break, "break"},
    {KeyCode::Menu, "menu"},
    {KeyCode::Mouse0, "mouse 0"},
    {KeyCode::Mouse1, "mouse 1"},
    {KeyCode::Mouse2, "mouse 2"},
};

// The sizes are compared first, which also keeps std::equal from reading past the end of b. The
// casts to unsigned char are needed because std::tolower is undefined for negative values, which a
// plain char can hold for bytes from 0x80 up.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Scans from the top and stops at the first row of the key, so the order of rows matters: Escape
// gives "escape" and not "esc", KeypadEnter gives "enter" and not "[enter]".
std::string_view KeyName(KeyCode key) {
    for (const KeyNameEntry& entry : kNames) {
        if (entry.key == key) return entry.name;
    }
    // This word has no row in the table, so KeyFromName does not accept it.
    // SdlInputTranslator::KeyFromSdl compares against exactly this text to spot codes without a
    // key, so the two must change together.
    return "none";
}

// The whole name has to match, inner blanks included: "Left Shift" finds LeftShift, while "left
// shift" with two blanks or an empty name gives nullopt. Note that "enter" is the keypad's key and
// "return" the main one.
std::optional<KeyCode> KeyFromName(std::string_view name) {
    for (const KeyNameEntry& entry : kNames) {
        if (EqualsIgnoringCase(entry.name, name)) return entry.key;
    }
    return std::nullopt;
}

// Print and SysReq stand in for each other, and the relation holds in both directions. A key
// without a partner gives nullopt.
std::optional<KeyCode> KeyAlias(KeyCode key) {
    if (key == KeyCode::Print) return KeyCode::SysReq;
    if (key == KeyCode::SysReq) return KeyCode::Print;
    return std::nullopt;
}

}  // namespace tv
