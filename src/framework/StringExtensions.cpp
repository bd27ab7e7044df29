/*
 * Offers text helpers for names, input checks, colours and leet spelling. Lengths and cuts count
 * UTF-8 characters, not bytes: CharacterCount and OffsetOfCharacter skip continuation bytes, and
 * Truncate builds on both. Letter and digit tests cover ASCII alone, so other letters are never
 * converted. The leet rules are built on first use and kept in static fields for later calls.
 */
#include "framework/StringExtensions.h"

#include "platform/app/Uri.h"

namespace tabbyvale {
namespace {

bool IsContinuationByte(char c) {
    // Bytes after the first of a multi-byte UTF-8 character have the form 10xxxxxx; the cast keeps
    // the test independent of whether char is signed.
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::size_t CharacterCount(std::string_view aText) {
    std::size_t count = 0;
    for (const char c : aText) {
        if (!IsContinuationByte(c)) ++count;
    }
    return count;
}

// Byte offset of the start of character aCount (the text's size when it has fewer).
std::size_t OffsetOfCharacter(std::string_view aText, std::size_t aCount) {
    std::size_t seen = 0;
    for (std::size_t i = 0; i < aText.size(); ++i) {
        if (!IsContinuationByte(aText[i])) {
            // Stops on a first byte only, so a cut here never splits a character. In "aéb"
            // character 2 starts at byte 3, since "é" takes two bytes.
            if (seen == aCount) return i;
            ++seen;
        }
    }
    return aText.size();
}

std::string ChangeFirst(const std::string& aText, bool anUpper) {
    const auto change = [anUpper](char c) {
        if (anUpper && c >= 'a' && c <= 'z') return static_cast<char>(c - 'a' + 'A');
        if (!anUpper && c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
        return c;
    };
    std::string text = aText;
    // Empty text must not reach text[0], and the loop handles it by doing nothing. With two or
    // more characters the first byte exists; if it belongs to a non-ASCII letter, it stays as it
    // is.
    if (CharacterCount(text) < 2) {
        for (char& c : text) c = change(c);
    } else {
        text[0] = change(text[0]);
    }
    return text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // -1 cannot be mistaken for a digit value, which lies between 0 and 15.
    return -1;
}

}  // namespace

std::string StringExtensions::FirstCharToUpper(const std::string& str) {
    return ChangeFirst(str, true);
}

std::string StringExtensions::FirstCharToLower(const std::string& str) {
    return ChangeFirst(str, false);
}

std::string StringExtensions::CleanString(const std::string& str) {
    std::string text;
    for (const char c : str) {
        // Drops spaces, punctuation and every byte of a non-ASCII character: "a-é 1" becomes "a1".
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            text.push_back(c);
    }
    return text;
}

bool StringExtensions::IsValidEmailAddress(const std::string& str) {
    return str.find('@') != std::string::npos && str.find('.') != std::string::npos;
}

bool StringExtensions::IsCorrectLength(const std::string& str) {
    const std::size_t length = CharacterCount(str);
    // Both limits are allowed, and an accented letter counts once.
    return length >= 6 && length <= 16;
}

bool StringExtensions::ContainsForbiddenCharacters(const std::string& str) {
    return str.find_first_of("!@#$%^&*()_+") != std::string::npos;
}

std::string StringExtensions::Truncate(const std::string& str, int maxLength) {
    return Truncate(str, maxLength, "");
}

std::string StringExtensions::Truncate(const std::string& str, int maxLength,
                                       const std::string& postScript) {
    const long long length = static_cast<long long>(CharacterCount(str));
    if (str.empty() || length <= maxLength) {
        return str;
    }
    // Handled before the casts to size_t below, where a negative length would turn into a huge
    // one.
    if (maxLength <= 0) {
        return "";
    }
    // The suffix counts towards the limit: "abcdefgh" with 5 and "..." keeps 2 characters and
    // gives "ab...".
    const long long kept =
        static_cast<long long>(maxLength) - static_cast<long long>(CharacterCount(postScript));
    // A suffix longer than the limit is left out and the text is simply cut: the same text with 2
    // gives "ab".
    if (kept < 0) {
        return str.substr(0, OffsetOfCharacter(str, static_cast<std::size_t>(maxLength)));
    }
    return str.substr(0, OffsetOfCharacter(str, static_cast<std::size_t>(kept))) + postScript;
}

// Reads three pairs of hex digits and ignores what follows them. "FF8000" gives 255, 128 and 0, so
// about (1, 0.5, 0).
tv::Color StringExtensions::ToColor(const std::string& hex) {
    int channels[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        const std::size_t at = static_cast<std::size_t>(i) * 2;
        const int high = at < hex.size() ? HexDigit(hex[at]) : -1;
        const int low = at + 1 < hex.size() ? HexDigit(hex[at + 1]) : -1;
        // Text that is too short or holds another character, a leading "#" included, gives opaque
        // black instead of an error.
        if (high < 0 || low < 0) return tv::Color(0.0f, 0.0f, 0.0f, 1.0f);
        channels[i] = high * 16 + low;
    }
    return tv::Color(channels[0] / 255.0f, channels[1] / 255.0f, channels[2] / 255.0f, 1.0f);
}

bool StringExtensions::IsURL(const std::string& str) {
    return tv::Uri::IsAbsoluteHttpUrl(str);
}

const std::vector<std::pair<std::string, std::string>>& StringExtensions::LeetRules() {
    // The flag makes the build happen once; callers get a reference to the shared list, not a
    // copy.
    if (!leetRulesAvailable) BuildLeetRules();
    return leetRules;
}

void StringExtensions::BuildLeetRules() {
    leetRules = {
        {"1", "I"},  {"2", "Z"},   {"3", "E"},      {"4", "A"},   {"5", "S"},  {"6", "G"},
        {"7", "T"},  {"8", "B"},   {"0", "O"},      {"/\\", "A"}, {"@", "A"},  {"^", "A"},
        {"13", "B"}, {"/3", "B"},  {"|3", "B"},     {"<", "C"},   {"(", "C"},  {"|)", "D"},
        {"|>", "D"}, {"/-/", "H"}, {"[-]", "H"},    {"]-[", "H"}, {"!", "I"},  {"|_", "L"},
        {"_/", "J"}, {"_|", "J"},  {"\\/\\/", "W"}, {"\\/", "V"}, {"><", "X"},
    };
    leetRulesAvailable = true;
}

std::string StringExtensions::Unl33t(const std::string& str) {
    std::string text = str;
    // The rules run in list order, each on the result of the one before, so the order matters.
    // "1337" turns into "I337", then "IEE7", then "IEET".
    for (const auto& [pattern, replacement] : LeetRules()) {
        std::string next;
        std::size_t from = 0;
        for (std::size_t at = text.find(pattern); at != std::string::npos;
             at = text.find(pattern, from)) {
            next.append(text, from, at - from);
            next += replacement;
            // The search resumes behind the match in the unchanged text, so a rule never rescans
            // its own replacement.
            from = at + pattern.size();
        }
        next.append(text, from, std::string::npos);
        text = std::move(next);
    }
    return text;
}
}  // namespace tabbyvale
