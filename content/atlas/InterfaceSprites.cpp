// The interface's own pieces: panels and buttons (9-sliced), meters, toggles, the thought
// cloud and the small icons of the screens.
#include <cmath>

#include "atlas/Sprites.h"

using namespace shape;
using glm::vec2;
using glm::vec4;
using namespace palette;

namespace {

// Gives each drawing a fresh square canvas. The drawings place their parts on a grid of about 0 to
// 100 with the middle at 50 and y growing downwards, and later parts cover earlier ones.
void Icon(AtlasWriter& atlas, const char* name, void (*draw)(Canvas&)) {
    Canvas c(kIconSize, kIconSize);
    draw(c);
    atlas.Add(name, c);
}

// Shared by the on and off icons so that the speaker doesn't shift when the toggle changes.
Shape Speaker() {
    return Union({Box({24, 50}, {10, 12}, 2), Polygon({{28, 40}, {48, 22}, {48, 78}, {28, 60}})});
}

void AudioOn(Canvas& c) {
    c.Part(Speaker(), kWhite);
    // Angles grow clockwise on screen because y points down, so -45 to 45 opens to the right. The
    // 3.2 is a radius, which makes the wave 6.4 units thick.
    c.Part(Polyline(Arc({50, 50}, 14, -45, 45, 12), 3.2f), kWhite, false);
    c.Part(Polyline(Arc({50, 50}, 27, -50, 50, 16), 3.2f), kWhite, false);
}

void AudioOff(Canvas& c) {
    c.Part(Speaker(), Hex(0xd8d8e0));
    c.Part(Union({Capsule({62, 36}, {88, 64}, 4.5f), Capsule({62, 64}, {88, 36}, 4.5f)}),
           Hex(0xe8404a), false);
}

// Lights the first lit bars from the left; the lit ones are green at 3 and orange at a lower
// count.
void QualityBars(Canvas& c, int lit) {
    const vec2 centers[] = {{24, 70}, {50, 58}, {76, 46}};
    const float heights[] = {12, 24, 36};
    const vec4 on = lit == 3 ? kGreen : kOrange;
    for (int i = 0; i < 3; ++i) {
        // heights holds half heights, so centring at 82 - height rests each bar on y = 82: the
        // first spans 58 to 82, the last 10 to 82.
        c.Part(Box({centers[i].x, 82 - heights[i]}, {9, heights[i]}, 3),
               i < lit ? on : Hex(0xe2e2ea), i < lit);
    }
}
void QualityHigh(Canvas& c) {
    QualityBars(c, 3);
    c.Part(Star({84, 14}, 11, 4.5f, 4), kYellow, false);
}
void QualityLow(Canvas& c) {
    QualityBars(c, 1);
}

void StarIcon(Canvas& c) {
    // Grow pushes the edge out by 3 and rounds the points, so the top tip lands at 53 - 42 - 3 =
    // 8.
    c.Part(Grow(Star({50, 53}, 42, 19, 5), 3), kYellow);
    c.Detail(Ellipse({40, 38}, {5, 3.5f}), Hex(0xffffff, 0.6f));
}

void CatFace(Canvas& c) {
    const vec4 fur = kOrange;
    // The mirror axis x = 50 maps the ear corner at 14 to 86. The ears go in before the head,
    // which then hides their bases.
    const Shape ears = MirrorX(Polygon({{14, 50}, {20, 12}, {46, 30}}), 50);
    c.Part(ears, fur, false);
    c.Detail(MirrorX(Polygon({{22, 40}, {24, 22}, {38, 32}}), 50), kPink);
    c.Part(Ellipse({50, 58}, {38, 31}), fur);
    // From 200 to 340 degrees the arc passes through 270, the top of the circle, so the eyes curve
    // upwards. The mouth arcs below run from 20 to 160 through 90, the bottom, and so hang down.
    c.Line(Arc({36, 54}, 6, 200, 340, 10), 4, kDark);
    c.Line(Arc({64, 54}, 6, 200, 340, 10), 4, kDark);
    c.Detail(Polygon({{45, 62}, {55, 62}, {50, 67}}), kPink);
    c.Line(Arc({44, 67}, 6, 20, 160, 10), 3, kDark);
    c.Line(Arc({56, 67}, 6, 20, 160, 10), 3, kDark);
    c.Detail(Circle({27, 67}, 5), Hex(0xff8a9a, 0.6f));
    c.Detail(Circle({73, 67}, 5), Hex(0xff8a9a, 0.6f));
}

void Fish(Canvas& c) {
    // The tail starts at x = 70 and the body, drawn next, reaches 44 + 32 = 76, so the joint is
    // covered.
    c.Part(Polygon({{70, 50}, {94, 30}, {90, 50}, {94, 70}}), Hex(0x3f7fd0), false);
    c.Part(Ellipse({44, 50}, {32, 20}), Hex(0x5aa0e8));
    c.Part(Polygon({{40, 32}, {56, 22}, {60, 34}}), Hex(0x3f7fd0), false);
    c.Detail(Circle({26, 45}, 4), kDark);
    c.Detail(Circle({27, 44}, 1.3f), kWhite);
    c.Line(Arc({58, 50}, 12, 140, 220, 8), 3, Hex(0x3f7fd0));
}

void Health(Canvas& c) {
    c.Part(Heart({50, 52}, 84), kRed);
    c.Detail(Union({Box({50, 48}, {5, 15}, 2), Box({50, 48}, {15, 5}, 2)}), kWhite);
}

void Energy(Canvas& c) {
    c.Part(
        Grow(Polygon({{60, 6}, {22, 56}, {46, 56}, {36, 94}, {78, 40}, {54, 40}, {66, 6}}), 1.5f),
        kYellow);
}

void Experience(Canvas& c) {
    // The facets reuse the corners of this outline and meet at (38, 38) and (62, 38); move a
    // shared corner in each polygon that names it.
    const Shape gem = Polygon({{30, 14}, {70, 14}, {90, 38}, {50, 90}, {10, 38}});
    c.Part(gem, Hex(0x8a6fe0));
    c.Detail(Polygon({{30, 14}, {70, 14}, {62, 38}, {38, 38}}), Hex(0xb9a6f5));
    c.Stroke(Polygon({{10, 38}, {90, 38}, {50, 90}}), 2, Hex(0x5f48b8));
    c.Detail(Polygon({{38, 38}, {62, 38}, {50, 90}}), Hex(0xa08af0));
}

void Level(Canvas& c) {
    // The ribbons come first because the disc, which reaches down to 42 + 32 = 74, has to hide
    // their upper ends.
    c.Part(Polygon({{30, 56}, {46, 62}, {36, 94}, {28, 84}, {18, 88}}), kBlue, false);
    c.Part(Polygon({{70, 56}, {54, 62}, {64, 94}, {72, 84}, {82, 88}}), kBlue, false);
    c.Part(Circle({50, 42}, 32), kGold);
    c.Stroke(Circle({50, 42}, 25), 2.5f, Hex(0xe8a52a));
    c.Part(Polygon({{50, 22}, {66, 40}, {57, 40}, {57, 60}, {43, 60}, {43, 40}, {34, 40}}), kWhite,
           false);
}

void Cookie(Canvas& c) {
    // Two circles cut the bite out of the upper right edge. The chips are intersected with this
    // same shape, so a chip moved to the rim or the bite is trimmed instead of painting outside
    // the cookie.
    const Shape cookie =
        Subtract(Circle({48, 52}, 40), Union({Circle({88, 20}, 15), Circle({92, 36}, 9)}));
    c.Part(cookie, kTan);
    for (vec2 p : {vec2{32, 38}, vec2{52, 30}, vec2{28, 62}, vec2{50, 54}, vec2{68, 68},
                   vec2{46, 76}, vec2{70, 46}}) {
        c.Detail(Intersect(cookie, Ellipse(p, {5, 4})), Hex(0x5e3418));
    }
}

void ArrowRight(Canvas& c) {
    c.Part(Grow(Polygon({{12, 40}, {50, 40}, {50, 18}, {88, 50}, {50, 82}, {50, 60}, {12, 60}}), 3),
           kGreen);
}
// This is ArrowRight with each x replaced by 100 - x, written out by hand, so a change to one
// arrow's outline must be repeated in the other.
void ArrowLeft(Canvas& c) {
    c.Part(Grow(Polygon({{88, 40}, {50, 40}, {50, 18}, {12, 50}, {50, 82}, {50, 60}, {88, 60}}), 3),
           kOrange);
}

void Pause(Canvas& c) {
    c.Part(Box({34, 50}, {10, 30}, 4), kWhite);
    c.Part(Box({66, 50}, {10, 30}, 4), kWhite);
}

void Play(Canvas& c) {
    c.Part(Grow(Polygon({{32, 22}, {78, 50}, {32, 78}}), 4), kWhite);
}

void Home(Canvas& c) {
    c.Part(Box({72, 26}, {5, 12}, 1), Hex(0xb0583a), false);
    c.Part(Box({50, 66}, {28, 22}, 3), kWhite);
    c.Part(Grow(Polygon({{50, 12}, {88, 46}, {12, 46}}), 3), kRed);
    c.Part(Box({50, 76}, {8, 12}, 3), Hex(0xa86b3c), false);
}

// The arc sweeps 270 degrees and leaves a quarter open near the top. The arrow head sits at its
// -40 degree end, about (71.4, 34).
void Retry(Canvas& c) {
    c.Part(Polyline(Arc({50, 52}, 28, -40, 230, 30), 6), kWhite, false);
    // Must equal the start angle of the arc above, or the head comes off the line.
    const float a = -40.0f * 3.14159265f / 180.0f;
    const vec2 end(50 + 28 * std::cos(a), 52 + 28 * std::sin(a));
    // The tangent towards smaller angles, about (-0.64, -0.77) here, so the head points up and
    // left into the gap. side is perpendicular to it, along the radius.
    const vec2 dir(std::sin(a), -std::cos(a));
    const vec2 side(-dir.y, dir.x);
    c.Part(Polygon({end + side * 14.0f, end + dir * 16.0f, end - side * 14.0f}), kWhite, false);
}

void Camera(Canvas& c) {
    const vec4 body = Hex(0x5a5a6e);
    c.Part(Box({36, 28}, {14, 9}, 4), body, false);
    c.Part(Box({50, 58}, {42, 28}, 8), body);
    c.Part(Circle({50, 60}, 21), Hex(0xc8c8d8), false);
    c.Detail(Circle({50, 60}, 14), Hex(0x2a3a5e));
    c.Detail(Circle({44, 54}, 4.5f), Hex(0xffffff, 0.7f));
    c.Part(Box({78, 40}, {6, 4}, 1.5f), kYellow, false);
    c.Part(Circle({72, 27}, 5), kRed, false);
}

void Medal(Canvas& c) {
    // The two ribbons cross, with blue over red, and end at y = 46, below the disc's top edge at
    // 34, so the disc hides both ends.
    c.Part(Polygon({{28, 4}, {46, 4}, {60, 46}, {42, 46}}), kRed, false);
    c.Part(Polygon({{72, 4}, {54, 4}, {40, 46}, {58, 46}}), kBlue, false);
    c.Part(Circle({50, 64}, 30), kGold);
    c.Stroke(Circle({50, 64}, 23), 2.5f, Hex(0xe8a52a));
    c.Part(Star({50, 65}, 15, 6.5f, 5), Hex(0xfff0a0), false);
}

void Paw(Canvas& c) {
    c.Part(PawPrint({50, 54}, 80), kPink);
}

// 9-slice pieces are drawn in pixel units so that their borders are exact.
void Panel(AtlasWriter& atlas) {
    // The box spans 5 to 91, which leaves 5 pixels for the outline. Its rounded corners end at 5 +
    // 18 = 23 and those of the inner line at 12 + 12 = 24, both inside the 26 pixel border, so
    // stretching the middle doesn't distort them.
    Canvas c(96, 96, 96);
    c.Part(Box({48, 48}, {43, 43}, 18), kCream, false);
    c.Stroke(Box({48, 48}, {36, 36}, 12), 2, Hex(0xf2dcb8));
    atlas.Add("Panel", c, {26, 26, 26, 26});
}

void Buttons(AtlasWriter& atlas) {
    // White, so that a button's colour and its hover and pressed tints multiply into it.
    Canvas button(96, 64, 96);
    // The corners end 5 + 16 = 21 pixels in, inside the borders of 24 at the sides and 26 at top
    // and bottom. The gloss below lies at y 13 to 19, within the top border, so a taller button
    // doesn't thicken it.
    button.Part(Box({48, 31}, {43, 26}, 16), kWhite);
    button.Detail(Box({48, 16}, {30, 3}, 3), Hex(0xffffff, 0.8f));
    atlas.Add("Button", button, {24, 26, 24, 26});

    Canvas round(96, 96, 96);
    round.Part(Circle({48, 47}, 42), kWhite);
    round.Detail(Ellipse({36, 28}, {10, 5}), Hex(0xffffff, 0.8f));
    atlas.Add("ButtonRound", round);
}

void Meters(AtlasWriter& atlas) {
    Canvas back(128, 32, 128);
    // A corner radius equal to the half height gives fully round ends. They finish at x = 16,
    // inside the 18 pixel side border.
    back.Part(Box({64, 16}, {59, 11}, 11), Hex(0x5a4a58), false);
    atlas.Add("MeterBackground", back, {18, 14, 18, 14});

    // The fill sits inside the background's outline; white so each meter tints its own.
    Canvas fill(128, 32, 128);
    // One pixel smaller than the background bar on each side. The round ends finish at x = 16,
    // exactly the side border, so a larger radius needs a larger border.
    const Shape bar = Box({64, 16}, {58, 10}, 10);
    fill.Fill(bar, kWhite);
    // Cutting away a copy moved up by 4 leaves a strip along the lower edge, y 22 to 26 in the
    // middle. Its light grey becomes a darker shade of whichever tint is multiplied in.
    fill.Fill(Subtract(bar, Move(bar, {0, -4})), Hex(0xd0d0d8));
    fill.Fill(Box({64, 11}, {48, 2}, 2), Hex(0xffffff, 0.9f));
    atlas.Add("MeterFill", fill, {16, 12, 16, 12});
}

void Clouds(AtlasWriter& atlas) {
    Canvas cloud(192, 144, 192);
    // The circles are joined before painting so that the cloud is one silhouette without inner
    // edges; the box fills the gaps between them.
    cloud.Part(Union({Circle({52, 82}, 34), Circle({88, 56}, 40), Circle({132, 60}, 36),
                      Circle({154, 90}, 28), Circle({112, 100}, 32), Circle({70, 104}, 28),
                      Box({96, 96}, {60, 22}, 20)}),
               kWhite);
    atlas.Add("Cloud", cloud);

    Canvas bubble(48, 48, 48);
    bubble.Part(Circle({24, 23}, 18), kWhite);
    atlas.Add("CloudBubble", bubble);
}

void White(AtlasWriter& atlas) {
    Canvas c(8, 8, 8);
    // Half sizes of 8 put the edges at -4 and 12, well outside the 8 pixel canvas, so edge
    // smoothing can't touch a visible pixel.
    c.Fill(Box({4, 4}, {8, 8}), kWhite);
    atlas.Add("White", c);
}

}  // namespace

// The strings are the names the atlas receives and often differ from the function names: Fish, for
// instance, is stored as MeterHungryIcon.
void DrawInterfaceSprites(AtlasWriter& atlas) {
    Icon(atlas, "AudioToggleOnIcon", AudioOn);
    Icon(atlas, "AudioToggleOffIcon", AudioOff);
    Icon(atlas, "QualityHighIcon", QualityHigh);
    Icon(atlas, "QualityLowIcon", QualityLow);
    Icon(atlas, "Star", StarIcon);
    Icon(atlas, "MeterHappyIcon", CatFace);
    Icon(atlas, "MeterHungryIcon", Fish);
    Icon(atlas, "MeterHealthyIcon", Health);
    Icon(atlas, "MeterEnergyIcon", Energy);
    Icon(atlas, "MeterXPIcon", Experience);
    Icon(atlas, "MeterLevelIcon", Level);
    Icon(atlas, "CookieIcon", Cookie);
    Icon(atlas, "ArrowForward", ArrowRight);
    Icon(atlas, "ArrowBack", ArrowLeft);
    Icon(atlas, "PauseIcon", Pause);
    Icon(atlas, "PlayIcon", Play);
    Icon(atlas, "HomeIcon", Home);
    Icon(atlas, "RetryIcon", Retry);
    Icon(atlas, "CameraIcon", Camera);
    Icon(atlas, "Medal", Medal);
    Icon(atlas, "PawIcon", Paw);
    Panel(atlas);
    Buttons(atlas);
    Meters(atlas);
    Clouds(atlas);
    White(atlas);
}
