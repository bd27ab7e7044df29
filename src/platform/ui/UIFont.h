#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tv {

// One baked glyph: its rectangle in the font image (pixels, origin top left), where it sits
// relative to the pen on the baseline (y down, as baked) and how far the pen moves on.
struct UIGlyph {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int offsetX = 0;
    int offsetY = 0;
    float advance = 0.0f;
};

// The metrics written beside a baked font image: glyphs by code point and kerning pairs, in
// pixels at the baked height.
class UIFont {
public:
    // A malformed index leaves the font as it was and returns false.
    bool LoadJson(std::string_view json);
    bool LoadFile(const std::filesystem::path& path);

    // Nothing for a code point that was not baked.
    const UIGlyph* Find(uint32_t codepoint) const;
    float Kerning(uint32_t left, uint32_t right) const;

    float pixelHeight() const { return pixelHeight_; }
    float lineHeight() const { return lineHeight_; }
    float ascent() const { return ascent_; }
    float descent() const { return descent_; }  // negative: below the baseline
    const std::string& texture() const { return texture_; }
    int textureWidth() const { return textureWidth_; }
    int textureHeight() const { return textureHeight_; }

private:
    std::unordered_map<uint32_t, UIGlyph> glyphs_;
    std::unordered_map<uint64_t, float> kerning_;
    float pixelHeight_ = 0.0f;
    float lineHeight_ = 0.0f;
    float ascent_ = 0.0f;
    float descent_ = 0.0f;
    std::string texture_;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
};

}  // namespace tv
