/*
 * Turns a string into lines of positioned glyphs. Layout first flattens the text into code points
 * with a colour each, through the colour markup when encoding is on, then walks them with a pen,
 * breaking at newlines and at the width limit. Finish closes a line and Reflow repositions a word
 * carried over to the next. Positions are relative to each line's start; vertical placement is
 * left to the caller, with LineHeight as the step.
 */
#include "platform/ui/UITextLayout.h"

#include <algorithm>

#include "platform/ui/ColorMarkup.h"
#include "platform/ui/UIFont.h"

namespace tv {

namespace {

struct Piece {
    uint32_t codepoint;
    Color color;
};

// Factor from the font's own pixels to interface pixels; a font without a height gives 0, which
// collapses the advances instead of dividing by zero.
float Scale(const UIFont& font, const UITextSettings& settings) {
    return font.pixelHeight() > 0.0f ? settings.fontSize / font.pixelHeight() : 0.0f;
}

// A missing character takes the width of '?', or a quarter of the font's height if that is missing
// too, so the pen still moves on.
float Advance(const UIFont& font, uint32_t codepoint, float scale) {
    if (const UIGlyph* glyph = font.Find(codepoint)) return glyph->advance * scale;
    if (const UIGlyph* unknown = font.Find('?')) return unknown->advance * scale;
    return font.pixelHeight() * 0.25f * scale;
}

bool IsSpace(uint32_t codepoint) {
    return codepoint == ' ' || codepoint == '\t';
}

// Lays the pieces out again from x = 0 (a tail moved to a new line).
void Reflow(const UIFont& font, float scale, UITextLine& line, float& pen) {
    pen = 0.0f;
    uint32_t previous = 0;
    for (UITextGlyph& g : line.glyphs) {
        // Kerning is kept out of the stored advance, so it has to be added again between
        // neighbours; the first glyph gets none.
        if (previous != 0) pen += font.Kerning(previous, g.codepoint) * scale;
        g.x = pen;
        pen += g.advance;
        previous = g.codepoint;
    }
}

// Measures up to the last glyph that is not a space, appends the line and leaves an empty one in
// its place for the caller to go on with. A line of spaces alone has width 0 but keeps its glyphs.
void Finish(UITextLine& line, std::vector<UITextLine>& lines) {
    line.width = 0.0f;
    for (auto it = line.glyphs.rbegin(); it != line.glyphs.rend(); ++it) {
        if (!IsSpace(it->codepoint)) {
            line.width = it->x + it->advance;
            break;
        }
    }
    lines.push_back(std::move(line));
    line = UITextLine();
}

}  // namespace

std::vector<uint32_t> UITextLayout::DecodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        int extra = 0;
        uint32_t cp = byte;
        // The lead byte gives the number of continuation bytes and the top bits of the code point.
        // C3 A9 gives 3, then 3 * 64 + 41 = 233.
        if (byte >= 0xC2 && byte <= 0xDF) {
            extra = 1;
            cp = byte & 0x1Fu;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            extra = 2;
            cp = byte & 0x0Fu;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            extra = 3;
            cp = byte & 0x07u;
        }
        bool valid = extra > 0;
        if (valid) {
            for (int k = 1; k <= extra; ++k) {
                if (i + static_cast<size_t>(k) >= text.size()) {
                    valid = false;
                    break;
                }
                const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
                if ((next & 0xC0u) != 0x80u) {
                    valid = false;
                    break;
                }
                cp = (cp << 6) | (next & 0x3Fu);
            }
        }
        if (extra > 0 && valid) {
            out.push_back(cp);
            i += static_cast<size_t>(extra) + 1;
        } else {
            // Only one byte is consumed after a broken sequence, so a valid character right behind
            // the bad byte is still decoded.
            out.push_back(byte);
            ++i;
        }
    }
    return out;
}

float UITextLayout::LineHeight(const UIFont& font, const UITextSettings& settings) {
    return font.lineHeight() * Scale(font, settings) + settings.spacingY;
}

std::vector<UITextLine> UITextLayout::Layout(const UIFont& font, std::string_view text,
                                             const UITextSettings& settings) {
    std::vector<Piece> pieces;
    const auto addRun = [&](std::string_view run, const Color& color) {
        for (uint32_t cp : DecodeUtf8(run)) pieces.push_back({cp, color});
    };
    if (settings.encoding) {
        for (const ColoredRun& run : ColorMarkup::Parse(text, settings.color.ToVector())) {
            addRun(run.text, Color(run.color.r, run.color.g, run.color.b, run.color.a));
        }
    } else {
        addRun(text, settings.color);
    }

    const float scale = Scale(font, settings);
    const bool wrap = settings.maxWidth > 0.0f;
    std::vector<UITextLine> lines;
    UITextLine line;
    float pen = 0.0f;
    uint32_t previous = 0;
    for (const Piece& piece : pieces) {
        if (piece.codepoint == '\r') continue;
        if (piece.codepoint == '\n') {
            Finish(line, lines);
            pen = 0.0f;
            previous = 0;
            continue;
        }
        const float kerning =
            previous != 0 ? font.Kerning(previous, piece.codepoint) * scale : 0.0f;
        const float advance = Advance(font, piece.codepoint, scale);
        // Spaces never cause a break, so they may hang past the limit. With glyphs 10 wide, no
        // kerning and a limit of 45, the d of "ab cd" would end at 50: "c" moves to the new line
        // and d follows at x 10.
        if (wrap && !IsSpace(piece.codepoint) && !line.glyphs.empty() &&
            pen + kerning + advance > settings.maxWidth) {
            // Break at the last space of the line, or before this character when the word
            // alone is wider than a line.
            auto space = std::find_if(line.glyphs.rbegin(), line.glyphs.rend(),
                                      [](const UITextGlyph& g) { return IsSpace(g.codepoint); });
            UITextLine next;
            if (space != line.glyphs.rend()) {
                const auto cut = space.base();  // first glyph after the space
                next.glyphs.assign(cut, line.glyphs.end());
                line.glyphs.erase(cut, line.glyphs.end());
            }
            Finish(line, lines);
            line = std::move(next);
            Reflow(font, scale, line, pen);
            // The pair before this character may have changed with the break, so its kerning is
            // looked up again below.
            previous = line.glyphs.empty() ? 0 : line.glyphs.back().codepoint;
        }
        const float k = previous != 0 ? font.Kerning(previous, piece.codepoint) * scale : 0.0f;
        pen += k;
        line.glyphs.push_back({piece.codepoint, pen, advance, piece.color});
        pen += advance;
        previous = piece.codepoint;
    }
    // Also runs for empty text or after a final newline, so the result has at least one line.
    Finish(line, lines);
    return lines;
}

}  // namespace tv
