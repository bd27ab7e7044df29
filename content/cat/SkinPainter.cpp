#include "cat/SkinPainter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include "cat/CatModel.h"
#include "cat/CatSurface.h"

namespace catgen {

namespace {

constexpr float kTau = 6.28318530718f;

// Six cats that read apart at a glance: a grey tabby, an orange tabby, a pale cream, a black
// cat with a white bib and socks, a brown tabby and a spotted tan.
const Coat kCoats[6] = {
    // name, fur, stripe colour, stripes, spots, light fur, white bib, eyes, nose, inner ear
    {"grey",
     {158, 160, 166},
     {84, 86, 96},
     0.85f,
     0.0f,
     {226, 227, 232},
     0.0f,
     {128, 196, 72},
     {236, 150, 164},
     {246, 174, 186}},
    {"orange",
     {236, 136, 58},
     {186, 82, 28},
     0.8f,
     0.0f,
     {252, 226, 192},
     0.0f,
     {236, 176, 40},
     {240, 140, 132},
     {248, 170, 164}},
    {"cream",
     {246, 226, 196},
     {222, 184, 140},
     0.55f,
     0.0f,
     {255, 250, 240},
     0.0f,
     {92, 164, 236},
     {242, 150, 162},
     {250, 182, 188}},
    {"black",
     {44, 44, 52},
     {30, 30, 36},
     0.0f,
     0.0f,
     {240, 240, 244},
     1.0f,
     {224, 214, 60},
     {220, 128, 144},
     {232, 150, 166}},
    {"brown",
     {146, 98, 56},
     {66, 42, 24},
     0.9f,
     0.0f,
     {226, 196, 156},
     0.0f,
     {232, 136, 36},
     {214, 132, 128},
     {236, 160, 160}},
    {"tan",
     {214, 164, 100},
     {104, 66, 34},
     0.0f,
     0.9f,
     {248, 230, 198},
     0.0f,
     {148, 196, 76},
     {232, 140, 140},
     {242, 168, 166}},
};

// Smooth value noise, 0-1.
float Hash(int x, int y, int z, int seed) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u +
                 static_cast<unsigned>(z) * 3266489917u + static_cast<unsigned>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}
float Noise(glm::vec3 p, int seed) {
    const glm::vec3 f = glm::floor(p);
    const glm::ivec3 i(f);
    const glm::vec3 t = p - f;
    const glm::vec3 s = t * t * (3.0f - 2.0f * t);
    float c[2][2][2];
    for (int dz = 0; dz < 2; ++dz)
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) c[dz][dy][dx] = Hash(i.x + dx, i.y + dy, i.z + dz, seed);
    const auto lx = [&](int dz, int dy) {
        return c[dz][dy][0] + (c[dz][dy][1] - c[dz][dy][0]) * s.x;
    };
    const float y0 = lx(0, 0) + (lx(0, 1) - lx(0, 0)) * s.y;
    const float y1 = lx(1, 0) + (lx(1, 1) - lx(1, 0)) * s.y;
    return y0 + (y1 - y0) * s.z;
}
float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
// Soft tabby bands along `x`: 0 between them, 1 on one.
float Bands(float x, float wobble) {
    const float s = 0.5f + 0.5f * std::sin((x + wobble) * kTau);
    return Smooth(0.55f, 0.85f, s);
}

// The coat's colour at a point of the fur in the facing frame (metres; the head near
// y = 0.35, z = 0.2, the tail running back along -z).
glm::vec3 CoatColor(const Coat& coat, FurRegion region, glm::vec3 p, int seed) {
    const float wobble = 0.35f * (Noise(p * 30.0f, seed) - 0.5f);
    float pattern = 0.0f;
    float light = 0.0f;  // towards the light fur of belly, chest and muzzle
    switch (region) {
        case FurRegion::Torso: {
            // Stripes round the body from the spine down the flanks, a dark line along the back.
            const float side = std::abs(p.x) / 0.065f;
            const float top = Smooth(0.12f, 0.24f, p.y + 0.02f * side);
            pattern = Bands(p.z * 16.0f + side * 0.6f, wobble) * top;
            pattern = std::max(pattern,
                               Smooth(0.018f, 0.006f, std::abs(p.x)) * Smooth(0.26f, 0.28f, p.y));
            light = Smooth(0.2f, 0.13f, p.y);
            break;
        }
        case FurRegion::Head: {
            const glm::vec3 skull(0.0f, 0.347f, 0.2f);
            const glm::vec3 d = p - skull;
            // Lines on the forehead running back from the brow, stripes on the cheeks.
            const float forehead = Smooth(0.01f, 0.035f, d.y) * Smooth(0.0f, 0.03f, d.z + 0.02f);
            pattern = forehead * Bands(d.x * 48.0f + 0.25f, wobble * 0.5f);
            const float cheek = Smooth(0.04f, 0.06f, std::abs(d.x)) * Smooth(0.02f, -0.01f, d.y);
            pattern = std::max(pattern, cheek * Bands(d.y * 55.0f, wobble));
            // Back of the neck: rings like the body's.
            pattern = std::max(pattern, Smooth(-0.02f, -0.05f, d.z) * Bands(p.y * 18.0f, wobble) *
                                            Smooth(-0.03f, 0.0f, d.y + 0.02f));
            // Muzzle, chin and throat light.
            const float muzzle = Smooth(
                0.045f, 0.02f,
                glm::length((d - glm::vec3(0, -0.028f, 0.052f)) * glm::vec3(0.8f, 1.1f, 1.0f)));
            const float throat = Smooth(-0.03f, -0.06f, d.y) * Smooth(-0.02f, 0.02f, d.z);
            light = std::max(muzzle, throat);
            break;
        }
        case FurRegion::Tail: {
            pattern = Bands(p.z * 22.0f, wobble) * 0.9f;
            pattern = std::max(pattern, Smooth(-0.38f, -0.44f, p.z));  // a dark tip
            break;
        }
        default: {
            pattern = Bands(p.y * 24.0f, wobble) * Smooth(0.04f, 0.1f, p.y) * 0.85f;
            light = 0.35f * Smooth(0.14f, 0.06f, p.y) * Smooth(0.0f, 0.02f, p.z);
            break;
        }
    }
    glm::vec3 c = coat.fur;
    if (coat.spots > 0.0f) {
        const float n = Noise(p * glm::vec3(38.0f, 38.0f, 30.0f), seed + 7);
        const float spots = Smooth(0.6f, 0.7f, n) * (region == FurRegion::Head ? 0.4f : 1.0f);
        c = glm::mix(c, coat.stripe, coat.spots * spots);
    } else {
        c = glm::mix(c, coat.stripe, coat.stripes * pattern);
    }
    c = glm::mix(c, coat.light, 0.75f * light);
    if (coat.bib > 0.0f) {
        // White chest, chin and socks.
        const float chest = region == FurRegion::Torso
                                ? Smooth(0.12f, 0.16f, p.z) * Smooth(0.25f, 0.2f, p.y)
                            : region == FurRegion::Head ? light
                                                        : 0.0f;
        const bool leg =
            region != FurRegion::Torso && region != FurRegion::Head && region != FurRegion::Tail;
        const float socks = leg ? Smooth(0.05f, 0.035f, p.y) : 0.0f;
        c = glm::mix(c, coat.light, coat.bib * std::max(chest, socks));
    }
    // Fine fur grain.
    const float grain = Noise(p * 400.0f, seed + 11) - 0.5f;
    return glm::clamp(c * (1.0f + 0.07f * grain), 0.0f, 255.0f);
}

// Paints every fur triangle into its island from the colour at its points in 3D, so that
// where two islands meet on the cat the colours meet too; empty texels round the islands
// take their neighbours' colours so that filtering never bleeds in black.
void BakeFur(Image& img, const std::function<glm::vec4(FurRegion, glm::vec3, glm::vec3)>& paint) {
    const CatSurface& s = CatFurSurface();
    const int size = img.width;
    std::vector<char> filled(static_cast<size_t>(size) * size, 0);
    // Back to the facing frame from the template's root space (the half turn).
    const auto facing = [](glm::vec3 v) { return glm::vec3(-v.x, v.y, -v.z); };
    for (size_t t = 0; t + 2 < s.triangles.size(); t += 3) {
        const uint32_t i[3] = {s.triangles[t], s.triangles[t + 1], s.triangles[t + 2]};
        glm::vec2 q[3];
        for (int k = 0; k < 3; ++k)
            q[k] = glm::vec2(s.uv[i[k]].x * size, (1.0f - s.uv[i[k]].y) * size);
        const float area =
            (q[1].x - q[0].x) * (q[2].y - q[0].y) - (q[2].x - q[0].x) * (q[1].y - q[0].y);
        if (std::abs(area) < 1e-9f) continue;
        const int x0 =
            std::max(0, static_cast<int>(std::floor(std::min({q[0].x, q[1].x, q[2].x}))) - 1);
        const int x1 =
            std::min(size - 1, static_cast<int>(std::ceil(std::max({q[0].x, q[1].x, q[2].x}))) + 1);
        const int y0 =
            std::max(0, static_cast<int>(std::floor(std::min({q[0].y, q[1].y, q[2].y}))) - 1);
        const int y1 =
            std::min(size - 1, static_cast<int>(std::ceil(std::max({q[0].y, q[1].y, q[2].y}))) + 1);
        const FurRegion region = s.regions[i[0]];
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const glm::vec2 c(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                float w[3];
                for (int k = 0; k < 3; ++k) {
                    const glm::vec2 a = q[(k + 1) % 3], b = q[(k + 2) % 3];
                    w[k] = ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / area;
                }
                // A little past the edges too, so that no texel between triangles stays empty.
                if (w[0] < -0.05f || w[1] < -0.05f || w[2] < -0.05f) continue;
                const size_t at = static_cast<size_t>(y) * size + x;
                const bool inside = w[0] >= 0 && w[1] >= 0 && w[2] >= 0;
                if (filled[at] == 2 || (filled[at] == 1 && !inside)) continue;
                const glm::vec3 p = facing(s.positions[i[0]] * w[0] + s.positions[i[1]] * w[1] +
                                           s.positions[i[2]] * w[2]);
                const glm::vec3 n = glm::normalize(facing(
                    s.normals[i[0]] * w[0] + s.normals[i[1]] * w[1] + s.normals[i[2]] * w[2]));
                img.Set(x, y, paint(region, p, n));
                filled[at] = inside ? 2 : 1;
            }
    }
    // Grow the islands' edges outwards.
    for (int round = 0; round < 6; ++round) {
        std::vector<char> next = filled;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                if (filled[static_cast<size_t>(y) * size + x]) continue;
                glm::vec4 sum(0.0f);
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= size || ny >= size) continue;
                        if (!filled[static_cast<size_t>(ny) * size + nx]) continue;
                        sum += img.Get(nx, ny);
                        ++count;
                    }
                if (count == 0) continue;
                img.Set(x, y, sum / static_cast<float>(count));
                next[static_cast<size_t>(y) * size + x] = 1;
            }
        filled.swap(next);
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

glm::vec4 HeadFurColor(int skin, float a, float b) {
    const glm::vec3 p = HeadPoint(a, b);
    return glm::vec4(CoatColor(CoatOf(skin), FurRegion::Head, p, skin * 31) / 255.0f, 1.0f);
}

Image PaintSkin(int number) {
    const Coat& coat = CoatOf(number);
    Image img(skin::kSize, skin::kSize);
    for (int y = 0; y < skin::kSize; ++y)
        for (int x = 0; x < skin::kSize; ++x) img.Set(x, y, glm::vec4(coat.fur / 255.0f, 1));
    BakeFur(img, [&](FurRegion region, glm::vec3 p, glm::vec3) {
        return glm::vec4(CoatColor(coat, region, p, number * 31) / 255.0f, 1.0f);
    });
    const glm::vec3 light = glm::mix(coat.fur, coat.light, 0.8f);
    FillSwatch(img, skin::kIris, coat.eyes);
    FillSwatch(img, skin::kPupil, {12, 10, 10});
    FillSwatch(img, skin::kNose, coat.nose);
    FillSwatch(img, skin::kInnerEar, coat.innerEar);
    FillSwatch(img, skin::kMuzzle, coat.bib > 0.0f ? coat.light : light);
    FillSwatch(img, skin::kLid, coat.fur * 0.92f);
    FillSwatch(img, skin::kMouth, {150, 62, 72});
    FillSwatch(img, skin::kWhite, {252, 252, 250});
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
    Image img(skin::kSize, skin::kSize);  // clear wherever the shirt does not reach
    BakeFur(img, [&](FurRegion region, glm::vec3 p, glm::vec3 normal) {
        // Chest, belly and back down to the hips, and short sleeves on the front legs.
        const bool body = region == FurRegion::Torso && p.y < 0.29f && p.z > -0.16f;
        const bool sleeve =
            (region == FurRegion::FrontLeft || region == FurRegion::FrontRight) && p.y > 0.15f;
        if (!body && !sleeve) return glm::vec4(0.0f);
        // Motifs lie on the back, their top towards the head.
        const float mx = p.x / 0.05f, my = (p.z - 0.0f) / 0.06f;
        const bool back = body && normal.y > 0.35f;
        bool ink = false;
        switch (n) {
            case 1:
                ink = back && Heart(mx, my);
                break;
            case 2:
                ink =
                    std::fmod(std::abs(p.z) * 40.0f + (sleeve ? p.y * 40.0f : 0.0f), 1.0f) < 0.35f;
                break;
            case 3:
                ink = back && Star(mx, my);
                break;
            case 4:
                ink = back && Fish(mx, my);
                break;
            case 5: {
                const float fx = std::fmod(std::abs(p.x) * 45.0f, 1.0f) - 0.5f;
                const float fy =
                    std::fmod(std::abs(p.z) * 45.0f + std::abs(p.y) * 45.0f, 1.0f) - 0.5f;
                ink = fx * fx + fy * fy < 0.07f;
                break;
            }
            case 6:
                ink = back && Paw(mx, my);
                break;
            case 7:
                ink = back && Seven(mx, my);
                break;
            default:
                ink = back && Bolt(mx, my);
                break;
        }
        // A hem of the ink colour at the neck, the hips and the sleeve ends.
        const bool hem = (body && (p.y > 0.275f || p.z < -0.145f)) || (sleeve && p.y < 0.162f);
        const glm::vec3 c = ink || hem ? d.ink : d.base;
        const float grain = 0.05f * (Noise(p * 300.0f, number) - 0.5f);
        return glm::vec4(glm::clamp(c * (1.0f + grain), 0.0f, 255.0f) / 255.0f, 1.0f);
    });
    return img;
}

}  // namespace catgen
