/*
 * Turns text into textured glyph quads using stb_truetype. Layout and Measure decode the string to
 * code points and take glyph metrics from Bake, which rasterises a pixel size on first request and
 * keeps it in sizes_ for later calls. Quads from Layout only fit the texture that Atlas returns
 * for the same pixel size. Bake reads the font bytes in data_ again for each new size, so they
 * must stay loaded as long as the font lives.
 */
#include "platform/gui/TrueTypeFont.h"

#include "platform/core/InstallPaths.h"

#include "platform/core/Log.h"
#include "platform/render/Texture2D.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include <filesystem>
#include <fstream>

namespace tv {

namespace {
constexpr int kFirst = 32;
constexpr int kCount = 224;  // 32..255
constexpr int kAtlas = 512;

// UTF-8 to Latin-1 code points; others become '?'.
std::vector<int> Decode(const std::string& text) {
    std::vector<int> out;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            out.push_back(c);
        } else if ((c & 0xE0) == 0xC0 && i + 1 < text.size()) {
            // Joins the low five bits of the lead byte with six from the next: C3 A9 gives (3 <<
            // 6) | 0x29 = 233, é. Two bytes can reach 0x7FF, so Layout and Measure still replace
            // codes above 255.
            out.push_back(((c & 0x1F) << 6) | (static_cast<unsigned char>(text[++i]) & 0x3F));
        } else {
            // Skips the continuation bytes so that a longer character gives one '?', not one per
            // byte: E2 82 AC (€) becomes a single '?'.
            while (i + 1 < text.size() && (static_cast<unsigned char>(text[i + 1]) & 0xC0) == 0x80)
                ++i;
            out.push_back('?');
        }
    }
    return out;
}
}  // namespace

struct TrueTypeFont::Baked {
    std::vector<stbtt_bakedchar> chars = std::vector<stbtt_bakedchar>(kCount);
    std::unique_ptr<Texture2D> atlasStorage;  // the font's own, not a world asset
    Texture2D* atlas = nullptr;
    float ascent = 0.0f;
};

std::unique_ptr<TrueTypeFont> TrueTypeFont::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    auto font = std::make_unique<TrueTypeFont>();
    font->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    // This info is only a validity check; Bake sets up its own from data_.
    if (font->data_.empty() || !stbtt_InitFont(&info, font->data_.data(), 0)) return nullptr;
    return font;
}

TrueTypeFont* TrueTypeFont::Default() {
    // The search runs once, on the first call. A null result is kept too, so a missing font is
    // logged once and not looked for again.
    static std::unique_ptr<TrueTypeFont> font = [] {
        const std::string candidates[] = {
            (InstallPaths::GeneratedAssets() / "Fonts/DejaVuSans.ttf").string(),
            (InstallPaths::SourceAssets() / "Fonts/DejaVuSans.ttf").string(),
            "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
        for (const std::string& path : candidates)
            if (auto loaded = Load(path)) return loaded;
        Log::Error("no font found for on-screen text (looked for DejaVuSans.ttf)");
        return std::unique_ptr<TrueTypeFont>();
    }();
    return font.get();
}

const TrueTypeFont::Baked& TrueTypeFont::Bake(int pixelSize) const {
    // The clamped size is the cache key, so requests for 3 and 6 share one atlas.
    pixelSize = std::clamp(pixelSize, 6, 96);
    auto& slot = sizes_[pixelSize];
    // Entries are never removed, so returned references and atlas pointers stay good for the
    // font's lifetime.
    if (slot) return *slot;
    slot = std::make_shared<Baked>();
    std::vector<unsigned char> coverage(kAtlas * kAtlas);
    stbtt_BakeFontBitmap(data_.data(), 0, static_cast<float>(pixelSize), coverage.data(), kAtlas,
                         kAtlas, kFirst, kCount, slot->chars.data());
    stbtt_fontinfo info;
    stbtt_InitFont(&info, data_.data(), 0);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // The ascent comes in font units and has to be scaled to pixels before Layout can add it to a
    // position.
    slot->ascent = static_cast<float>(ascent) *
                   stbtt_ScaleForPixelHeight(&info, static_cast<float>(pixelSize));
    slot->atlasStorage = std::make_unique<Texture2D>(kAtlas, kAtlas);
    slot->atlas = slot->atlasStorage.get();
    slot->atlas->SetName("FontAtlas" + std::to_string(pixelSize));
    slot->atlas->wrapMode = TextureWrapMode::Clamp;
    // The bitmap's rows run top down; texture rows bottom up.
    auto& pixels = slot->atlas->RawPixels();
    for (int y = 0; y < kAtlas; ++y)
        for (int x = 0; x < kAtlas; ++x) {
            const size_t to =
                (static_cast<size_t>(kAtlas - 1 - y) * kAtlas + static_cast<size_t>(x)) * 4;
            // White with the coverage as alpha, so a tint colours the glyph without changing its
            // edges.
            pixels[to] = pixels[to + 1] = pixels[to + 2] = 255;
            pixels[to + 3] = coverage[static_cast<size_t>(y) * kAtlas + static_cast<size_t>(x)];
        }
    slot->atlas->Apply();
    return *slot;
}

Texture2D* TrueTypeFont::Atlas(int pixelSize) const {
    return Bake(pixelSize).atlas;
}

std::vector<TrueTypeFont::Quad> TrueTypeFont::Layout(const std::string& text, int pixelSize,
                                                     Vector2 origin) const {
    const Baked& baked = Bake(pixelSize);
    std::vector<Quad> quads;
    // The origin is the top of the first line, while stb places glyphs from the baseline, hence
    // the ascent.
    float x = origin.x, y = origin.y + baked.ascent;
    for (const int code : Decode(text)) {
        if (code == '\n') {
            x = origin.x;
            y += LineHeight(pixelSize);
            continue;
        }
        const int index = (code >= kFirst && code < kFirst + kCount ? code : '?') - kFirst;
        stbtt_aligned_quad q;
        // Advances x past the glyph and leaves y alone. The quad is snapped to whole pixels while
        // x keeps its fraction, so rounding does not add up along a line.
        stbtt_GetBakedQuad(baked.chars.data(), kAtlas, kAtlas, index, &x, &y, &q, 1);
        // Atlas v runs bottom up in the texture.
        quads.push_back({{q.x0, q.y0}, {q.x1, q.y1}, {q.s0, 1.0f - q.t0}, {q.s1, 1.0f - q.t1}});
    }
    return quads;
}

// Sums pen advances, not glyph outlines, and returns the widest line. Empty text still counts as
// one line, and a trailing newline adds another: "a\n" at size 20 is 2 * 24 = 48 high.
Vector2 TrueTypeFont::Measure(const std::string& text, int pixelSize) const {
    const Baked& baked = Bake(pixelSize);
    float width = 0.0f, line = 0.0f;
    int lines = 1;
    for (const int code : Decode(text)) {
        if (code == '\n') {
            width = std::max(width, line);
            line = 0.0f;
            ++lines;
            continue;
        }
        const int index = (code >= kFirst && code < kFirst + kCount ? code : '?') - kFirst;
        line += baked.chars[static_cast<size_t>(index)].xadvance;
    }
    return {std::max(width, line), LineHeight(pixelSize) * static_cast<float>(lines)};
}

}  // namespace tv
