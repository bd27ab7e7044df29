#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace tv {

class UIFont;

// One character placed on its line: the pen position where it starts and how far it goes.
struct UITextGlyph {
    uint32_t codepoint = 0;
    float x = 0.0f;
    float advance = 0.0f;
    Color color = Color::white;
};

struct UITextLine {
    std::vector<UITextGlyph> glyphs;
    float width = 0.0f;  // without trailing spaces
};

struct UITextSettings {
    float fontSize = 24.0f;
    // Lines break at spaces (or inside a word too long for a line) beyond this width;
    // 0 keeps every line whole.
    float maxWidth = 0.0f;
    float spacingY = 0.0f;
    // Reads the colour markup; off, the brackets print as written.
    bool encoding = true;
    Color color = Color::white;
};

// Breaks label text into lines of placed characters, in interface pixels at the asked size.
class UITextLayout {
public:
    static std::vector<UITextLine> Layout(const UIFont& font, std::string_view text,
                                          const UITextSettings& settings);
    static float LineHeight(const UIFont& font, const UITextSettings& settings);
    // Code points of UTF-8 text; a malformed byte stands for itself (Latin-1), so old texts
    // still read.
    static std::vector<uint32_t> DecodeUtf8(std::string_view text);
};

}  // namespace tv
