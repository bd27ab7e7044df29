/*
 * Holds the sheet as one block of bytes, four to a pixel with the top row first, and writes it out
 * as a PNG. The constructor fills the background, Paste shrinks rendered cells into place, and
 * WritePng encodes the result. Textures run bottom row first, so Paste and WritePng each flip the
 * rows on the way in or out.
 */
#include "SheetImage.h"

#include <algorithm>
#include <fstream>

#include "platform/render/Texture2D.h"

SheetImage::SheetImage(int width, int height, uint32_t rgba)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4) {
    FillRect(0, 0, width, height, rgba);
}

// Clips the rectangle to the sheet before writing: x0 = -3 with w = 10 fills columns 0 to 6, and a
// rectangle wholly outside writes nothing.
void SheetImage::FillRect(int x0, int y0, int w, int h, uint32_t rgba) {
    for (int y = std::max(0, y0); y < std::min(height_, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(width_, x0 + w); ++x) {
            uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
            // The colour is packed as 0xRRGGBBAA, so red comes from the top byte.
            p[0] = static_cast<uint8_t>(rgba >> 24);
            p[1] = static_cast<uint8_t>(rgba >> 16);
            p[2] = static_cast<uint8_t>(rgba >> 8);
            p[3] = static_cast<uint8_t>(rgba);
        }
}

void SheetImage::Paste(const tv::Texture2D& texture, int shrink, int x0, int y0) {
    const std::vector<uint8_t>& src = texture.RawPixels();
    // Integer division: source columns or rows left over after whole blocks of shrink are dropped.
    const int w = texture.width() / shrink, h = texture.height() / shrink;
    for (int y = 0; y < h; ++y) {
        // Clipping is done per target pixel, so a cell partly off the sheet keeps the part that
        // fits.
        if (y0 + y < 0 || y0 + y >= height_) continue;
        for (int x = 0; x < w; ++x) {
            if (x0 + x < 0 || x0 + x >= width_) continue;
            int sum[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < shrink; ++sy)
                for (int sx = 0; sx < shrink; ++sx) {
                    // Source rows run bottom up.
                    const int row = texture.height() - 1 - (y * shrink + sy);
                    // With a 512-row texture and shrink 2, target row 0 averages source rows 511
                    // and 510.
                    const uint8_t* p =
                        &src[(static_cast<size_t>(row) * texture.width() + x * shrink + sx) * 4];
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            uint8_t* d = &pixels_[(static_cast<size_t>(y0 + y) * width_ + x0 + x) * 4];
            for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(sum[c] / (shrink * shrink));
            // The sheet stays opaque whatever alpha the render left behind.
            d[3] = 255;
        }
    }
}

bool SheetImage::WritePng(const std::string& path) const {
    // Through the engine's encoder, which takes rows bottom up.
    tv::Texture2D texture(width_, height_);
    std::vector<uint8_t>& raw = texture.RawPixels();
    const size_t row = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y)
        std::copy_n(&pixels_[static_cast<size_t>(y) * row], row,
                    &raw[static_cast<size_t>(height_ - 1 - y) * row]);
    const std::vector<uint8_t> png = texture.EncodeToPNG();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // A failed open leaves the stream in a failed state, so this test catches it too.
    return !png.empty() && static_cast<bool>(out);
}
