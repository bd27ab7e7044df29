// The faces on the cat-selection buttons: each cat's head from the front, painted from the same
// skin texture its model wears, so the portrait keeps its coat, stripes or spots and its eye,
// nose and ear colours whenever the skins change.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "atlas/Sprites.h"
#include "cat/CatModel.h"
#include "cat/SkinPainter.h"

using namespace shape;
using glm::vec2;
using glm::vec4;

namespace {

// Drawn at twice the size the buttons show them.
constexpr int kPortraitSize = 192;

// The skin's solid colour cells (iris, nose, ...), read back from the painted texture.
vec4 Swatch(const catgen::Image& skinImage, catgen::skin::Swatch s) {
    const glm::ivec4 r = catgen::skin::SwatchPixels(s);
    return skinImage.Get(r.x + r.z / 2, r.y + r.w / 2);
}

// Where a point of the drawing lies on the head's skin: the front half of the head is spread
// over the face, the chin at the bottom and the crown between the ears.
vec2 HeadSkinAt(vec2 p) {
    const float across = std::clamp((p.x - 50.0f) / 40.0f, -1.2f, 1.2f);
    const float down = (p.y - 58.0f) / 32.0f;
    return {across * 0.25f, std::clamp(0.55f - down * 0.42f, 0.02f, 0.98f)};
}

void Portrait(AtlasWriter& atlas, int skin) {
    const catgen::Image skinImage = catgen::PaintSkin(skin);
    const vec4 iris = Swatch(skinImage, catgen::skin::kIris);
    const vec4 pupil = Swatch(skinImage, catgen::skin::kPupil);
    const vec4 nose = Swatch(skinImage, catgen::skin::kNose);
    const vec4 innerEar = Swatch(skinImage, catgen::skin::kInnerEar);
    const vec4 muzzle = Swatch(skinImage, catgen::skin::kMuzzle);
    const vec4 mouth = Swatch(skinImage, catgen::skin::kMouth);
    const vec4 white = Swatch(skinImage, catgen::skin::kWhite);
    const vec4 fur = Swatch(skinImage, catgen::skin::kFur);
    const vec4 line = Canvas::OutlineColor();
    // Whiskers and mouth must show on black fur as well as on cream.
    const bool darkFur = fur.r + fur.g + fur.b < 0.9f;
    const vec4 mouthLine = darkFur ? glm::mix(mouth, white, 0.35f) : line;

    Canvas c(kPortraitSize, kPortraitSize);
    const Shape ears = MirrorX(Grow(Polygon({{13, 50}, {19, 10}, {45, 30}}), 2.5f), 50);
    const Shape innerEars = MirrorX(Polygon({{21, 42}, {24, 20}, {38, 32}}), 50);
    const Shape head = Union({Ellipse({50, 57}, {39, 31}), Ellipse({50, 68}, {42, 20})});
    const Shape furShape = Union({ears, head});
    const auto furAt = [&](vec2 p) {
        const vec2 ab = HeadSkinAt(p);
        return catgen::HeadFurColor(skin, ab.x, ab.y);
    };

    // Outline, the fur with its pattern, then the house-style shade along the lower right.
    c.Fill(Grow(furShape, Canvas::kOutlinePixels * c.UnitsPerPixel()), line);
    c.Paint(furShape, furAt);
    c.Fill(Subtract(head, Move(head, {-1.6f, -2.6f})), vec4(0.0f, 0.0f, 0.0f, 0.16f));
    c.Detail(innerEars, innerEar);
    // A hint of the ear's own fur over the pink, as on the model.
    c.Stroke(innerEars, 2.0f, glm::mix(innerEar, fur, 0.5f));

    // Muzzle and chin in the light fur.
    c.Detail(Union({Ellipse({42.5f, 71}, {9.5f, 7.5f}), Ellipse({57.5f, 71}, {9.5f, 7.5f}),
                    Ellipse({50, 78}, {7, 4.5f})}),
             muzzle);

    // Eyes: the coloured iris, a slit pupil, a glint.
    for (const float x : {34.0f, 66.0f}) {
        c.Part(Ellipse({x, 52}, {8.5f, 9.5f}), iris, false);
        c.Detail(Ellipse({x, 52.5f}, {2.8f, 7.5f}), pupil);
        c.Detail(Circle({x + 2.6f, 48.5f}, 2.2f), vec4(1.0f, 1.0f, 1.0f, 0.9f));
    }

    // Nose and the little "w" of the mouth under it.
    c.Part(Grow(Polygon({{45, 63}, {55, 63}, {50, 68.5f}}), 1.2f), nose, false);
    c.Line({{50, 69}, {50, 72}}, 2.6f, mouthLine);
    c.Line(Arc({45.5f, 72}, 4.5f, 0, 150, 10), 2.6f, mouthLine);
    c.Line(Arc({54.5f, 72}, 4.5f, 30, 180, 10), 2.6f, mouthLine);

    // Whiskers: a light hair with a dark edge, readable on any coat and on the button.
    for (const float side : {-1.0f, 1.0f}) {
        const auto at = [side](float x, float y) { return vec2(50.0f + side * (50.0f - x), y); };
        const vec2 roots[3] = {at(37, 68), at(36, 71.5f), at(37, 75)};
        const vec2 bends[3] = {at(20, 62), at(19, 70), at(20, 78)};
        const vec2 tips[3] = {at(4, 61), at(3, 71), at(7, 83)};
        for (int i = 0; i < 3; ++i) {
            const std::vector<vec2> hair = Bezier(roots[i], bends[i], tips[i], 12);
            c.Line(hair, 3.8f, line);
            c.Line(hair, 1.8f, white);
        }
    }
    atlas.Add("Cat" + std::to_string(skin) + "Portrait", c);
}

}  // namespace

void DrawCatPortraits(AtlasWriter& atlas) {
    // Named by skin; each cat's button shows the portrait of its "Skin" from the shared text.
    for (int skin = 1; skin <= 6; ++skin) Portrait(atlas, skin);
}
