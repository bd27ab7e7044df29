#include "cat/SkinPainter.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "cat/CatModel.h"

namespace catgen {

namespace {

constexpr float kTau = 6.28318530718f;

const Coat kCoats[6] = {
    // name, fur, stripes, spots, eyes, nose, inner ear
    {"grey", {88, 81, 75}, 0.38f, 0.0f, {120, 176, 64}, {150, 112, 112}, {196, 146, 146}},
    {"orange", {204, 90, 40}, 0.26f, 0.0f, {222, 160, 40}, {222, 132, 120}, {236, 160, 150}},
    {"cream", {238, 199, 165}, 0.09f, 0.0f, {96, 156, 214}, {232, 150, 150}, {240, 176, 170}},
    {"black", {25, 25, 25}, -0.1f, 0.0f, {196, 206, 62}, {52, 46, 46}, {92, 62, 64}},
    {"brown", {87, 51, 19}, 0.36f, 0.0f, {224, 128, 32}, {126, 72, 62}, {190, 120, 110}},
    {"tan", {135, 86, 43}, 0.0f, 0.3f, {140, 184, 70}, {190, 112, 100}, {214, 150, 136}},
};

// Smooth value noise on a 2D lattice, 0-1.
float Hash(int x, int y, int seed) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}
float Noise(float x, float y, int seed) {
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = Hash(xi, yi, seed), b = Hash(xi + 1, yi, seed);
    const float c = Hash(xi, yi + 1, seed), d = Hash(xi + 1, yi + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

glm::vec3 Shade(const glm::vec3& c, float f) {
    return glm::clamp(c * f, 0.0f, 255.0f);
}
glm::vec3 Toward(const glm::vec3& c, const glm::vec3& to, float f) {
    return c + (to - c) * f;
}

// Tabby bands: 0 between stripes, up to 1 on a stripe, wobbling with `across`.
float Band(float along, float across, float count, int seed) {
    const float wobble = 0.35f * (Noise(across * 6.0f, along * 2.0f, seed) - 0.5f);
    const float s = 0.5f + 0.5f * std::sin((along * count + wobble) * kTau);
    return std::clamp((s - 0.62f) / 0.25f, 0.0f, 1.0f);
}

// Fur colour at (a, b) in one region; a runs round the piece, b along it.
glm::vec3 Fur(const Coat& coat, char region, float a, float b, int seed) {
    glm::vec3 c = coat.fur;
    const glm::vec3 light = Toward(coat.fur, {250, 244, 232}, coat.fur.r > 200 ? 0.35f : 0.22f);
    float pattern = 0.0f;
    if (region == 'b') {
        // Round the body: a = 0 under the belly, 0.5 along the back.
        const float back = 0.5f + 0.5f * std::cos((a - 0.5f) * kTau);
        // Few, broad stripes per piece, fading towards the piece's ends where they would
        // show as rings, and towards the belly.
        const float ends = std::sin(b * kTau * 0.5f);
        pattern = Band(b, a, 3.0f, seed) * (0.15f + 0.85f * back) * ends +
                  0.4f * std::pow(back, 6.0f);
        const float belly = std::pow(std::max(0.0f, std::cos(a * kTau)), 3.0f);
        c = Toward(c, light, 0.6f * belly);
    } else if (region == 'h') {
        // Round the head: a = 0 at the face; lines on the forehead, stripes on the cheeks.
        const float face = std::max(0.0f, std::cos(a * kTau));
        const float forehead = face * std::clamp((b - 0.62f) / 0.2f, 0.0f, 1.0f);
        pattern = forehead * Band(a * 3.0f, b, 3.0f, seed + 1);
        const float cheeks = std::abs(std::sin(a * kTau)) * (b > 0.3f && b < 0.6f ? 1.0f : 0.0f);
        pattern = std::max(pattern, cheeks * Band(b, a, 5.0f, seed + 2) * 0.8f);
        c = Toward(c, light, 0.5f * std::clamp((0.35f - b) / 0.2f, 0.0f, 1.0f));
    } else {
        // Legs and tail: rings along their length.
        pattern = Band(b, a, 5.0f, seed + 3) * 0.8f;
    }
    if (coat.spots > 0.0f) {
        const float n = Noise(a * 14.0f, b * 14.0f, seed + 7);
        pattern = std::clamp((n - 0.62f) / 0.12f, 0.0f, 1.0f);
        c = Shade(c, 1.0f - coat.spots * pattern);
    } else {
        c = Shade(c, 1.0f - coat.stripes * pattern);
    }
    // Fine fur grain.
    const float grain = Noise(a * 90.0f, b * 90.0f, seed + 11) - 0.5f;
    return Shade(c, 1.0f + 0.08f * grain);
}

void PaintRegion(Image& img, const glm::vec4& uv, char region, const Coat& coat, int seed) {
    const int size = img.width;
    const int x0 = static_cast<int>(uv.x * size), w = static_cast<int>(uv.z * size);
    const int yTop = size - static_cast<int>((uv.y + uv.w) * size),
              h = static_cast<int>(uv.w * size);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            const float b = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
            img.Set(x0 + x, yTop + y, glm::vec4(Fur(coat, region, a, b, seed) / 255.0f, 1.0f));
        }
}

void FillSwatch(Image& img, skin::Swatch s, const glm::vec3& rgb) {
    const glm::ivec4 r = skin::SwatchPixels(s);
    for (int y = r.y; y < r.y + r.w; ++y)
        for (int x = r.x; x < r.x + r.z; ++x) img.Set(x, y, glm::vec4(rgb / 255.0f, 1.0f));
}

}  // namespace

const Coat& CoatOf(int skin) {
    return kCoats[std::clamp(skin, 1, 6) - 1];
}

Image PaintSkin(int number) {
    const Coat& coat = CoatOf(number);
    Image img(skin::kSize, skin::kSize);
    PaintRegion(img, skin::kBody, 'b', coat, number * 31);
    PaintRegion(img, skin::kHead, 'h', coat, number * 31);
    PaintRegion(img, skin::kLimbs, 'l', coat, number * 31);
    for (int y = skin::kSize / 2; y < skin::kSize; ++y)
        for (int x = skin::kSize / 2; x < skin::kSize; ++x)
            img.Set(x, y, glm::vec4(coat.fur / 255.0f, 1));
    const glm::vec3 light = Toward(coat.fur, {250, 244, 232}, coat.fur.r > 200 ? 0.45f : 0.3f);
    FillSwatch(img, skin::kIris, coat.eyes);
    FillSwatch(img, skin::kPupil, {12, 10, 10});
    FillSwatch(img, skin::kNose, coat.nose);
    FillSwatch(img, skin::kInnerEar, coat.innerEar);
    FillSwatch(img, skin::kMuzzle, light);
    FillSwatch(img, skin::kLid, Shade(coat.fur, 0.92f));
    FillSwatch(img, skin::kMouth, {150, 62, 72});
    FillSwatch(img, skin::kWhite, {248, 248, 246});
    FillSwatch(img, skin::kFur, coat.fur);
    return img;
}

Image PaintTshirt(int number) {
    struct Design {
        glm::vec3 base, ink;
        int kind;  // 0 stripes, 1 dots, 2 zigzag, 3 checks, 4 band, 5 hearts
    };
    static const Design designs[8] = {
        {{210, 40, 48}, {250, 250, 250}, 0},  {{40, 90, 200}, {250, 250, 250}, 1},
        {{50, 160, 70}, {250, 220, 60}, 2},   {{250, 205, 40}, {30, 30, 30}, 0},
        {{240, 130, 180}, {200, 30, 90}, 5},  {{120, 60, 170}, {230, 210, 250}, 3},
        {{245, 130, 30}, {255, 255, 255}, 4}, {{245, 245, 240}, {220, 30, 40}, 5},
    };
    const Design& d = designs[std::clamp(number, 1, 8) - 1];
    Image img(skin::kSize, skin::kSize);  // clear everywhere but the body
    const glm::vec4 uv = skin::kBody;
    const int size = img.width;
    const int x0 = static_cast<int>(uv.x * size), w = static_cast<int>(uv.z * size);
    const int yTop = size - static_cast<int>((uv.y + uv.w) * size),
              h = static_cast<int>(uv.w * size);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);         // round
            const float b = 1.0f - (static_cast<float>(y) + 0.5f) / static_cast<float>(h);  // along
            bool ink = false;
            switch (d.kind) {
                case 0:
                    ink = std::fmod(b * 8.0f, 1.0f) < 0.35f;
                    break;
                case 1: {
                    const float fx = std::fmod(a * 8.0f, 1.0f) - 0.5f,
                                fy = std::fmod(b * 6.0f, 1.0f) - 0.5f;
                    ink = fx * fx + fy * fy < 0.07f;
                    break;
                }
                case 2:
                    ink = std::abs(std::fmod(b * 6.0f + 0.25f * std::abs(std::sin(a * kTau * 4.0f)),
                                             1.0f) -
                                   0.5f) < 0.12f;
                    break;
                case 3:
                    ink = (static_cast<int>(a * 8.0f) + static_cast<int>(b * 6.0f)) % 2 == 0;
                    break;
                case 4:
                    ink = b > 0.4f && b < 0.6f;
                    break;
                case 5: {
                    // Little hearts round the back.
                    float fx = std::fmod(a * 6.0f, 1.0f) - 0.5f,
                          fy = std::fmod(b * 4.0f, 1.0f) - 0.45f;
                    fx = std::abs(fx) * 1.2f;
                    const float heart =
                        std::pow(fx * fx + fy * fy - 0.06f, 3.0f) - fx * fx * fy * fy * fy * 8.0f;
                    ink = heart < 0.0f;
                    break;
                }
                default:
                    break;
            }
            // A hem line at each end of the shirt.
            const bool hem = b < 0.05f || b > 0.95f;
            glm::vec3 c = ink ? d.ink : d.base;
            if (hem) c = d.base * 0.75f;
            const float grain = 0.04f * (Noise(a * 70.0f, b * 70.0f, number) - 0.5f);
            img.Set(x0 + x, yTop + y,
                    glm::vec4(glm::clamp(c * (1.0f + grain), 0.0f, 255.0f) / 255.0f, 1.0f));
        }
    return img;
}

}  // namespace catgen
