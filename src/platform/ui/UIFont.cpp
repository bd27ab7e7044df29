/*
 * Reads a baked font's metrics from JSON and answers glyph and kerning lookups. LoadFile passes
 * the file's whole content to LoadJson, which builds new tables and swaps them in only once all of
 * it has been read.
 */
#include "platform/ui/UIFont.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace tv {

namespace {
// The left code point fills the upper 32 bits, so order matters: (65, 86) and (86, 65) get
// different keys.
uint64_t PairKey(uint32_t left, uint32_t right) {
    return (static_cast<uint64_t>(left) << 32) | right;
}
}  // namespace

bool UIFont::LoadJson(std::string_view json) {
    // The last argument turns parse exceptions off; bad JSON comes back as a discarded value
    // instead.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return false;
    try {
        std::unordered_map<uint32_t, UIGlyph> glyphs;
        for (const auto& [key, entry] : doc.at("glyphs").items()) {
            UIGlyph g;
            g.x = entry.at("x").get<int>();
            g.y = entry.at("y").get<int>();
            g.width = entry.at("w").get<int>();
            g.height = entry.at("h").get<int>();
            g.offsetX = entry.at("xoff").get<int>();
            g.offsetY = entry.at("yoff").get<int>();
            g.advance = entry.at("advance").get<float>();
            glyphs[static_cast<uint32_t>(std::stoul(key))] = g;
        }
        std::unordered_map<uint64_t, float> kerning;
        if (doc.contains("kerning")) {
            for (const auto& pair : doc.at("kerning")) {
                kerning[PairKey(pair.at(0).get<uint32_t>(), pair.at(1).get<uint32_t>())] =
                    pair.at(2).get<float>();
            }
        }
        const float pixelHeight = doc.at("pixelHeight").get<float>();
        // Text is scaled by dividing by this height, so it must be positive.
        if (pixelHeight <= 0.0f) return false;
        // Missing metrics derive from the baked height: 40 gives a line height of 40, an ascent of
        // 32 and a descent of -8.
        const float lineHeight = doc.value("lineHeight", pixelHeight);
        const float ascent = doc.value("ascent", pixelHeight * 0.8f);
        const float descent = doc.value("descent", -pixelHeight * 0.2f);
        const int textureWidth = doc.value("width", 1);
        const int textureHeight = doc.value("height", 1);
        std::string texture = doc.value("texture", std::string());

        // Nothing above touches the members, so an exception there leaves the old font whole.
        pixelHeight_ = pixelHeight;
        lineHeight_ = lineHeight;
        ascent_ = ascent;
        descent_ = descent;
        textureWidth_ = textureWidth;
        textureHeight_ = textureHeight;
        texture_ = std::move(texture);
        glyphs_ = std::move(glyphs);
        kerning_ = std::move(kerning);
    } catch (const std::exception&) {
        // nlohmann's errors and a glyph key that is not a number
        return false;
    }
    return true;
}

bool UIFont::LoadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    return LoadJson(text.str());
}

// The pointer leads into the font's own table; do not keep it across a successful load, which
// replaces that table.
const UIGlyph* UIFont::Find(uint32_t codepoint) const {
    const auto it = glyphs_.find(codepoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float UIFont::Kerning(uint32_t left, uint32_t right) const {
    const auto it = kerning_.find(PairKey(left, right));
    return it == kerning_.end() ? 0.0f : it->second;
}

}  // namespace tv
