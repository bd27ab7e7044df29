/*
 * Converts between 0-1 colours and the image's packed bytes, and saves the buffer as a PNG. The
 * stb_image_write implementation is compiled here, so no other source file may define it again.
 */
#include "cat/PngFile.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace catgen {

void Image::Set(int x, int y, const glm::vec4& rgba) {
    // Points outside are dropped, so painters may run over the edge.
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    // Clamping first keeps the byte in range: 1.2 gives 255, 0.5 gives 128.
    for (int c = 0; c < 4; ++c)
        p[c] = static_cast<uint8_t>(std::lround(std::clamp(rgba[c], 0.0f, 1.0f) * 255.0f));
}

// Unlike Set this checks no bounds, so the caller must.
glm::vec4 Image::Get(int x, int y) const {
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void WritePng(const Image& image, const std::string& path) {
    // Rows have no padding, hence the stride of width * 4.
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(),
                        image.width * 4))
        throw std::runtime_error("cannot write " + path);
}

}  // namespace catgen
