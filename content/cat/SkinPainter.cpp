#include "cat/SkinPainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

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
        pattern =
            Band(b, a, 3.0f, seed) * (0.15f + 0.85f * back) * ends + 0.4f * std::pow(back, 6.0f);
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

namespace {

// Shirt motifs in motif space: x, y in [-1, 1] across a patch on the back of each body piece.
bool InPolygon(float x, float y, const std::vector<glm::vec2>& poly) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const glm::vec2 a = poly[i], b = poly[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}
float Disc(float x, float y, float cx, float cy, float rx, float ry) {
    const float dx = (x - cx) / rx, dy = (y - cy) / ry;
    return dx * dx + dy * dy;
}
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + t * ab));
}

bool Heart(float x, float y) {
    x *= 1.15f;
    y = y * 1.15f + 0.15f;
    const float q = x * x + y * y - 1.0f;
    return q * q * q - x * x * y * y * y < 0.0f;
}
bool Star(float x, float y) {
    const float r = std::hypot(x, y);
    float angle = std::atan2(x, y) / kTau * 5.0f;  // five points, one straight up
    angle -= std::floor(angle);
    const float edge = 0.42f + 0.58f * std::abs(1.0f - 2.0f * angle);
    return r < 0.95f * edge;
}
bool Fish(float x, float y) {
    const bool body = Disc(x, y, -0.15f, 0.0f, 0.6f, 0.38f) < 1.0f;
    const bool tail = x > 0.35f && x < 0.95f && std::abs(y) < (x - 0.35f) * 0.9f;
    const bool eye = Disc(x, y, -0.45f, 0.08f, 0.08f, 0.08f) < 1.0f;
    return (body || tail) && !eye;
}
bool Paw(float x, float y) {
    if (Disc(x, y, 0.0f, -0.32f, 0.48f, 0.38f) < 1.0f) return true;
    const glm::vec2 toes[4] = {{-0.62f, 0.18f}, {-0.22f, 0.55f}, {0.22f, 0.55f}, {0.62f, 0.18f}};
    for (const glm::vec2& t : toes)
        if (Disc(x, y, t.x, t.y, 0.2f, 0.24f) < 1.0f) return true;
    return false;
}
bool Seven(float x, float y) {
    if (y > 0.55f && y < 0.9f && x > -0.6f && x < 0.65f) return true;
    return SegmentDistance({x, y}, {0.6f, 0.7f}, {-0.15f, -0.9f}) < 0.17f;
}
bool Bolt(float x, float y) {
    static const std::vector<glm::vec2> bolt = {{0.3f, 1.0f},   {-0.5f, 0.0f}, {0.02f, 0.02f},
                                                {-0.3f, -1.0f}, {0.55f, 0.1f}, {0.02f, 0.08f}};
    return InPolygon(x, y, bolt);
}

}  // namespace

Image PaintTshirt(int number) {
    // 1 red with a heart, 2 blue stripes, 3 green with a star, 4 yellow with a fish, 5 purple
    // with dots, 6 orange with a paw, 7 teal with a "7", 8 black with a lightning bolt.
    struct Design {
        glm::vec3 base, ink;
    };
    static const Design designs[8] = {
        {{210, 40, 48}, {250, 250, 250}},  {{40, 90, 200}, {250, 250, 250}},
        {{50, 160, 70}, {250, 220, 50}},   {{250, 205, 40}, {40, 110, 210}},
        {{120, 60, 170}, {250, 190, 230}}, {{245, 130, 30}, {110, 60, 25}},
        {{30, 160, 160}, {250, 250, 250}}, {{30, 30, 34}, {250, 215, 40}},
    };
    const int n = std::clamp(number, 1, 8);
    const Design& d = designs[n - 1];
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
            // Each body piece is about three times as far round as it is long, so a square
            // patch on the back spans a fifth of the way round and 0.6 along.
            const float mx = (a - 0.5f) / 0.1f, my = (b - 0.5f) / 0.3f;
            bool ink = false;
            switch (n) {
                case 1:
                    ink = Heart(mx, my);
                    break;
                case 2:
                    ink = std::fmod(b * 4.0f, 1.0f) < 0.32f;
                    break;
                case 3:
                    ink = Star(mx, my);
                    break;
                case 4:
                    ink = Fish(mx, my);
                    break;
                case 5: {
                    const float fx = std::fmod(a * 10.0f, 1.0f) - 0.5f,
                                fy = std::fmod(b * 3.0f + (static_cast<int>(a * 10.0f) % 2) * 0.5f,
                                               1.0f) -
                                     0.5f;
                    ink = fx * fx + fy * fy * 0.3f < 0.06f;
                    break;
                }
                case 6:
                    ink = Paw(mx, my);
                    break;
                case 7:
                    ink = Seven(mx, my);
                    break;
                default:
                    ink = Bolt(mx, my);
                    break;
            }
            const glm::vec3 c = ink ? d.ink : d.base;
            const float grain = 0.04f * (Noise(a * 70.0f, b * 70.0f, number) - 0.5f);
            img.Set(x0 + x, yTop + y,
                    glm::vec4(glm::clamp(c * (1.0f + grain), 0.0f, 255.0f) / 255.0f, 1.0f));
        }
    return img;
}

}  // namespace catgen
