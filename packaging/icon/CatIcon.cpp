// Draws the application icon, a tabby cat's head, as PNG files of the asked sizes:
//   tv_icon OUTPUT_DIR SIZE... -> OUTPUT_DIR/<size>x<size>/tabbyvale.png
// Shapes are described in a unit square (y upwards) and drawn with 4x4 samples per pixel so
// that the small sizes keep smooth edges.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/render/Texture2D.h"

namespace {

struct Point {
    float x, y;
};

// Channels run from 0 to 1 and are not multiplied by alpha; WriteIcon does that when it sums
// samples.
struct Rgba {
    float r, g, b, a;
};

constexpr Rgba kClear{0, 0, 0, 0};
constexpr Rgba kFur{0.93f, 0.58f, 0.20f, 1};
constexpr Rgba kStripe{0.66f, 0.33f, 0.08f, 1};
constexpr Rgba kEarInside{0.98f, 0.70f, 0.72f, 1};
constexpr Rgba kMuzzle{0.99f, 0.93f, 0.82f, 1};
constexpr Rgba kEye{0.52f, 0.80f, 0.28f, 1};
constexpr Rgba kPupil{0.08f, 0.06f, 0.05f, 1};
constexpr Rgba kNose{0.90f, 0.45f, 0.52f, 1};
constexpr Rgba kWhisker{0.30f, 0.22f, 0.18f, 1};

// The outline counts as inside. Both radii must be above zero, as they divide.
bool InEllipse(Point p, Point centre, float rx, float ry) {
    const float dx = (p.x - centre.x) / rx;
    const float dy = (p.y - centre.y) / ry;
    return dx * dx + dy * dy <= 1.0f;
}

// Above zero when p lies to the left of the line from a to b, below zero to the right, zero on it.
float Cross(Point a, Point b, Point p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Inside when p is on the same side of all three edges, so the corners may be given in either
// direction. A point on an edge counts as inside.
bool InTriangle(Point p, Point a, Point b, Point c) {
    const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    const bool negative = d1 < 0 || d2 < 0 || d3 < 0;
    const bool positive = d1 > 0 || d2 > 0 || d3 > 0;
    return !(negative && positive);
}

bool NearSegment(Point p, Point a, Point b, float halfWidth) {
    const float vx = b.x - a.x, vy = b.y - a.y;
    // The nearest point of the segment, as a fraction from a to b; clamping it gives the line
    // round ends. The ends must differ, or the squared length divides by zero.
    const float t =
        std::clamp(((p.x - a.x) * vx + (p.y - a.y) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    const float dx = p.x - (a.x + t * vx), dy = p.y - (a.y + t * vy);
    return dx * dx + dy * dy <= halfWidth * halfWidth;
}

// The colour at one sample; the right half mirrors the left.
Rgba Sample(Point p) {
    // x = 0.8 becomes 0.2, so a shape tested with m is given for the left half and appears on both
    // sides. Shapes tested with p lie across the middle.
    const Point m{p.x < 0.5f ? p.x : 1.0f - p.x, p.y};
    const bool ear = InTriangle(m, {0.10f, 0.52f}, {0.19f, 0.95f}, {0.47f, 0.74f});
    const bool earInside = InTriangle(m, {0.17f, 0.60f}, {0.215f, 0.86f}, {0.39f, 0.73f});
    const bool head = InEllipse(p, {0.5f, 0.45f}, 0.41f, 0.36f);
    // The ears show only outside the head, which hides their lower parts. The inside is tested
    // before the fur because it lies within the ear.
    if (!head) {
        if (earInside) return kEarInside;
        return ear ? kFur : kClear;
    }
    // From here on the first match wins, so the tests run from the front to the back. The whiskers
    // come first and end at the head's outline, as samples beyond it have already returned.
    if (NearSegment(m, {0.37f, 0.33f}, {0.03f, 0.38f}, 0.009f) ||
        NearSegment(m, {0.37f, 0.31f}, {0.04f, 0.27f}, 0.009f)) {
        return kWhisker;
    }
    if (InTriangle(p, {0.455f, 0.40f}, {0.545f, 0.40f}, {0.5f, 0.345f})) return kNose;
    // Must come before the eye, which has the same centre and would cover it.
    if (InEllipse(m, {0.34f, 0.52f}, 0.026f, 0.068f)) return kPupil;
    if (InEllipse(m, {0.34f, 0.52f}, 0.078f, 0.088f)) return kEye;
    if (InEllipse(m, {0.44f, 0.32f}, 0.10f, 0.085f)) return kMuzzle;
    // Tabby marks: three stripes on the forehead, two on each cheek.
    for (const float x : {0.42f, 0.5f}) {
        // The stripe at 0.42 ends at 0.70 and the middle one at 0.78, which follows the curve of
        // the head; the mirror adds the third at 0.58.
        if (std::fabs(m.x - x) < 0.022f && p.y > 0.64f && p.y < 0.78f - std::fabs(x - 0.5f))
            return kStripe;
    }
    if (m.x < 0.17f && (std::fabs(p.y - 0.46f) < 0.016f || std::fabs(p.y - 0.40f) < 0.016f))
        return kStripe;
    return kFur;
}

bool WriteIcon(const std::filesystem::path& folder, int size) {
    tv::Texture2D texture(size, size);
    constexpr int kSamples = 4;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Premultiplied sums, so that edges against the clear background do not darken.
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit in the middle of their cells: for size 16 the first is at 0.125
                    // / 16 in both directions. Row 0 is the bottom of the drawing.
                    const Rgba c = Sample(
                        {(x + (sx + 0.5f) / kSamples) / size, (y + (sy + 0.5f) / kSamples) / size});
                    r += c.r * c.a;
                    g += c.g * c.a;
                    b += c.b * c.a;
                    a += c.a;
                }
            }
            const float n = kSamples * kSamples;
            // Dividing by the summed alpha gives back the plain colour: 8 fur and 8 clear samples
            // make full fur colour at alpha 0.5. A pixel with no cover is set apart, as it would
            // divide by zero.
            const tv::Color colour =
                a > 0 ? tv::Color(r / a, g / a, b / a, a / n) : tv::Color(0, 0, 0, 0);
            texture.SetPixel(x, y, colour);
        }
    }
    const std::vector<uint8_t> png = texture.EncodeToPNG();
    const std::filesystem::path out = folder / (std::to_string(size) + "x" + std::to_string(size));
    // The stream below does not create missing folders.
    std::filesystem::create_directories(out);
    std::ofstream file(out / "tabbyvale.png", std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    return !png.empty() && file.good();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIR SIZE...\n", argv[0]);
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        // atoi gives 0 for text that is not a number, so the lower bound refuses that too. The
        // first failure ends the run; icons already written stay.
        if (size < 16 || size > 1024 || !WriteIcon(argv[1], size)) {
            std::fprintf(stderr, "%s: could not write the %s pixel icon\n", argv[0], argv[i]);
            return 1;
        }
    }
    return 0;
}
