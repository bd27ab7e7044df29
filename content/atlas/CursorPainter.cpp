/*
 * Draws three small cursor images out of shapes and writes them as PNG files. Each drawing
 * function builds its own Canvas and returns it, and Save converts that canvas to RGBA bytes for
 * stb. WriteAll pairs the two steps per texture, with no state kept between them.
 */
#include "atlas/CursorPainter.h"

#include "atlas/Canvas.h"
#include "atlas/StbLibs.h"

using namespace shape;
using glm::vec2;

namespace {

// Drawn in pixels; the fingertip and the arrow tip touch the hot spot (16, 16).
Shape Hand(bool pressing) {
    // The finger is a capsule, so its top lies one radius above tipY: at rest 19.2 - 3.2 = 16,
    // when pressing 19.5 - 3.2 = 16.3. Change the radius and this offset together.
    const float tipY = pressing ? 19.5f : 16.0f + 3.2f;
    return Union({Capsule({16, tipY}, {16, 31}, 3.2f), Capsule({21.8f, 27}, {21.8f, 32}, 3.0f),
                  Capsule({27.4f, 28}, {27.4f, 33}, 3.0f),
                  Capsule({32.6f, 29.5f}, {32.6f, 34}, 2.7f), Box({24.2f, 38}, {11, 8}, 5),
                  Capsule({13.5f, 37}, {8, 30}, 3.0f)});
}

Canvas HandCursor(bool pressing) {
    Canvas c(CursorPainter::kSize, CursorPainter::kSize, CursorPainter::kSize);
    c.SetOutlinePixels(2.0f);
    c.Part(Hand(pressing), Hex(0xffffff), false);
    const glm::vec4 crease = Hex(0x3d2a33);
    c.Line({{19, 30}, {19, 33}}, 1.2f, crease);
    c.Line({{24.6f, 31}, {24.6f, 34}}, 1.2f, crease);
    c.Line({{30, 32}, {30, 35}}, 1.2f, crease);
    if (pressing) {
        // Little rays round the fingertip: the press.
        c.Line({{9, 11}, {11.5f, 14}}, 1.6f, crease);
        c.Line({{16, 8}, {16, 12}}, 1.6f, crease);
        c.Line({{23, 11}, {20.5f, 14}}, 1.6f, crease);
    }
    return c;
}

Canvas ArrowCursor() {
    Canvas c(CursorPainter::kSize, CursorPainter::kSize, CursorPainter::kSize);
    c.SetOutlinePixels(2.0f);
    c.Part(Polygon({{16.8f, 17.5f},
                    {16.8f, 40},
                    {22, 35},
                    {26, 43.5f},
                    {30, 41.5f},
                    {26.2f, 33.5f},
                    {33.5f, 33.5f}}),
           Hex(0xffffff), false);
    return c;
}

bool Save(const Canvas& c, const std::filesystem::path& path) {
    const auto rgba = c.ToRgba8();
    // The last argument is the row stride in bytes, four per pixel; stb returns 0 on failure.
    return stbi_write_png(path.string().c_str(), c.Width(), c.Height(), 4, rgba.data(),
                          c.Width() * 4) != 0;
}

}  // namespace

// The && chain stops at the first texture that fails, and files already written stay on disk. A
// folder that can't be created throws instead of returning false.
bool CursorPainter::WriteAll(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder);
    return Save(HandCursor(false), folder / "HandCursorPoint_Texture.png") &&
           Save(HandCursor(true), folder / "HandCursorClick_Texture.png") &&
           Save(ArrowCursor(), folder / "HandCursorArrow_Texture.png");
}
