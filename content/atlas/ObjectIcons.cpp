// Icons of the things the cat uses: what the thought cloud shows for a wish.
#include "atlas/Sprites.h"

using namespace shape;
using glm::vec2;
using namespace palette;

// Two lobes and a triangle, with each measure a fraction of s. The point c is not the middle of
// the height: the heart reaches 0.42 s above it and 0.55 s below. For s = 84 at y = 52 that is
// about 16.7 to 98.2.
Shape Heart(vec2 c, float s) {
    const float r = s * 0.3f;
    return Union({Circle(c + vec2(-s * 0.24f, -s * 0.12f), r),
                  Circle(c + vec2(s * 0.24f, -s * 0.12f), r),
                  Polygon({c + vec2(-s * 0.51f, 0.0f), c + vec2(s * 0.51f, 0.0f),
                           c + vec2(0.0f, s * 0.55f)})});
}

// One pad and four toes, nearly s wide (0.98 s) and 0.92 s tall, so s can be read as the overall
// size. The proportions hold at small and large sizes alike, from 14 on the litter tray to 80 for
// the paw icon.
Shape PawPrint(vec2 c, float s) {
    return Union({Ellipse(c + vec2(0.0f, s * 0.18f), vec2(s * 0.32f, s * 0.26f)),
                  Circle(c + vec2(-s * 0.36f, -s * 0.14f), s * 0.13f),
                  Circle(c + vec2(-s * 0.13f, -s * 0.34f), s * 0.14f),
                  Circle(c + vec2(s * 0.13f, -s * 0.34f), s * 0.14f),
                  Circle(c + vec2(s * 0.36f, -s * 0.14f), s * 0.13f)});
}

namespace {

// Shared by the food and water bowls so the two match in size. Growing by 3 rounds the corners and
// moves the top edge from 56 to 53.
Shape BowlBody() {
    return Grow(Polygon({{16, 56}, {84, 56}, {74, 82}, {26, 82}}), 3.0f);
}
// The corner radius equals the half height, which gives round ends. It spans y 49.5 to 60.5 and so
// covers the top edge of the body; draw it after BowlBody.
Shape BowlRim() {
    return Box({50, 55}, {38, 5.5f}, 5.5f);
}

void FoodBowl(AtlasWriter& atlas) {
    Canvas c(kIconSize, kIconSize);
    // The heap reaches down to y = 58, below the bowl's top edge, so it must be painted before the
    // bowl for the food to look as if it lies inside.
    c.Part(Union({Circle({34, 50}, 8), Circle({44, 44}, 8.5f), Circle({56, 44}, 8.5f),
                  Circle({66, 50}, 8), Circle({50, 50}, 8)}),
           Hex(0xb0703a));
    // Single kibbles on top read as "food" even when small.
    c.Detail(Circle({40, 43}, 2.5f), Hex(0x8a5228));
    c.Detail(Circle({55, 40}, 2.5f), Hex(0x8a5228));
    c.Detail(Circle({63, 47}, 2.5f), Hex(0x8a5228));
    c.Part(BowlBody(), kRed);
    c.Part(BowlRim(), Hex(0xf57a6e), false);
    c.Detail(PawPrint({50, 71}, 16), kWhite);
    atlas.Add("FoodBowlIcon", c);
}

void WaterBowl(AtlasWriter& atlas) {
    Canvas c(kIconSize, kIconSize);
    // The triangle's lower corners lie on the circle: (10.4, 6) from its centre is a length of 12,
    // the radius. They are close to the tangent points from the tip, so the sides run smoothly
    // into the drop.
    c.Part(Union({Circle({50, 32}, 12), Polygon({{50, 6}, {39.6f, 26}, {60.4f, 26}})}),
           Hex(0x5ab4f5));
    c.Detail(Ellipse({45, 32}, {3, 5}), Hex(0xffffff, 0.8f));
    c.Part(BowlBody(), kBlue);
    c.Part(BowlRim(), Hex(0x7ab8f0), false);
    c.Detail(Ellipse({50, 54.5f}, {32, 3}), kLightBlue);
    c.Detail(PawPrint({50, 71}, 16), kWhite);
    atlas.Add("WaterBowlIcon", c);
}

void LitterBox(AtlasWriter& atlas) {
    Canvas c(kIconSize, kIconSize);
    // The scoop leans into the sand, so it is drawn before the tray hides its foot.
    c.Part(Capsule({20, 12}, {32, 40}, 3.5f), kOrange);
    // A negative angle turns the blade anticlockwise on screen, which brings it close to the
    // handle's lean of about 23 degrees from vertical.
    c.Part(Rotate(Box({36, 46}, {10, 8}, 3), {36, 46}, -20), kOrange);
    c.Part(Union({Circle({28, 50}, 9), Circle({42, 46}, 10), Circle({58, 47}, 10),
                  Circle({72, 50}, 9)}),
           Hex(0xf0d9a0));
    c.Part(Grow(Polygon({{12, 54}, {88, 54}, {82, 84}, {18, 84}}), 2), kTeal);
    c.Part(Box({50, 54}, {42, 5}, 5), Hex(0x72d6cc), false);
    c.Detail(PawPrint({50, 71}, 14), Hex(0xffffff, 0.85f));
    atlas.Add("LitterBoxIcon", c);
}

void MediKit(AtlasWriter& atlas) {
    Canvas c(kIconSize, kIconSize);
    // The half plane keeps what is above y = 34, turning the ring into a handle. The case drawn
    // next starts at y = 32 and covers the cut ends.
    c.Part(Intersect(Ring({50, 32}, 13, 4), HalfPlane({0, 34}, {0, -1})), Hex(0x8a8a9a), false);
    c.Part(Box({50, 60}, {40, 28}, 9), kWhite);
    c.Part(Union({Box({50, 60}, {6.5f, 18}, 2), Box({50, 60}, {18, 6.5f}, 2)}), Hex(0xe8404a),
           false);
    atlas.Add("MediKitIcon", c);
}

void RubberDuck(AtlasWriter& atlas) {
    Canvas c(kIconSize, kIconSize);
    c.Detail(Ellipse({50, 86}, {42, 6}), Hex(0x9ad4f5));
    const glm::vec4 yellow = Hex(0xffd84a);
    // Body and tail are joined into one silhouette, while the head is a separate part drawn over
    // the body.
    c.Part(Union({Ellipse({48, 66}, {34, 20}), Polygon({{10, 48}, {28, 58}, {20, 72}})}), yellow);
    c.Part(Circle({64, 36}, 17), yellow);
    c.Part(Ellipse({85, 41}, {11, 5.5f}), Hex(0xf5902a), false);
    c.Part(Rotate(Ellipse({42, 64}, {15, 9}), {42, 64}, -15), Hex(0xf2c230), false);
    c.Detail(Circle({68, 31}, 4), kDark);
    c.Detail(Circle({69.3f, 29.6f}, 1.4f), kWhite);
    atlas.Add("ToyRubberDuckIcon", c);
}

void ToyMouse(AtlasWriter& atlas) {
    Canvas c(kIconSize, kIconSize);
    // The tail starts at x = 24, inside the body, which begins at x = 18 and is drawn afterwards
    // to hide the joint.
    c.Part(Polyline(Bezier({24, 68}, {2, 66}, {10, 38}), 2.2f), kPink, false);
    c.Part(Union({Ellipse({50, 64}, {32, 18}), Polygon({{56, 47}, {90, 64}, {56, 81}})}), kGrey);
    c.Part(Circle({88, 64}, 4.5f), kPink, false);
    c.Part(Circle({58, 42}, 12), kGrey, false);
    c.Detail(Circle({58, 42}, 7.5f), kPink);
    c.Detail(Circle({72, 57}, 3.5f), kDark);
    c.Line({{86, 60}, {98, 54}}, 2.0f, kDark);
    c.Line({{86, 67}, {98, 72}}, 2.0f, kDark);
    atlas.Add("ToyMouseIcon", c);
}

void Sneaker(AtlasWriter& atlas) {
    Canvas c(kIconSize, kIconSize);
    const Shape upper =
        Grow(Polygon({{14, 74}, {15, 40}, {34, 33}, {46, 46}, {72, 52}, {88, 60}, {91, 74}}), 2);
    c.Part(upper, kRed);
    // Intersecting with the upper makes the toe cap follow the shoe's own edge, so it keeps
    // fitting if the upper's outline changes.
    c.Detail(Intersect(upper, Circle({94, 76}, 18)), Hex(0xffffff));
    c.Line(Bezier({24, 64}, {50, 72}, {70, 56}), 6, kWhite);
    c.Line({{32, 44}, {40, 52}}, 4, kWhite);
    c.Line({{40, 42}, {48, 50}}, 4, kWhite);
    c.Line({{48, 46}, {55, 53}}, 4, kWhite);
    c.Detail(Ellipse({24, 37}, {10, 3.5f}), kDark);
    // Drawn last because the sole starts at y = 73 and has to cover the lower edge of the upper,
    // which Grow moved down to 76.
    c.Part(Polygon({{8, 73}, {95, 73}, {96, 80}, {92, 87}, {12, 87}, {8, 81}}), kWhite);
    atlas.Add("ToySneakerIcon", c);
}

void WoolenBall(AtlasWriter& atlas) {
    Canvas c(kIconSize, kIconSize);
    const glm::vec4 wool = Hex(0xf07fb0);
    const glm::vec4 line = Hex(0xc9558a);
    // The loose end starts about 31.6 from the ball's centre, just inside its radius of 34, so the
    // ball drawn next hides where it begins.
    c.Part(Polyline(Bezier({64, 76}, {88, 96}, {96, 70}), 2.2f), wool, false);
    const Shape ball = Circle({46, 50}, 34);
    c.Part(ball, wool);
    const float w = 1.3f;
    // Three sets of rings, each round a centre outside the ball, cross it as curved threads 8
    // units apart. Clipping to the ball removes the rest of each ring; w is half the thread's
    // width.
    for (float r : {30.0f, 38.0f, 46.0f}) c.Detail(Intersect(Ring({12, 20}, r, w), ball), line);
    for (float r : {24.0f, 32.0f}) c.Detail(Intersect(Ring({86, 34}, r, w), ball), line);
    for (float r : {20.0f, 28.0f}) c.Detail(Intersect(Ring({40, 94}, r, w), ball), line);
    c.Detail(Ellipse({34, 34}, {6, 4}), Hex(0xffffff, 0.6f));
    atlas.Add("ToyWoolenBallIcon", c);
}

void CardboardBox(AtlasWriter& atlas) {
    Canvas c(kIconSize, kIconSize);
    // Painted from back to front: flaps, dark inside, right side, front. The pieces share corners
    // such as (16, 42) and (82, 42), and the front box spans exactly x 16 to 82 and y 42 to 90, so
    // moving one corner means moving it in the neighbouring pieces too.
    c.Part(Polygon({{16, 42}, {26, 32}, {8, 16}, {2, 28}}), Hex(0xe3b070), false);
    c.Part(Polygon({{82, 42}, {92, 32}, {99, 12}, {88, 22}}), Hex(0xe3b070), false);
    c.Part(Polygon({{16, 42}, {82, 42}, {92, 32}, {26, 32}}), Hex(0x6e4222), false);
    c.Part(Polygon({{82, 42}, {92, 32}, {92, 78}, {82, 90}}), Hex(0xa86b3c), false);
    c.Part(Box({49, 66}, {33, 24}, 1.5f), Hex(0xc98a4b));
    c.Detail(Box({49, 48}, {5, 6}), Hex(0xecd09a));
    c.Detail(PawPrint({49, 70}, 18), Hex(0x8a5228));
    atlas.Add("CardboardBoxIcon", c);
}

void CatBasket(AtlasWriter& atlas) {
    Canvas c(kIconSize, kIconSize);
    // Keeps the part of the ellipse below y = 54. The flat cut is hidden later by the rim, which
    // is centred on that same line.
    const Shape body = Intersect(Ellipse({50, 56}, {42, 30}), HalfPlane({0, 54}, {0, 1}));
    c.Part(body, kTan);
    for (float y : {64.0f, 74.0f})
        c.Detail(Intersect(Box({50, y}, {50, 1.4f}), body), Hex(0xb7803e));
    // The bars are longer than the basket is deep, 50 to 90 against 54 to 86, and clipping to the
    // body gives each its proper length.
    for (float x : {26.0f, 38.0f, 50.0f, 62.0f, 74.0f}) {
        c.Detail(Intersect(Box({x, 70}, {1.4f, 20}), body), Hex(0xb7803e));
    }
    c.Part(Ellipse({50, 54}, {44, 8}), Hex(0xc58a4a), false);
    c.Part(Ellipse({50, 48}, {35, 9}), Hex(0x7a9ae0), false);
    // "Z z" says sleep, which tells the basket from a bowl at a glance.
    c.Line({{62, 14}, {74, 14}, {62, 28}, {74, 28}}, 5, Hex(0x4a66c0));
    c.Line({{80, 6}, {88, 6}, {80, 15}, {88, 15}}, 4, Hex(0x4a66c0));
    atlas.Add("CatBasketIcon", c);
}

}  // namespace

// The helpers share no canvas, so an icon can be added or dropped here without touching the
// others.
void DrawObjectIcons(AtlasWriter& atlas) {
    FoodBowl(atlas);
    WaterBowl(atlas);
    LitterBox(atlas);
    MediKit(atlas);
    RubberDuck(atlas);
    ToyMouse(atlas);
    Sneaker(atlas);
    WoolenBall(atlas);
    CardboardBox(atlas);
    CatBasket(atlas);
}
