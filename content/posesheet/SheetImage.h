#pragma once
// The sheet being assembled: RGBA8, top row first, as PNG files store it.

#include <cstdint>
#include <string>
#include <vector>

namespace tv {
class Texture2D;
}

class SheetImage {
public:
    SheetImage(int width, int height, uint32_t rgba);

    // Pastes the texture (bottom row first), box-filtered down by `shrink`, with its top-left
    // corner at (x, y).
    void Paste(const tv::Texture2D& texture, int shrink, int x, int y);
    void FillRect(int x, int y, int w, int h, uint32_t rgba);
    // False when the file cannot be written.
    bool WritePng(const std::string& path) const;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
};
