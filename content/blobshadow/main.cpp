// Writes Misc/BlobShadow.png: a soft dark disc on white. The projector multiplies it onto the
// floor, so white leaves the floor as it is; the outer pixels are pure white so that nothing
// smears at the edge of the projected square.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: blobshadow <generated-assets folder>\n");
        return 2;
    }
    constexpr int kSize = 64;
    constexpr float kDarkest = 0.15f;  // the centre's grey
    std::vector<unsigned char> pixels(static_cast<size_t>(kSize) * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy) / 0.95f;  // 0 at the centre, 1 at the rim
            const float t = std::clamp(1.0f - r, 0.0f, 1.0f);
            const float shade = 1.0f - (1.0f - kDarkest) * t * t * (3.0f - 2.0f * t);
            const auto v = static_cast<unsigned char>(std::lround(shade * 255.0f));
            unsigned char* p =
                &pixels[(static_cast<size_t>(y) * kSize + static_cast<size_t>(x)) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    const fs::path folder = fs::path(argv[1]) / "Misc";
    std::error_code error;
    fs::create_directories(folder, error);
    const fs::path file = folder / "BlobShadow.png";
    if (!stbi_write_png(file.string().c_str(), kSize, kSize, 4, pixels.data(), kSize * 4)) {
        std::fprintf(stderr, "blobshadow: cannot write %s\n", file.string().c_str());
        return 1;
    }
    return 0;
}
