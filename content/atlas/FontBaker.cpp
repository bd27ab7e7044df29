/*
 * Bakes two font faces into distance-field atlases, each a PNG with a JSON index beside it.
 * WriteAll reads a TTF into memory and passes the bytes to Bake, which renders the glyphs, packs
 * them, copies them into one image and then writes the image and its metrics. A false result ends
 * the run at that face, so output from an earlier face can remain.
 */
#include "atlas/FontBaker.h"

#include <fstream>
#include <iterator>
#include <vector>

#include <nlohmann/json.hpp>

#include "atlas/StbLibs.h"

namespace {

struct Face {
    const char* file;
    const char* name;
};
constexpr Face kFaces[] = {{"DejaVuSans.ttf", "FontRegular"}, {"DejaVuSans-Bold.ttf", "FontBold"}};
constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu/";

// Glyphs are distance fields: one bake serves every label size on 720p and 1080p screens.
constexpr float kPixelHeight = 48.0f;
constexpr int kSpread = 6;              // pixels of distance kept around each glyph
// With a spread of 6 the field changes by 128 / 6 = 21.3 per pixel: 3 pixels outside the outline
// stores 64, and 6 pixels outside reaches 0.
constexpr unsigned char kOnEdge = 128;  // the field value on the glyph's outline
constexpr int kAtlasSize = 1024;

// Printable ASCII plus the upper half of Latin-1, 95 + 96 = 191 code points; 127 to 159 are
// control codes and are skipped. Glyphs and kerning pairs both come from this list, so they stay
// in step.
std::vector<int> Codepoints() {
    std::vector<int> codepoints;
    for (int c = 32; c <= 126; ++c) codepoints.push_back(c);
    for (int c = 160; c <= 255; ++c) codepoints.push_back(c);
    return codepoints;
}

bool Bake(const std::vector<unsigned char>& ttf, const std::filesystem::path& folder,
          const char* name) {
    stbtt_fontinfo font;
    // stb keeps a pointer into ttf instead of a copy, so the bytes must stay alive until the last
    // font query, which is in the kerning loop.
    if (!stbtt_InitFont(&font, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
        return false;
    const float scale = stbtt_ScaleForPixelHeight(&font, kPixelHeight);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&font, &ascent, &descent, &lineGap);

    struct Glyph {
        int codepoint, width, height, xoff, yoff, advance;
        unsigned char* bitmap;
    };
    std::vector<Glyph> glyphs;
    for (int cp : Codepoints()) {
        // The zero sizes matter: for a glyph without an outline, such as the space, stb returns
        // null and leaves them untouched. The glyph still gets an index entry with its advance.
        Glyph g{cp, 0, 0, 0, 0, 0, nullptr};
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&font, cp, &advance, &bearing);
        g.advance = advance;
        g.bitmap = stbtt_GetCodepointSDF(&font, scale, cp, kSpread, kOnEdge,
                                         static_cast<float>(kOnEdge) / kSpread, &g.width, &g.height,
                                         &g.xoff, &g.yoff);
        glyphs.push_back(g);
    }

    std::vector<stbrp_rect> rects(glyphs.size());
    for (size_t i = 0; i < glyphs.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        // One spare pixel on each side keeps filtered sampling from picking up a neighbouring
        // glyph. The + 1 offsets in the copy and in the index below rely on it.
        rects[i].w = glyphs[i].width + 2;
        rects[i].h = glyphs[i].height + 2;
    }
    // One node per pixel of atlas width lets the packer work without rounding widths up.
    std::vector<stbrp_node> nodes(kAtlasSize);
    stbrp_context context;
    stbrp_init_target(&context, kAtlasSize, kAtlasSize, nodes.data(), kAtlasSize);
    const bool packed =
        stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())) != 0;

    // White with the field in alpha, so a plain textured quad already shows the glyph; the
    // label shader sharpens it with a smoothstep around the edge value.
    std::vector<unsigned char> image(static_cast<size_t>(kAtlasSize * kAtlasSize * 4), 0);
    for (size_t i = 0; i < image.size(); i += 4) image[i] = image[i + 1] = image[i + 2] = 255;
    nlohmann::json glyphIndex = nlohmann::json::object();
    for (const stbrp_rect& r : rects) {
        const Glyph& g = glyphs[static_cast<size_t>(r.id)];
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                // Pixel index times four channels, plus 3 for alpha. For a rectangle at (10, 2)
                // the first glyph texel is (3 * 1024 + 11) * 4 + 3 = 12335.
                image[static_cast<size_t>(((r.y + 1 + y) * kAtlasSize + r.x + 1 + x) * 4 + 3)] =
                    g.bitmap[y * g.width + x];
            }
        }
        // Keys are decimal code points, so "65" is the letter A. The advance is in font units and
        // needs the scale, while the sizes and offsets from stb are already in pixels.
        glyphIndex[std::to_string(g.codepoint)] = {
            {"x", r.x + 1},
            {"y", r.y + 1},
            {"w", g.width},
            {"h", g.height},
            {"xoff", g.xoff},
            {"yoff", g.yoff},
            {"advance", static_cast<float>(g.advance) * scale}};
    }
    for (const Glyph& g : glyphs) stbtt_FreeSDF(g.bitmap, nullptr);
    if (!packed) return false;

    nlohmann::json kerning = nlohmann::json::array();
    const std::vector<int> codepoints = Codepoints();
    for (int a : codepoints) {
        for (int b : codepoints) {
            const int k = stbtt_GetCodepointKernAdvance(&font, a, b);
            // Stored as [left, right, pixels]; a pair that is absent has no kerning.
            if (k != 0) kerning.push_back({a, b, static_cast<float>(k) * scale});
        }
    }

    const std::string png = std::string(name) + ".png";
    if (!stbi_write_png((folder / png).string().c_str(), kAtlasSize, kAtlasSize, 4, image.data(),
                        kAtlasSize * 4)) {
        return false;
    }
    // descent is negative below the baseline, so ascent - descent adds the two heights. onEdge is
    // stored as 128 / 255, about 0.502, to match a texture sample in the 0 to 1 range.
    const nlohmann::json index = {
        {"texture", png},
        {"type", "sdf"},
        {"pixelHeight", kPixelHeight},
        {"spread", kSpread},
        {"onEdge", kOnEdge / 255.0},
        {"ascent", static_cast<float>(ascent) * scale},
        {"descent", static_cast<float>(descent) * scale},
        {"lineHeight", static_cast<float>(ascent - descent + lineGap) * scale},
        {"width", kAtlasSize},
        {"height", kAtlasSize},
        {"glyphs", glyphIndex},
        {"kerning", kerning}};
    std::ofstream out(folder / (std::string(name) + ".json"));
    out << index.dump() << '\n';
    return static_cast<bool>(out);
}

}  // namespace

bool FontBaker::WriteAll(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    for (const Face& face : kFaces) {
        const std::filesystem::path source = std::filesystem::path(kFontFolder) / face.file;
        std::ifstream in(source, std::ios::binary);
        if (!in) return false;
        // The extra parentheses round the first iterator stop this from being parsed as a function
        // declaration.
        const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)),
                                             std::istreambuf_iterator<char>());
        if (!Bake(ttf, folder, face.name)) return false;
        // The font itself too, for anything that wants to rasterise at run time.
        std::filesystem::copy_file(source, folder / face.file,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    return true;
}
