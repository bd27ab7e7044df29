// Icons of the dressing room: eight hats, collars and t-shirts. The thought cloud shows them
// by their bare names ("Hat3"), the dressing panel's buttons use the same sprites.
#include <cmath>
#include <string>

#include "atlas/Sprites.h"

using namespace shape;
using glm::vec2;
using glm::vec4;
using namespace palette;

namespace {

// Used for points on ellipses. As y grows downwards, angles from 0 to pi run along the lower half,
// from right to left.
constexpr float kPi = 3.14159265f;

// ---- hats ----

// Each icon wears its model's colours (content/cat/Clothes.cpp), so the button shows what the
// cat will put on.
void Cap(Canvas& c) {
    const vec4 red = Hex(0xce242a), dark = Hex(0x96161e);
    c.Part(Ellipse({74, 70}, {24, 6}), dark, false);
    // This half plane keeps what lies above y = 70, so the circle becomes a dome with its top at
    // 38, where the button sits.
    c.Part(Intersect(Circle({46, 70}, 32), HalfPlane({0, 70}, {0, -1})), red);
    c.Stroke(Intersect(Ellipse({46, 70}, {10, 32}), HalfPlane({0, 70}, {0, -1})), 2.5f, dark);
    c.Part(Box({46, 68}, {32, 3}), dark, false);
    c.Part(Circle({46, 37}, 5.5f), kWhite, false);
}

void Sombrero(Canvas& c) {
    const vec4 straw = Hex(0xf2c25a);
    const Shape brim = Ellipse({50, 70}, {47, 13});
    c.Part(brim, straw, false);
    const Shape crown = Grow(Polygon({{36, 68}, {40, 32}, {50, 26}, {60, 32}, {64, 68}}), 4);
    c.Part(crown, straw);
    c.Detail(Intersect(crown, Box({50, 58}, {30, 5})), kRed);
    // The front half of the brim is painted again over the foot of the crown, so the crown seems
    // to rise from the middle of the brim.
    c.Part(Intersect(brim, HalfPlane({0, 70}, {0, 1})), straw, false);
    std::vector<vec2> zigzag;
    // Thirteen points follow the front of the brim, switching between 0.78 and 0.6 of its radius
    // to make the zigzag.
    for (int i = 0; i <= 12; ++i) {
        const float a = kPi * (0.08f + 0.84f * i / 12.0f);
        const float r = (i % 2 == 0) ? 0.78f : 0.6f;
        zigzag.push_back({50 + std::cos(a) * 47 * r, 70 + std::sin(a) * 13 * r});
    }
    c.Line(zigzag, 3, Hex(0x3fa35a));
    for (float x : {12.0f, 31.0f, 50.0f, 69.0f, 88.0f}) {
        // Solves the brim's ellipse for its lower edge at x: 83 at the middle, about 77.7 at x =
        // 12. Each bobble then hangs 3 units lower. The max keeps the square root from a negative
        // value if an x lies beyond the brim.
        const float y =
            70 + 13 * std::sqrt(std::max(0.0f, 1 - (x - 50) * (x - 50) / (47.0f * 47.0f)));
        c.Part(Circle({x, y + 3}, 3.5f), kRed, false);
    }
}

void TopHat(Canvas& c) {
    const vec4 black = Hex(0x3a3a4a);
    c.Part(Box({50, 46}, {21, 28}, 3), black);
    c.Detail(Box({50, 64}, {21, 5}), kRed);
    c.Detail(Box({36, 42}, {2.5f, 18}, 2.5f), Hex(0xffffff, 0.25f));
    // Painted last so that the brim covers the foot of the hat's body.
    c.Part(Ellipse({50, 76}, {38, 7}), black, false);
}

void PartyHat(Canvas& c) {
    const Shape cone = Grow(Polygon({{50, 14}, {74, 78}, {26, 78}}), 2);
    c.Part(cone, Hex(0xf05aaa));
    const vec4 cyan = Hex(0x3cc8e6);
    // The dot's height picks its colour: those at 66 and 38 are yellow, the one at 50 is cyan. The
    // intersection cuts off whatever would stick out of the cone.
    for (vec2 p : {vec2{42, 66}, vec2{58, 66}, vec2{50, 50}, vec2{44, 38}, vec2{56, 38}})
        c.Detail(Intersect(cone, Circle(p, 4)), p.y > 60 || p.y < 40 ? kYellow : cyan);
    c.Part(Ellipse({50, 80}, {27, 5}), kYellow, false);
    c.Part(Circle({50, 12}, 8), kYellow);
}

void Crown(Canvas& c) {
    const vec4 gold = kGold;
    // The three peaks are at x = 16, 50 and 84, and the balls below are centred 2 units above
    // them, so moving a peak means moving its ball.
    c.Part(Polygon({{18, 76}, {16, 34}, {34, 54}, {50, 26}, {66, 54}, {84, 34}, {82, 76}}), gold);
    for (vec2 p : {vec2{16, 32}, vec2{50, 24}, vec2{84, 32}}) c.Part(Circle(p, 5), gold, false);
    c.Part(Box({50, 72}, {33, 5.5f}, 2), Hex(0xe8a52a), false);
    c.Part(Circle({50, 60}, 6.5f), kRed, false);
    c.Part(Circle({31, 63}, 4.5f), kBlue, false);
    c.Part(Circle({69, 63}, 4.5f), kGreen, false);
}

void Beanie(Canvas& c) {
    const vec4 blue = Hex(0x326ec8);
    const Shape dome = Intersect(Ellipse({50, 66}, {32, 38}), HalfPlane({0, 66}, {0, -1}));
    c.Part(dome, blue);
    c.Detail(Intersect(dome, Box({50, 50}, {40, 4})), Hex(0xf0c83c));
    const Shape band = Box({50, 70}, {35, 9}, 4);
    c.Part(band, kWhite, false);
    // Eight ribs, from 22 to 78 in steps of 8, cut to the band so that they follow its rounded
    // corners.
    for (float x = 22; x <= 78; x += 8)
        c.Detail(Intersect(Box({x, 70}, {1.2f, 9}), band), Hex(0xd8d8e0));
    c.Part(Circle({50, 24}, 11), kWhite);
}

void WitchHat(Canvas& c) {
    const vec4 purple = Hex(0x4a2a78);
    c.Part(Ellipse({50, 78}, {45, 8}), purple, false);
    c.Part(Grow(Polygon({{32, 76}, {68, 76}, {58, 36}, {84, 14}, {48, 28}}), 2), purple);
    c.Detail(Box({50, 68}, {19, 5}), kOrange);
    c.Stroke(Box({50, 68}, {5, 4.5f}, 1), 2.5f, kYellow);
    c.Detail(Star({44, 50}, 5, 2.2f, 5), kYellow);
}

void ChefHat(Canvas& c) {
    // One union rather than three parts, so the outline runs round the whole puff and not between
    // the circles.
    c.Part(Union({Circle({30, 38}, 17), Circle({50, 28}, 19), Circle({70, 38}, 17)}), kWhite);
    c.Part(Box({50, 64}, {23, 15}, 4), kWhite);
    for (float x : {38.0f, 50.0f, 62.0f}) c.Detail(Box({x, 64}, {1.3f, 11}, 1), Hex(0xc8c8d8));
}

// ---- collars ----

// The band as seen from the front and a little above: thicker at the bottom.
Shape CollarBand() {
    // The hole is smaller and its centre lies 6 units higher, which makes the thickness uneven: at
    // the top the band runs from 21 to 23, at the bottom from 53 to 67.
    return Subtract(Ellipse({50, 44}, {38, 23}), Ellipse({50, 38}, {30, 15}));
}

// The pendant number, 1 to 8, picks the ornament, and the band with its ring is drawn first so
// that the ornament hangs in front. Number 7 is a necklace of its own and skips the band.
void Collar(Canvas& c, vec4 band, int pendant) {
    if (pendant != 7) {
        c.Part(CollarBand(), band);
        c.Stroke(Ellipse({50, 42}, {34, 19.5f}), 1.5f, Hex(0xffffff, 0.35f));
        c.Part(Ring({50, 68}, 3.5f, 1.3f), Hex(0x9a9aaa), false);
    }
    switch (pendant) {
        case 1:  // bell
            c.Part(Circle({50, 79}, 10), kGold);
            c.Detail(Box({50, 82}, {7, 1.2f}), Hex(0x8a6a20));
            c.Detail(Circle({50, 85}, 2), Hex(0x5a4a20));
            break;
        case 2:  // bone
            c.Part(Union({Capsule({40, 78}, {60, 78}, 4.5f), Circle({38, 74}, 5),
                          Circle({38, 82}, 5), Circle({62, 74}, 5), Circle({62, 82}, 5)}),
                   kWhite);
            break;
        case 3:
            c.Part(Heart({50, 78}, 22), kRed);
            break;
        case 4:  // spikes round the lower band
            for (int i = 0; i < 7; ++i) {
                // Seven spikes from 27 to 153 degrees, 21 degrees apart, which keeps them on the
                // lower front of the band.
                const float a = kPi * (0.15f + 0.7f * i / 6.0f);
                const vec2 base(50 + std::cos(a) * 34, 46 + std::sin(a) * 21);
                const vec2 out(std::cos(a), std::sin(a) * 0.8f);
                // At right angles to the outward direction, so each spike's base lies along the
                // band whatever its angle.
                const vec2 side(-out.y, out.x);
                c.Part(Polygon({base + side * 4.0f, base + out * 11.0f, base - side * 4.0f}),
                       Hex(0xd8d8e4), false);
            }
            break;
        case 5:
            c.Part(Star({50, 79}, 13, 6, 5), kGold);
            break;
        case 6:  // bow tie
            c.Part(Union({Polygon({{50, 76}, {32, 65}, {32, 88}}),
                          Polygon({{50, 76}, {68, 65}, {68, 88}})}),
                   Hex(0xf064a0));
            c.Part(Circle({50, 76}, 5), Hex(0xc83c82), false);
            break;
        case 7:  // pearls, no band
            for (int i = 0; i < 20; ++i) {
                // Twenty pearls, 18 degrees apart, close the full ring. The lowest is centred at y
                // = 62, and the drop painted afterwards overlaps it.
                const float a = 2 * kPi * i / 20.0f;
                c.Part(Circle({50 + std::cos(a) * 34, 42 + std::sin(a) * 20}, 4.6f), Hex(0xfaf4ee),
                       false);
            }
            c.Part(Union({Circle({50, 74}, 8), Polygon({{50, 58}, {43, 70}, {57, 70}})}), kPink);
            break;
        case 8:  // fish tag
            c.Part(Union({Ellipse({46, 79}, {11, 7}), Polygon({{55, 79}, {66, 71}, {66, 87}})}),
                   kBlue);
            c.Detail(Circle({41, 77}, 1.8f), kDark);
            break;
    }
}

// ---- t-shirts ----

Shape ShirtShape() {
    // The points walk round the shirt as one closed path: left shoulder, neckline, right sleeve,
    // hem, left sleeve. Their order is the outline, so a new point must go in at its place along
    // the path. The neckline's control point at y = 30 only pulls the curve, which dips to 22.
    std::vector<vec2> points = {{8, 30}, {30, 14}};
    for (const vec2& p : Bezier({40, 14}, {50, 30}, {60, 14}, 12)) points.push_back(p);
    for (const vec2& p : std::vector<vec2>{
             {70, 14}, {92, 30}, {82, 47}, {74, 41}, {74, 88}, {26, 88}, {26, 41}, {18, 47}}) {
        points.push_back(p);
    }
    return Grow(Polygon(points), 1.5f);
}

void Shirt(Canvas& c, vec4 cloth, int motif) {
    const Shape shirt = ShirtShape();
    c.Part(shirt, cloth);
    // The trim is the cloth at three quarters of its brightness, so it suits any shirt colour.
    const vec4 trim(glm::vec3(cloth) * 0.75f, 1.0f);
    c.Line(Bezier({38, 15}, {50, 34}, {62, 15}), 4, trim);
    // Needed for motifs that reach past the cloth, such as the stripes, which span the whole icon;
    // motifs that fit on the chest are drawn without it.
    const auto clip = [&](const Shape& s) { return Intersect(shirt, s); };
    switch (motif) {
        case 1:
            c.Part(Heart({50, 56}, 26), kWhite, false);
            break;
        case 2:
            for (float y : {40.0f, 54.0f, 68.0f, 82.0f})
                c.Detail(clip(Box({50, y}, {50, 3.5f})), kWhite);
            break;
        case 3:
            c.Part(Star({50, 56}, 17, 7.5f, 5), kYellow, false);
            break;
        case 4:
            c.Part(Union({Ellipse({46, 58}, {13, 8}), Polygon({{57, 58}, {68, 49}, {68, 67}})}),
                   kBlue, false);
            c.Detail(Circle({40, 56}, 2), kDark);
            break;
        case 5:
            for (vec2 p : {vec2{36, 40}, vec2{56, 38}, vec2{46, 54}, vec2{64, 56}, vec2{34, 66},
                           vec2{54, 72}, vec2{68, 78}, vec2{38, 82}}) {
                c.Detail(clip(Circle(p, 4.5f)), Hex(0xfabee6));
            }
            break;
        case 6:
            c.Detail(PawPrint({50, 58}, 28), Hex(0x7a4a24));
            break;
        case 7:
            c.Line({{40, 44}, {60, 44}, {46, 76}}, 7, kWhite);
            break;
        case 8:
            c.Part(Polygon({{56, 34}, {38, 60}, {50, 60}, {44, 82}, {64, 52}, {52, 52}, {60, 34}}),
                   kYellow, false);
            break;
    }
}

}  // namespace

// Draws the 24 icons, each on a fresh canvas because painting adds to what is already there. Names
// count from 1 while the tables count from 0.
void DrawClothingIcons(AtlasWriter& atlas) {
    // The position in this table decides the name: TopHat at index 2 becomes "Hat3". Reordering it
    // changes which hat each name shows.
    void (*const hats[])(Canvas&) = {Cap,   Sombrero, TopHat,   PartyHat,
                                     Crown, Beanie,   WitchHat, ChefHat};
    for (int i = 0; i < 8; ++i) {
        Canvas c(kIconSize, kIconSize);
        hats[i](c);
        atlas.Add("Hat" + std::to_string(i + 1), c);
    }

    // Colour and ornament are paired by index: the first entry gives "Collar1", a red band with
    // the bell.
    const vec4 collarColors[] = {kRed,   kBlue,   kPink,  Hex(0x3a3a4a),
                                 kGreen, kPurple, kWhite, kOrange};
    for (int i = 0; i < 8; ++i) {
        Canvas c(kIconSize, kIconSize);
        Collar(c, collarColors[i], i + 1);
        atlas.Add("Collar" + std::to_string(i + 1), c);
    }

    // Paired with the motifs in the same way, so "Tshirt3" is the yellow star on green. Motif
    // colours are fixed in Shirt, so a changed cloth colour must still stand out from its motif.
    const vec4 shirtColors[] = {kRed,    kBlue,   kGreen, kYellow,
                                kPurple, kOrange, kTeal,  Hex(0x3a3a4a)};
    for (int i = 0; i < 8; ++i) {
        Canvas c(kIconSize, kIconSize);
        Shirt(c, shirtColors[i], i + 1);
        atlas.Add("Tshirt" + std::to_string(i + 1), c);
    }
}
