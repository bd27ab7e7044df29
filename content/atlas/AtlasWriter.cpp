/*
 * Packs the drawn sprites into one RGBA image and writes it as a PNG with a JSON index of where
 * each sprite lies. Add converts a canvas to bytes at once and keeps them, so the canvas may be
 * gone by the time anything is written. Write and WritePreview only read that list, so they can
 * run in either order once the last sprite is added. A repeated name throws, while a failed pack
 * or PNG write comes back as false.
 */
#include "atlas/AtlasWriter.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "atlas/StbLibs.h"

namespace {
// Space around each sprite, filled by repeating its edge so that filtering never reaches a
// neighbour.
constexpr int kPadding = 3;
}  // namespace

// Names are the keys of the JSON index, so a second sprite under the same name would replace the
// first one's entry; it is refused here instead.
void AtlasWriter::Add(const std::string& name, const Canvas& canvas, std::array<int, 4> border) {
    for (const Entry& e : sprites_) {
        if (e.name == name) throw std::runtime_error("sprite drawn twice: " + name);
    }
    sprites_.push_back({name, canvas.Width(), canvas.Height(), canvas.ToRgba8(), border});
}

bool AtlasWriter::Write(const std::filesystem::path& pngPath,
                        const std::filesystem::path& jsonPath) const {
    std::vector<stbrp_rect> rects(sprites_.size());
    for (size_t i = 0; i < sprites_.size(); ++i) {
        // The id leads from a packed rectangle back to its sprite when the image is filled.
        rects[i].id = static_cast<int>(i);
        rects[i].w = sprites_[i].width + kPadding * 2;
        rects[i].h = sprites_[i].height + kPadding * 2;
    }
    // The smallest image the sprites fit (sides in steps of 64: the driver takes any size), so
    // that little of it is left empty.
    std::vector<std::pair<int, int>> sizes;
    for (int w = 256; w <= 4096; w += 64)
        for (int h = 256; h <= 4096; h += 64) sizes.emplace_back(w, h);
    // Smallest area first, and among equal areas the squarer one: 512x512 comes before 256x1024.
    // The stable sort keeps mirrored pairs in the order they were added, so 256x320 is tried
    // before 320x256.
    std::stable_sort(sizes.begin(), sizes.end(), [](const auto& a, const auto& b) {
        const long long aa = 1LL * a.first * a.second, ab = 1LL * b.first * b.second;
        if (aa != ab) return aa < ab;
        return std::abs(a.first - a.second) < std::abs(b.first - b.second);
    });
    // The padded areas give a quick lower bound, not a promise of a fit. Four 128x128 sprites take
    // 134x134 each, 71824 in all, which rules out 256x256 (65536). 256x320 has the area but no
    // room for two side by side, so packing fails there, and 320x320 is the first size to hold all
    // four.
    long long needed = 0;
    for (const stbrp_rect& r : rects) needed += 1LL * r.w * r.h;
    int width = 0;
    int height = 0;
    for (const auto& [w, h] : sizes) {
        if (1LL * w * h < needed) continue;
        // One node per pixel of width lets the packer work without rounding widths up. Nodes and
        // context are made anew because each attempt must start from an empty target.
        std::vector<stbrp_node> nodes(static_cast<size_t>(w));
        stbrp_context context;
        stbrp_init_target(&context, w, h, nodes.data(), static_cast<int>(nodes.size()));
        stbrp_setup_heuristic(&context, STBRP_HEURISTIC_Skyline_BF_sortHeight);
        // Nonzero means that every rectangle was placed. Breaking out here leaves the positions
        // for this very size in rects.
        if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) {
            width = w;
            height = h;
            break;
        }
    }
    if (width == 0) return false;

    std::vector<uint8_t> image(static_cast<size_t>(width * height * 4), 0);
    nlohmann::json sprites = nlohmann::json::object();
    for (const stbrp_rect& r : rects) {
        const Entry& e = sprites_[static_cast<size_t>(r.id)];
        const int x0 = r.x + kPadding;
        const int y0 = r.y + kPadding;
        // The loop covers the padded cell in sprite coordinates, and clamping repeats the edge.
        // For a sprite 128 wide, x runs from -3 to 130: -2 reads column 0 and 129 reads column
        // 127.
        for (int y = -kPadding; y < e.height + kPadding; ++y) {
            for (int x = -kPadding; x < e.width + kPadding; ++x) {
                const int sx = std::clamp(x, 0, e.width - 1);
                const int sy = std::clamp(y, 0, e.height - 1);
                const uint8_t* src = &e.rgba[static_cast<size_t>((sy * e.width + sx) * 4)];
                uint8_t* dst = &image[static_cast<size_t>(((y0 + y) * width + x0 + x) * 4)];
                std::copy(src, src + 4, dst);
            }
        }
        nlohmann::json entry = {{"x", x0}, {"y", y0}, {"w", e.width}, {"h", e.height}};
        // The key is left out for plain sprites, so a reader must take its absence as no border.
        if (e.border != std::array<int, 4>{0, 0, 0, 0}) entry["border"] = e.border;
        sprites[e.name] = entry;
    }

    // Only the PNG's folder is created; an index in another folder needs that folder to exist.
    std::filesystem::create_directories(pngPath.parent_path());
    if (!stbi_write_png(pngPath.string().c_str(), width, height, 4, image.data(), width * 4)) {
        return false;
    }
    const nlohmann::json index = {{"texture", pngPath.filename().string()},
                                  {"width", width},
                                  {"height", height},
                                  {"origin", "top-left"},
                                  {"sprites", sprites}};
    std::ofstream out(jsonPath);
    out << index.dump(1) << '\n';
    return static_cast<bool>(out);
}

bool AtlasWriter::WritePreview(const std::filesystem::path& pngPath) const {
    constexpr int kCell = 200;
    constexpr int kColumns = 8;
    // Rounds up, so 9 sprites take 2 rows.
    const int rows = static_cast<int>((sprites_.size() + kColumns - 1) / kColumns);
    const int width = kCell * kColumns;
    const int height = kCell * rows;
    std::vector<uint8_t> image(static_cast<size_t>(width * height * 3));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool alternate = ((x / kCell) + (y / kCell)) % 2 == 0;
            uint8_t* px = &image[static_cast<size_t>((y * width + x) * 3)];
            px[0] = alternate ? 120 : 150;
            px[1] = alternate ? 160 : 185;
            px[2] = alternate ? 200 : 215;
        }
    }
    // Takes straight colour in 0 to 255 with alpha in 0 to 1. A value of 200 at alpha 0.5 over 120
    // gives 160. Clipping is at the image's edge, not the cell's.
    const auto blend = [&](int x, int y, const float* rgba) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        uint8_t* px = &image[static_cast<size_t>((y * width + x) * 3)];
        for (int c = 0; c < 3; ++c) {
            px[c] = static_cast<uint8_t>(rgba[c] * rgba[3] + px[c] * (1.0f - rgba[3]));
        }
    };
    for (size_t i = 0; i < sprites_.size(); ++i) {
        const Entry& e = sprites_[i];
        const int cx = static_cast<int>(i % kColumns) * kCell;
        const int cy = static_cast<int>(i / kColumns) * kCell;
        const int shown = std::min(e.width, 128);
        // Rounding up keeps the large view within 128 pixels: a 192-wide sprite gets step 2 and
        // shows 96 pixels, one up to 128 wide gets step 1.
        const int step = (e.width + shown - 1) / shown;
        for (int y = 0; y < e.height / step; ++y) {
            for (int x = 0; x < e.width / step; ++x) {
                const uint8_t* src =
                    &e.rgba[static_cast<size_t>((y * step * e.width + x * step) * 4)];
                const float rgba[4] = {float(src[0]), float(src[1]), float(src[2]),
                                       src[3] / 255.0f};
                blend(cx + 4 + x, cy + 4 + y, rgba);
            }
        }
        // Half size by averaging 2x2 blocks (premultiplied), the size the cloud shows.
        for (int y = 0; y + 1 < e.height && y / 2 < 64; y += 2) {
            for (int x = 0; x + 1 < e.width && x / 2 < 64; x += 2) {
                float acc[4] = {0, 0, 0, 0};
                for (int dy = 0; dy < 2; ++dy) {
                    for (int dx = 0; dx < 2; ++dx) {
                        const uint8_t* src =
                            &e.rgba[static_cast<size_t>(((y + dy) * e.width + x + dx) * 4)];
                        const float a = src[3] / 255.0f;
                        for (int c = 0; c < 3; ++c) acc[c] += src[c] * a / 4.0f;
                        acc[3] += a / 4.0f;
                    }
                }
                // Blend multiplies by alpha again, so the weighting is undone first; a fully clear
                // block would divide by zero. One opaque pixel of 200 among three clear ones sums
                // to 50 at alpha 0.25, and comes back as 200.
                if (acc[3] > 0)
                    for (int c = 0; c < 3; ++c) acc[c] /= acc[3];
                // The small view starts 2 pixels after the large one's 128 and, at 64 at most,
                // ends inside the 200-pixel cell.
                blend(cx + 134 + x / 2, cy + 4 + y / 2, acc);
            }
        }
    }
    return stbi_write_png(pngPath.string().c_str(), width, height, 3, image.data(), width * 3) != 0;
}
