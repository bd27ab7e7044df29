/*
 * Checks how text becomes positioned glyphs, with a made-up font whose round advances let expected
 * positions be worked out by hand. The layout tests build that font from JSON, lay a string out
 * and compare characters per line, positions, widths or colours. Decoding and failed font loads
 * are checked apart from layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/UIFont.h"
#include "platform/ui/UITextLayout.h"

using namespace tv;

namespace {

// Every glyph 10 pixels wide at a baked height of 20, so a size of 20 lays out in tens; "AV"
// kerns by -2.
UIFont MonoFont() {
    std::string glyphs;
    for (int c = 32; c < 127; ++c) {
        if (!glyphs.empty()) glyphs += ",";
        glyphs += "\"" + std::to_string(c) +
                  "\": {\"x\": 0, \"y\": 0, \"w\": 8, \"h\": 12, \"xoff\": 1, \"yoff\": -12, "
                  "\"advance\": 10}";
    }
    UIFont font;
    const std::string json =
        "{\"pixelHeight\": 20, \"lineHeight\": 24, \"ascent\": 16, \"descent\": -4, "
        "\"width\": 64, \"height\": 64, \"texture\": \"F.png\", \"glyphs\": {" +
        glyphs + "}, \"kerning\": [[65, 86, -2]]}";
    EXPECT_TRUE(font.LoadJson(json));
    return font;
}

std::vector<std::string> Lines(const std::vector<UITextLine>& lines) {
    std::vector<std::string> out;
    for (const UITextLine& line : lines) {
        std::string text;
        // Narrowing to one char keeps the value only for ASCII, which is all the layout tests use.
        for (const UITextGlyph& g : line.glyphs) text += static_cast<char>(g.codepoint);
        out.push_back(text);
    }
    return out;
}

}  // namespace

TEST(TextLayout, WrapsAtSpacesAndInsideWordsTooLongForALine) {
    const UIFont font = MonoFont();
    struct Case {
        const char* text;
        float maxWidth;
        std::vector<std::string> lines;
    };
    // A maxWidth of 0 sets no limit. At 75, "one two " is 80 wide with its last space but 70
    // without it, so trailing spaces don't count. At 35, three glyphs (30) fit and a fourth (40)
    // doesn't, so "three" is cut after "thr".
    const Case cases[] = {
        {"one two three", 0, {"one two three"}},
        {"one two three", 75, {"one two ", "three"}},
        {"one two three", 35, {"one ", "two ", "thr", "ee"}},
        {"abcdefgh", 35, {"abc", "def", "gh"}},
        {"first\nsecond", 0, {"first", "second"}},
        {"", 0, {""}},
    };
    for (const Case& c : cases) {
        UITextSettings settings;
        settings.fontSize = 20;
        settings.maxWidth = c.maxWidth;
        EXPECT_EQ(Lines(UITextLayout::Layout(font, c.text, settings)), c.lines)
            << c.text << " in " << c.maxWidth;
    }
}

TEST(TextLayout, MeasuresWithKerningAndWithoutTrailingSpaces) {
    const UIFont font = MonoFont();
    UITextSettings settings;
    settings.fontSize = 40;  // twice the baked size
    const auto lines = UITextLayout::Layout(font, "AV ", settings);
    ASSERT_EQ(lines.size(), 1u);
    // At scale 2 the advance is 20 and the kerning -4, so V starts at 16 and the line ends at 16 +
    // 20 = 36, the space left out.
    EXPECT_FLOAT_EQ(lines[0].glyphs[1].x, 20.0f - 4.0f);
    EXPECT_FLOAT_EQ(lines[0].width, 36.0f);
    EXPECT_FLOAT_EQ(UITextLayout::LineHeight(font, settings), 48.0f);
}

TEST(TextLayout, MarkupColoursRunsUnlessEncodingIsOff) {
    const UIFont font = MonoFont();
    UITextSettings settings;
    settings.color = Color(0.2f, 0.2f, 0.2f, 0.6f);
    auto lines = UITextLayout::Layout(font, "a[ffff66]b[-]c", settings);
    ASSERT_EQ(Lines(lines), std::vector<std::string>{"abc"});
    EXPECT_EQ(lines[0].glyphs[0].color, settings.color);
    // Hex 66 is 102 / 255 = 0.4; the markup gives no alpha, so the settings' 0.6 stays.
    EXPECT_EQ(lines[0].glyphs[1].color, Color(1.0f, 1.0f, 0.4f, 0.6f));
    EXPECT_EQ(lines[0].glyphs[2].color, settings.color);
    settings.encoding = false;
    lines = UITextLayout::Layout(font, "a[-]", settings);
    EXPECT_EQ(Lines(lines), std::vector<std::string>{"a[-]"});
}

TEST(TextLayout, DecodesUtf8AndKeepsStrayBytes) {
    EXPECT_EQ(UITextLayout::DecodeUtf8("a\xC3\xA9z"), (std::vector<uint32_t>{'a', 0xE9, 'z'}));
    EXPECT_EQ(UITextLayout::DecodeUtf8("\xE2\x82\xAC"), (std::vector<uint32_t>{0x20AC}));
    // 0xE9 opens a three-byte sequence but 't' can't continue it, and 0xC3 has nothing after it;
    // both come out as their own byte values.
    EXPECT_EQ(UITextLayout::DecodeUtf8("\xE9t\xC3"), (std::vector<uint32_t>{0xE9, 't', 0xC3}));
}

TEST(TextLayout, AFontIndexThatDoesNotParseLeavesTheFontAsItWas) {
    UIFont font = MonoFont();
    // Valid JSON, but its glyph key is not a number and the glyph is empty.
    EXPECT_FALSE(font.LoadJson("{\"pixelHeight\": 20, \"glyphs\": {\"x\": {}}}"));
    EXPECT_FALSE(font.LoadJson("not json"));
    EXPECT_FLOAT_EQ(font.pixelHeight(), 20.0f);
    ASSERT_NE(font.Find('A'), nullptr);
    EXPECT_EQ(font.Find(0x4E00), nullptr);
}
