/*
 * Checks the StringExtensions helpers with tables of inputs and expected results, from letter case
 * and truncation to colours and leet text. A loop feeds the rows in and names the failing one. In
 * these rows bad or empty input gives a fallback result, not an exception.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/StringExtensions.h"

using namespace tabbyvale;

namespace {

struct TextCase {
    std::string in;
    std::string out;
};

TEST(StringExtensions, FirstCharacterCase) {
    // The last row starts with C3 A9, a two-byte UTF-8 letter that has a capital but is expected
    // to stay as it is.
    const TextCase upper[] = {{"cat", "Cat"},     {"c", "C"},
                              {"", ""},           {"Cat", "Cat"},
                              {"ab cd", "Ab cd"}, {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"}};
    for (const TextCase& c : upper)
        EXPECT_EQ(StringExtensions::FirstCharToUpper(c.in), c.out) << c.in;
    const TextCase lower[] = {{"CAT", "cAT"}, {"C", "c"}, {"", ""}, {"1A", "1A"}};
    for (const TextCase& c : lower)
        EXPECT_EQ(StringExtensions::FirstCharToLower(c.in), c.out) << c.in;
}

TEST(StringExtensions, Checks) {
    EXPECT_EQ(StringExtensions::CleanString("Grey cat #2, caf\xC3\xA9!"), "Greycat2caf");
    EXPECT_TRUE(StringExtensions::IsValidEmailAddress("cat@example.com"));
    EXPECT_FALSE(StringExtensions::IsValidEmailAddress("cat@example"));
    EXPECT_FALSE(StringExtensions::IsValidEmailAddress("cat.example"));
    // Both ends are allowed: 6 and 16 characters pass, 5 and 17 do not.
    const std::pair<std::string, bool> lengths[] = {
        {"12345", false},
        {"123456", true},
        {std::string(16, 'a'), true},
        {std::string(17, 'a'), false},
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true}};
    for (const auto& [text, ok] : lengths)
        EXPECT_EQ(StringExtensions::IsCorrectLength(text), ok) << text;
    for (const char c : std::string("!@#$%^&*()_+")) {
        EXPECT_TRUE(StringExtensions::ContainsForbiddenCharacters(std::string("name") + c)) << c;
    }
    EXPECT_FALSE(StringExtensions::ContainsForbiddenCharacters("plain-name.1"));
}

TEST(StringExtensions, Truncate) {
    struct Case {
        std::string text;
        int maxLength;
        std::string postScript;
        std::string result;
    };
    // maxLength includes the postscript: with 5 and two dots, three letters are kept. A text that
    // just fits is not touched, and a negative length counts as 0. The last row has four
    // characters in six bytes and a limit of three, and keeps two of them before its dot, so
    // lengths are counted in characters.
    const Case cases[] = {
        {"abcdefgh", 5, "..", "abc.."},
        {"abcde", 5, "..", "abcde"},
        {"abcdefgh", 5, "", "abcde"},
        {"", 0, "..", ""},
        // A postscript longer than the room: the text is cut without it.
        {"abcdefgh", 2, "...", "ab"},
        {"abcdefgh", 0, "..", ""},
        {"abcdefgh", -4, "..", ""},
        {"\xC3\xA9t\xC3\xA9s", 3, ".", "\xC3\xA9t."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringExtensions::Truncate(c.text, c.maxLength, c.postScript), c.result)
            << c.text << " " << c.maxLength << " " << c.postScript;
    }
    EXPECT_EQ(StringExtensions::Truncate("abcdefgh", 3), "abc");
}

TEST(StringExtensions, ToColor) {
    // Two hex digits make one channel, divided by 255: 80 is 128, and 66 is 102, or 0.4. Six
    // digits give full alpha.
    EXPECT_EQ(StringExtensions::ToColor("FF8000"), tv::Color(1.0f, 128.0f / 255.0f, 0.0f, 1.0f));
    EXPECT_EQ(StringExtensions::ToColor("ffff66"), tv::Color(1.0f, 1.0f, 0.4f, 1.0f));
    EXPECT_EQ(StringExtensions::ToColor("000000ff"), tv::Color(0.0f, 0.0f, 0.0f, 1.0f));
    // Bad or missing digits: opaque black.
    for (const char* bad : {"", "FF", "GG0000", "#FF0000", "12345"}) {
        EXPECT_EQ(StringExtensions::ToColor(bad), tv::Color(0.0f, 0.0f, 0.0f, 1.0f)) << bad;
    }
}

TEST(StringExtensions, IsURL) {
    EXPECT_TRUE(StringExtensions::IsURL("https://example.com/cat?x=1"));
    EXPECT_TRUE(StringExtensions::IsURL("http://example.com"));
    for (const char* not_ :
         {"ftp://example.com", "example.com", "/path", "", "https://exa mple.com"}) {
        EXPECT_FALSE(StringExtensions::IsURL(not_)) << not_;
    }
}

TEST(StringExtensions, Unl33t) {
    const TextCase cases[] = {
        {"H3LL0", "HELLO"},
        {"1337", "IEET"},
        {"5p34k", "SpEAk"},
        {"@^!<(", "AAICC"},
        {"|)|>", "DD"},
        {"/-/[-]]-[", "HHH"},
        {"|_ _/ _|", "L J J"},
        {"\\/", "V"},
        // Earlier rules eat the later patterns: "<" (rule 16) leaves nothing for "><" (29), and
        // "/\" (rule 10) takes the middle of "\/\/" (27), so the doubled pattern never gives W
        // and the leet text for WOW comes out as below.
        {"><", ">C"},
        {"\\/\\/", "\\A/"},
        {"\\/\\/0\\/\\/", "\\A/O\\A/"},
        // The digit rules run first, so the patterns with digits never match.
        {"|3", "|E"},
        {"/3", "/E"},
        {"", ""},
    };
    // The rules run one after another over the whole text, so the result of one is the input of
    // the next. In 5p34k the digits become S, E and A, while p and k come through in their own
    // case.
    for (const TextCase& c : cases) EXPECT_EQ(StringExtensions::Unl33t(c.in), c.out) << c.in;
    EXPECT_EQ(StringExtensions::LeetRules().size(), 29u);
    // The list counts from 0, so index 9 is the rule called 10 in the table above.
    EXPECT_EQ(StringExtensions::LeetRules()[9].first, "/\\");
}

}  // namespace
