/*
 * Builds the rooms' floors, walls and furniture as lists of coloured solids. RoomMeshes at the end
 * runs the builders and pairs their lists with the mesh names. Box, Ball, Rod, Cone and Ring are
 * placed by their centre, BoxOn and Disc by their underside, and sizes are full widths and
 * diameters. Most pieces stand on y = 0 and turn their front to +z. Details laid on a surface are
 * lifted by a few thousandths so that they do not compete with it for the same depth. The builders
 * share constants but no changing state, so their order does not matter.
 */
#include "FurnitureMeshes.h"

#include "RoomLayout.h"

#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

namespace roomgen {

namespace {

// Palette, by room: warm wood and terracotta for the living room, fresh mint and cream for the
// kitchen, lilac and rose for the dressing room.
const Rgba kWoodLight = Rgb(196, 150, 104);
const Rgba kWoodMid = Rgb(170, 122, 80);
const Rgba kWoodDark = Rgb(118, 78, 48);
const Rgba kWhite = Rgb(245, 244, 240);
const Rgba kOffWhite = Rgb(232, 226, 214);
const Rgba kBlack = Rgb(30, 28, 30);
const Rgba kGlass = Rgb(168, 214, 240);
const Rgba kMetal = Rgb(170, 174, 182);
const Rgba kGold = Rgb(214, 172, 76);

// Lays boards side by side along x, each as long as the room is deep, over a dark slab. The front
// must be greater than the back, since their difference is the length.
Parts Planks(float halfWidth, float back, float front, Rgba a, Rgba b) {
    // Boards run from the back to the front, the top of every board at y = 0.
    Parts parts;
    const float board = 0.4f;
    int i = 0;
    // The 0.001 tolerance keeps rounding in the repeated addition from producing a sliver of a
    // board at the far edge.
    for (float x = -halfWidth; x < halfWidth - 0.001f; x += board, ++i) {
        // The last board is cut to fit: a half width of 1.1 gives five boards of 0.4 and one of
        // 0.2.
        const float w = std::min(board, halfWidth - x);
        // Colours repeat in threes: the first, the second, then their average.
        const Rgba c = (i % 3 == 0) ? a : (i % 3 == 1 ? b : (a + b) * 0.5f);
        // A board is 0.01 narrower than its slot, which leaves the gap, and its centre at -0.05
        // with a height of 0.1 puts its top at 0.
        parts.push_back(
            Box({x + w * 0.5f, -0.05f, (back + front) * 0.5f}, {w - 0.01f, 0.1f, front - back}, c));
    }
    // Gaps between boards show this darker base.
    parts.push_back(Box({0.0f, -0.06f, (back + front) * 0.5f},
                        {halfWidth * 2.0f, 0.1f, front - back}, kWoodDark));
    return parts;
}

Parts Tiles(float halfWidth, float back, float front, Rgba a, Rgba b) {
    Parts parts;
    const float tile = 0.5f;
    int row = 0;
    for (float z = back; z < front - 0.001f; z += tile, ++row) {
        int col = 0;
        for (float x = -halfWidth; x < halfWidth - 0.001f; x += tile, ++col) {
            // Tiles in the last column and row are cut to what is left: a depth of 2.2 ends with a
            // row 0.2 deep.
            const float w = std::min(tile, halfWidth - x), d = std::min(tile, front - z);
            // The parity of row plus column picks the colour, so neighbours differ; the first tile
            // takes b.
            parts.push_back(Box({x + w * 0.5f, -0.05f, z + d * 0.5f},
                                {w - 0.012f, 0.1f, d - 0.012f}, (row + col) % 2 ? a : b));
        }
    }
    parts.push_back(Box({0.0f, -0.06f, (back + front) * 0.5f},
                        {halfWidth * 2.0f, 0.1f, front - back}, Rgb(90, 90, 96)));
    return parts;
}

// A closed box: back, side and front walls with a skirting board, and a ceiling, so that no
// camera inside ever looks past the room. A window hole is not cut, the window sits on the wall.
Parts Walls(const layout::RoomBox& box, Rgba wall, Rgba sideWall, Rgba skirting) {
    // Walls are t thick and stand wholly outside the box, so their inner faces lie exactly on its
    // limits and furniture can be placed by box.back and box.halfWidth.
    const float t = 0.12f, h = box.wallHeight, depth = box.front - box.back;
    // The back and front walls are 2 * t wider than the room and so cover the ends of the side
    // walls, which are just as long as the room is deep. Without the extra width the corners would
    // be open.
    const float midZ = (box.front + box.back) * 0.5f, outer = box.halfWidth * 2.0f + 2 * t;
    // The walls reach below the floor, so the gaps between boards and tiles end on a wall.
    const float below = 0.2f;
    // Skirting and cornices are centred half their thickness inside the wall face, so their backs
    // touch it. They run along the back and side walls; the front wall has neither.
    Parts parts = {
        BoxOn({0.0f, -below, box.back - t * 0.5f}, {outer, h + below, t}, wall),
        BoxOn({0.0f, -below, box.front + t * 0.5f}, {outer, h + below, t}, wall),
        BoxOn({-box.halfWidth - t * 0.5f, -below, midZ}, {t, h + below, depth}, sideWall),
        BoxOn({box.halfWidth + t * 0.5f, -below, midZ}, {t, h + below, depth}, sideWall),
        BoxOn({0.0f, h, midZ}, {outer, t, depth + 2 * t}, Rgb(250, 248, 242)),
        BoxOn({0.0f, 0.0f, box.back + 0.015f}, {box.halfWidth * 2.0f, 0.12f, 0.03f}, skirting),
        BoxOn({-box.halfWidth + 0.015f, 0.0f, midZ}, {0.03f, 0.12f, depth}, skirting),
        BoxOn({box.halfWidth - 0.015f, 0.0f, midZ}, {0.03f, 0.12f, depth}, skirting),
        // Cornices where the walls meet the ceiling.
        BoxOn({0.0f, h - 0.08f, box.back + 0.03f}, {box.halfWidth * 2.0f, 0.08f, 0.06f}, skirting),
        BoxOn({-box.halfWidth + 0.03f, h - 0.08f, midZ}, {0.06f, 0.08f, depth}, skirting),
        BoxOn({box.halfWidth - 0.03f, h - 0.08f, midZ}, {0.06f, 0.08f, depth}, skirting),
    };
    return parts;
}

// Builds a window facing +z, so it fits a back wall without turning. The size is that of the
// glass; the frame bars are centred on its edges and add half of f on every side, which makes a
// 1.6 wide window 1.67 wide in all.
Parts Window(Vec3 center, float width, float height, Rgba frame) {
    const float f = 0.07f;
    // The crossbars are 0.01 thinner than the outer frame, so their fronts stay 0.005 behind it.
    Parts parts = {
        Box(center, {width, height, 0.02f}, kGlass),
        Box(center + Vec3(0, height * 0.5f, 0.02f), {width + f, f, 0.06f}, frame),
        Box(center + Vec3(0, -height * 0.5f, 0.02f), {width + f, f, 0.06f}, frame),
        Box(center + Vec3(-width * 0.5f, 0, 0.02f), {f, height, 0.06f}, frame),
        Box(center + Vec3(width * 0.5f, 0, 0.02f), {f, height, 0.06f}, frame),
        Box(center + Vec3(0, 0, 0.02f), {f * 0.6f, height, 0.05f}, frame),
        Box(center + Vec3(0, 0, 0.02f), {width, f * 0.6f, 0.05f}, frame),
        // Sill.
        Box(center + Vec3(0, -height * 0.5f - 0.04f, 0.08f), {width + 0.2f, 0.05f, 0.18f}, frame),
        // A hill and a cloud outside.
        Ball(center + Vec3(-width * 0.2f, -height * 0.45f, -0.005f),
             {width * 0.9f, height * 0.45f, 0.01f}, Rgb(126, 186, 110)),
        Ball(center + Vec3(width * 0.22f, height * 0.25f, -0.004f),
             {width * 0.25f, height * 0.12f, 0.01f}, kWhite),
    };
    return parts;
}

// A picture facing +z. Canvas and motif each come 0.005 further forward than the layer beneath,
// and the canvas leaves a border of 0.04 all round. None of the parts is rotated, which
// LivingWalls relies on when it turns a picture.
Parts Picture(Vec3 center, Vec3 size, Rgba frame, Rgba canvas, Rgba motif) {
    return {
        Box(center, size, frame),
        Box(center + Vec3(0, 0, size.z * 0.5f), {size.x - 0.08f, size.y - 0.08f, 0.01f}, canvas),
        Ball(center + Vec3(0, -size.y * 0.05f, size.z * 0.5f + 0.005f),
             {size.x * 0.45f, size.y * 0.45f, 0.01f}, motif)};
}

// --- living room ------------------------------------------------------------------------------

Parts LivingFloor() {
    // Takes its limits from the same box as LivingWalls, so the floor ends where the walls begin.
    return Planks(layout::kLivingBox.halfWidth, layout::kLivingBox.back, layout::kLivingBox.front,
                  kWoodLight, kWoodMid);
}

Parts LivingWalls() {
    Parts parts = Walls(layout::kLivingBox, Rgb(236, 214, 178), Rgb(226, 200, 160), kWhite);
    const float back = layout::kLivingBox.back;
    Append(parts, Window({0.0f, 1.75f, back + 0.01f}, 1.6f, 1.1f, kWhite));
    // Curtains either side of the window and their rail.
    parts.push_back(BoxOn({-1.05f, 0.9f, back + 0.08f}, {0.4f, 1.55f, 0.06f}, Rgb(184, 72, 56)));
    // The curtains' inner edges are at 0.85, just clear of the window frame, which ends at 0.835.
    parts.push_back(BoxOn({1.05f, 0.9f, back + 0.08f}, {0.4f, 1.55f, 0.06f}, Rgb(184, 72, 56)));
    // A rod stands along y until turned, so 90 about z lays the rail along x. Its ends at 1.35
    // pass the curtains' outer edges by 0.1, and its underside at 2.46 clears their tops at 2.45.
    parts.push_back(Rod({0.0f, 2.48f, back + 0.1f}, 0.04f, 2.7f, kWoodDark, {0, 0, 90}));
    // Pictures on the side walls, turned a quarter to face into the room (the doors take the
    // back wall either side of the sofa).
    const float side = layout::kLivingBox.halfWidth - 0.03f;
    // Both pictures are built at x = 0 and z = 0, facing +z, so that the loop below can turn them
    // about the origin before moving them to their wall.
    const Parts pictures[] = {Picture({0.0f, 1.5f, 0.0f}, {0.5f, 0.4f, 0.04f}, kWoodDark,
                                      Rgb(250, 236, 200), Rgb(230, 150, 60)),
                              Picture({0.0f, 1.5f, 0.0f}, {0.4f, 0.5f, 0.04f}, kGold,
                                      Rgb(214, 232, 240), Rgb(90, 140, 200))};
    for (int i = 0; i < 2; ++i) {
        const float turn = i == 0 ? 1.0f : -1.0f;  // +90 on the left wall, -90 on the right
        for (Part p : pictures[i]) {
            const Vec3 local = p.position;
            // A quarter turn swaps the axes: depth becomes x and width becomes z. On the left wall
            // the back of the frame, at local z -0.02, lands 0.01 inside the wall, while parts
            // further forward move towards the room; the right wall mirrors this. The z offset of
            // -1.6 sets the place along the wall.
            p.position = {turn * (local.z - side), local.y, -1.6f - turn * local.x};
            // Overwriting the rotation is enough because the picture's parts carry none. A picture
            // with a tilted part would need the two rotations combined.
            p.rotation = {0.0f, turn * 90.0f, 0.0f};
            parts.push_back(p);
        }
    }
    return parts;
}

// Each smaller disc is 0.003 taller than the one around it, so it shows as a ring pattern instead
// of being buried.
Parts Rug() {
    // Round-cornered rug: an oval with a border and a centre medallion, just above the floor.
    return {Disc({0, 0.0f, 0}, 1.0f, 0.008f, Rgb(150, 58, 50)),
            Disc({0, 0.0f, 0}, 0.9f, 0.011f, Rgb(226, 176, 96)),
            Disc({0, 0.0f, 0}, 0.55f, 0.014f, Rgb(150, 58, 50)),
            Disc({0, 0.0f, 0}, 0.25f, 0.017f, Rgb(236, 214, 160))};
}

// Faces +z with its back at negative z. The base starts at 0.08, which is the height of the four
// feet, and the seat, arms and back all start on its top at 0.38, so changing the base's height
// means moving them too.
Parts Sofa() {
    const Rgba fabric = Rgb(58, 122, 130), dark = Rgb(44, 96, 104);
    Parts parts = {
        BoxOn({0, 0.08f, 0}, {2.4f, 0.3f, 0.85f}, dark),          // base
        BoxOn({0, 0.38f, 0.05f}, {2.0f, 0.14f, 0.72f}, fabric),   // seat cushions
        BoxOn({0, 0.38f, -0.32f}, {2.4f, 0.55f, 0.22f}, dark),    // back
        BoxOn({-1.1f, 0.38f, 0.0f}, {0.22f, 0.3f, 0.85f}, dark),  // arms
        BoxOn({1.1f, 0.38f, 0.0f}, {0.22f, 0.3f, 0.85f}, dark),
        Box({-0.5f, 0.72f, -0.16f}, {0.95f, 0.42f, 0.16f}, fabric, {-10, 0, 0}),  // back cushions
        Box({0.5f, 0.72f, -0.16f}, {0.95f, 0.42f, 0.16f}, fabric, {-10, 0, 0}),
        Box({-0.72f, 0.66f, 0.0f}, {0.34f, 0.32f, 0.12f}, Rgb(236, 180, 70),
            {-15, 0, 20}),  // throw pillows
        Box({0.78f, 0.66f, 0.0f}, {0.34f, 0.32f, 0.12f}, Rgb(214, 96, 72), {-15, 0, -15}),
    };
    for (float x : {-1.05f, 1.05f})
        for (float z : {-0.32f, 0.32f})
            parts.push_back(Disc({x, 0.0f, z}, 0.07f, 0.08f, kWoodDark));
    return parts;
}

// The case is a solid block. Shelves are dark boxes that stand 0.01 out of its front and look like
// openings, and the books stand out another 0.03.
Parts Bookshelf() {
    Parts parts = {BoxOn({0, 0, 0}, {1.1f, 2.0f, 0.36f}, kWoodMid)};
    const Rgba books[] = {Rgb(180, 60, 50), Rgb(60, 110, 170), Rgb(230, 190, 80),
                          Rgb(80, 140, 90), Rgb(150, 90, 160), Rgb(240, 240, 230)};
    for (int shelf = 0; shelf < 4; ++shelf) {
        // A pitch of 0.47 with openings 0.4 high leaves 0.07 between shelves. The fourth opening
        // starts at 1.53 and ends at 1.93, below the top of the case at 2.0.
        const float y = 0.12f + shelf * 0.47f;
        parts.push_back(BoxOn({0, y, 0.03f}, {1.0f, 0.4f, 0.32f}, kWoodDark));  // the dark inside
        float x = -0.46f;
        // A book starts before 0.42 and is at most 0.11 wide, so the row ends before 0.53, within
        // the case's half width of 0.55.
        for (int b = 0; x < 0.42f; ++b) {
            // The remainders vary the books without random numbers, so a rebuild gives the same
            // mesh. On shelf 0 the first three widths are 0.05, 0.08 and 0.11.
            const float w = 0.05f + 0.03f * ((b * 7 + shelf) % 3);
            // Heights are 0.26, 0.30 or 0.34, which all fit under the opening's 0.4.
            const float h = 0.26f + 0.04f * ((b * 5 + shelf) % 3);
            parts.push_back(
                BoxOn({x + w * 0.5f, y, 0.12f}, {w - 0.005f, h, 0.2f}, books[(b + shelf * 2) % 6]));
            x += w;
            // Leaves a gap after every fifth book.
            if (b % 5 == 4) x += 0.1f;
        }
    }
    return parts;
}

Parts Plant() {
    // The parts run into one another so that no joint shows: the stem goes from the pot's top at
    // 0.45 up to 0.95, well inside the big ball of leaves, which begins at 0.8.
    return {
        Disc({0, 0, 0}, 0.4f, 0.45f, Rgb(196, 110, 70)),
        Disc({0, 0.45f, 0}, 0.44f, 0.05f, Rgb(176, 96, 60)),
        Rod({0, 0.7f, 0}, 0.04f, 0.5f, kWoodDark, {0, 0, 0}),
        Ball({0, 1.1f, 0}, {0.7f, 0.6f, 0.7f}, Rgb(70, 140, 70)),
        Ball({0.2f, 1.3f, 0.1f}, {0.45f, 0.4f, 0.45f}, Rgb(90, 164, 80)),
        Ball({-0.2f, 0.95f, 0.15f}, {0.4f, 0.35f, 0.4f}, Rgb(60, 124, 64)),
    };
}

Parts FloorLamp() {
    // The pole ends at about 1.575, inside the bulb, and the bulb's lowest point at 1.49 stays
    // just above the shade's lower edge at 1.475.
    return {Disc({0, 0, 0}, 0.34f, 0.04f, kBlack),
            Rod({0, 0.8f, 0}, 0.035f, 1.55f, kBlack, {0, 0, 0}),
            Cone({0, 1.65f, 0}, {0.45f, 0.35f, 0.45f}, Rgb(250, 230, 180)),
            Ball({0, 1.55f, 0}, {0.12f, 0.12f, 0.12f}, Rgb(255, 250, 220))};
}

Parts SideTable() {
    // The top rests on legs 0.5 high and ends at 0.55, where the vase stands. The flowers start at
    // 0.70, slightly inside the vase, which ends at 0.71.
    Parts parts = {BoxOn({0, 0.5f, 0}, {0.55f, 0.05f, 0.55f}, kWoodMid)};
    for (float x : {-0.23f, 0.23f})
        for (float z : {-0.23f, 0.23f})
            parts.push_back(BoxOn({x, 0, z}, {0.05f, 0.5f, 0.05f}, kWoodDark));
    parts.push_back(Disc({0.05f, 0.55f, 0.0f}, 0.14f, 0.16f, Rgb(90, 150, 190)));  // a vase
    parts.push_back(Ball({0.05f, 0.78f, 0.0f}, {0.2f, 0.16f, 0.2f}, Rgb(240, 120, 140)));
    return parts;
}

Parts CatBasket() {
    // Round woven bed: a thick wicker rim in two tones over a low base, a soft cushion inside.
    const float d = size::kBasketDiameter;
    // Widths are fractions of d, so the basket scales with its diameter, while the rim's heights
    // are fixed. The cushion disc starts at 0.04 and is made exactly high enough to end at
    // kBasketCushionTop; the flat ball centred there adds a dome of 0.04.
    Parts parts = {
        Disc({0, 0, 0}, d * 0.92f, 0.05f, Rgb(176, 128, 72)),
        Ring({0, 0.09f, 0}, d, 0.15f, Rgb(226, 184, 120)),
        Ring({0, 0.05f, 0}, d * 0.97f, 0.06f, Rgb(196, 150, 90)),
        Ring({0, 0.14f, 0}, d * 0.96f, 0.05f, Rgb(240, 204, 140)),
        Disc({0, 0.04f, 0}, d * 0.66f, size::kBasketCushionTop - 0.04f, Rgb(220, 110, 120)),
        Ball({0, size::kBasketCushionTop, 0}, {d * 0.62f, 0.08f, d * 0.62f}, Rgb(240, 150, 160)),
    };
    // Weave: short darker strands around the rim.
    for (int i = 0; i < 16; ++i) {
        // 16 strands at 22.5 degrees close the circle. The same angle places a strand and turns it
        // about y, so its outer side faces away from the middle: at i = 4 the angle is 90 and the
        // strand sits at x = r, z = 0.
        const float a = i * 22.5f, r = d * 0.5f - 0.035f, rad = glm::radians(a);
        parts.push_back(Box({r * std::sin(rad), 0.1f, r * std::cos(rad)}, {0.03f, 0.12f, 0.09f},
                            Rgb(170, 120, 64), {0, a, 20}));
    }
    return parts;
}

Parts CardboardBox() {
    // An open brown box: bottom, four walls, the flaps folded out, a strip of tape.
    const Vec3 s = size::kCardboardBox;
    const float t = 0.02f;
    const Rgba card = Rgb(184, 134, 82), inner = Rgb(140, 98, 58), flap = Rgb(196, 146, 92);
    // The side walls are shorter by 2 * t and fit between the front and back walls, so the corners
    // do not overlap. The darker sheets are 0.002 thick and begin right on the inner faces of the
    // front and back walls.
    Parts parts = {
        BoxOn({0, 0, 0}, {s.x, t, s.z}, inner),
        BoxOn({0, 0, s.z * 0.5f - t * 0.5f}, {s.x, s.y, t}, card),
        BoxOn({0, 0, -s.z * 0.5f + t * 0.5f}, {s.x, s.y, t}, card),
        BoxOn({s.x * 0.5f - t * 0.5f, 0, 0}, {t, s.y, s.z - 2 * t}, card),
        BoxOn({-s.x * 0.5f + t * 0.5f, 0, 0}, {t, s.y, s.z - 2 * t}, card),
        // Inside faces a shade darker.
        BoxOn({0, t, s.z * 0.5f - t - 0.001f}, {s.x - 2 * t, s.y - t, 0.002f}, inner),
        BoxOn({0, t, -s.z * 0.5f + t + 0.001f}, {s.x - 2 * t, s.y - t, 0.002f}, inner),
        // Flaps hinged on the top edges, leaning outwards.
        Box({0, s.y + 0.08f, s.z * 0.5f + 0.06f}, {s.x, 0.2f, t}, flap, {35, 0, 0}),
        Box({0, s.y + 0.08f, -s.z * 0.5f - 0.06f}, {s.x, 0.2f, t}, flap, {-35, 0, 0}),
        Box({s.x * 0.5f + 0.06f, s.y + 0.07f, 0}, {t, 0.18f, s.z}, flap, {0, 0, -35}),
        Box({-s.x * 0.5f - 0.06f, s.y + 0.07f, 0}, {t, 0.18f, s.z}, flap, {0, 0, 35}),
        BoxOn({0, s.y * 0.55f, s.z * 0.5f + 0.001f}, {0.12f, 0.06f, 0.004f},
              Rgb(220, 200, 150)),  // label
        BoxOn({0, 0.02f, s.z * 0.5f + 0.002f}, {0.08f, s.y * 0.5f, 0.004f},
              Rgb(214, 186, 130)),  // tape
    };
    return parts;
}

Parts ToyMouse() {
    // Modelled with its nose along +y and its back along +z: the toy turns itself upright.
    const Rgba grey = Rgb(150, 150, 158), pink = Rgb(236, 150, 160);
    // The body's lowest point in z is 0.0025, so once the toy is upright its belly rests just
    // above the ground. The tail overlaps the body by 0.005 and continues towards -y, away from
    // the nose.
    Parts parts = {
        Ball({0, 0, 0.04f}, {0.075f, 0.13f, 0.075f}, grey),
        Ball({0, 0.075f, 0.042f}, {0.055f, 0.07f, 0.055f}, grey),
        Ball({0, 0.11f, 0.04f}, {0.018f, 0.018f, 0.018f}, pink),                   // nose
        Ball({-0.022f, 0.07f, 0.085f}, {0.04f, 0.012f, 0.045f}, pink, {0, 0, 0}),  // ears
        Ball({0.022f, 0.07f, 0.085f}, {0.04f, 0.012f, 0.045f}, pink),
        Ball({-0.014f, 0.095f, 0.06f}, {0.012f, 0.012f, 0.012f}, kBlack),  // eyes
        Ball({0.014f, 0.095f, 0.06f}, {0.012f, 0.012f, 0.012f}, kBlack),
        Rod({0, -0.13f, 0.02f}, 0.008f, 0.14f, pink, {0, 0, 0}),  // tail
        Rod({0.015f, -0.21f, 0.02f}, 0.007f, 0.05f, pink, {0, 0, 30}),
    };
    return parts;
}

Parts RubberDuck() {
    const Rgba yellow = Rgb(250, 214, 40), orange = Rgb(240, 130, 30);
    // The body's centre is at half its height, so the duck stands on y = 0. It looks along +z, and
    // the wings are mirrored in both position and tilt.
    return {
        Ball({0, 0.06f, 0}, {0.17f, 0.12f, 0.22f}, yellow),
        Ball({0, 0.1f, -0.09f}, {0.06f, 0.05f, 0.06f}, yellow),    // tail
        Ball({0, 0.16f, 0.05f}, {0.11f, 0.11f, 0.11f}, yellow),    // head
        Ball({0, 0.15f, 0.115f}, {0.06f, 0.022f, 0.06f}, orange),  // beak
        Ball({-0.035f, 0.18f, 0.09f}, {0.018f, 0.018f, 0.018f}, kBlack),
        Ball({0.035f, 0.18f, 0.09f}, {0.018f, 0.018f, 0.018f}, kBlack),
        Ball({-0.08f, 0.08f, -0.01f}, {0.03f, 0.06f, 0.12f}, Rgb(240, 196, 30),
             {0, 0, 10}),  // wings
        Ball({0.08f, 0.08f, -0.01f}, {0.03f, 0.06f, 0.12f}, Rgb(240, 196, 30), {0, 0, -10}),
    };
}

Parts Sneaker() {
    // A trainer pointing along +z: white sole, red upper, white toe cap, laces and a heel collar.
    const Rgba red = Rgb(210, 50, 50), white = kWhite;
    // The laces climb from 0.095 to 0.106 towards the heel to follow the upper. The side stripes
    // reach x = 0.053, 0.003 beyond the sole and upper, or they would be hidden.
    return {
        BoxOn({0, 0, 0}, {0.1f, 0.025f, 0.3f}, white),
        Ball({0, 0.02f, 0.13f}, {0.1f, 0.04f, 0.06f}, white),
        Ball({0, 0.055f, 0.02f}, {0.1f, 0.08f, 0.27f}, red),
        Box({0, 0.075f, -0.1f}, {0.095f, 0.1f, 0.09f}, red),
        Ball({0, 0.045f, 0.11f}, {0.095f, 0.05f, 0.09f}, white),
        Box({0, 0.095f, 0.02f}, {0.06f, 0.02f, 0.012f}, white, {20, 0, 0}),
        Box({0, 0.1f, -0.01f}, {0.06f, 0.02f, 0.012f}, white, {20, 0, 0}),
        Box({0, 0.106f, -0.04f}, {0.06f, 0.02f, 0.012f}, white, {20, 0, 0}),
        Ring({0, 0.125f, -0.09f}, 0.09f, 0.02f, white),
        BoxOn({0.051f, 0.03f, -0.02f}, {0.004f, 0.03f, 0.12f}, white, {0, 0, 0}),  // side stripe
        BoxOn({-0.051f, 0.03f, -0.02f}, {0.004f, 0.03f, 0.12f}, white, {0, 0, 0}),
    };
}

Parts WoolenBall() {
    // Yarn ball: a sphere wrapped in strands at several angles, with a loose end.
    const float r = size::kWoolenBallRadius;
    const Rgba wool = Rgb(214, 60, 110), strand = Rgb(236, 96, 140), dark = Rgb(180, 40, 90);
    // Centred on the origin, unlike the standing pieces, so whatever places the ball has to raise
    // it by its radius.
    Parts parts = {Ball({0, 0, 0}, Vec3(2 * r), wool)};
    // Each entry is the rotation of one ring around the ball. Colours alternate starting with the
    // dark one, so nine turns give five dark and four light strands.
    const Vec3 turns[] = {{0, 0, 0},  {90, 0, 0},  {0, 0, 90},  {45, 0, 0},  {-45, 0, 0},
                          {0, 0, 45}, {0, 0, -45}, {60, 45, 0}, {-60, 45, 0}};
    int i = 0;
    for (const Vec3& t : turns)
        parts.push_back(Ring({0, 0, 0}, 2 * r + 0.012f, 0.014f, (i++ % 2) ? strand : dark, t));
    // Turned 90 about x, the loose end lies flat, with its underside 0.004 above the ball's lowest
    // point.
    parts.push_back(Rod({0.05f, -r + 0.01f, r * 0.9f}, 0.012f, 0.16f, strand, {90, 30, 0}));
    return parts;
}

Parts Door() {
    const Vec3 s = size::kDoor;
    // The leaf is slightly larger than the opening: it reaches 0.01 behind both posts and the
    // lintel, so no light shows round it. Panels and handle are on the +z side alone, which
    // therefore has to face the room.
    return {
        BoxOn({0, 0, 0}, {s.x - 0.1f, s.y - 0.05f, 0.06f}, Rgb(150, 96, 60)),
        BoxOn({0, 0.25f, 0.035f}, {s.x - 0.34f, 0.75f, 0.01f}, Rgb(170, 112, 72)),  // panels
        BoxOn({0, 1.15f, 0.035f}, {s.x - 0.34f, 0.75f, 0.01f}, Rgb(170, 112, 72)),
        BoxOn({-s.x * 0.5f + 0.03f, 0, 0}, {0.06f, s.y, s.z}, kWhite),  // frame
        BoxOn({s.x * 0.5f - 0.03f, 0, 0}, {0.06f, s.y, s.z}, kWhite),
        BoxOn({0, s.y - 0.06f, 0}, {s.x, 0.06f, s.z}, kWhite),
        Ball({s.x * 0.5f - 0.17f, 1.0f, 0.06f}, {0.06f, 0.06f, 0.06f}, kGold),  // handle
    };
}

// --- kitchen ------------------------------------------------------------------------------------

Parts KitchenFloor() {
    // Uses the same box as KitchenWalls, so tiles cut at the edges end at the wall.
    return Tiles(layout::kKitchenBox.halfWidth, layout::kKitchenBox.back, layout::kKitchenBox.front,
                 Rgb(240, 236, 226), Rgb(120, 170, 160));
}

Parts KitchenWalls() {
    Parts parts = Walls(layout::kKitchenBox, Rgb(204, 232, 214), Rgb(190, 222, 204), kWhite);
    const float back = layout::kKitchenBox.back;
    // Tiles behind the worktop.
    const float tilesWidth = kCounterRight - kCounterLeft,
                tilesX = (kCounterRight + kCounterLeft) * 0.5f;
    // The splashback spans exactly the counter's width, taken from the same two constants, so it
    // follows when the counter is resized.
    parts.push_back(
        BoxOn({tilesX, 0.9f, back + 0.01f}, {tilesWidth, 0.6f, 0.02f}, Rgb(244, 244, 236)));
    // Joints start one tile in from the left, and the 0.05 margin avoids a line at or right beside
    // the right end. They rest on the board's front at 0.02.
    for (float x = kCounterLeft + 0.3f; x < kCounterRight - 0.05f; x += 0.3f)
        parts.push_back(BoxOn({x, 0.9f, back + 0.022f}, {0.01f, 0.6f, 0.004f}, Rgb(200, 206, 200)));
    // The x of -0.25 is repeated in Counter, which puts the sink below this window; change both
    // together.
    Append(parts, Window({-0.25f, 1.85f, back + 0.02f}, 1.0f, 0.8f, kWhite));
    parts.push_back(Disc({0.0f, 0.0f, 0.0f}, 0.36f, 0.02f, kWhite));  // a clock face above the door
    // A disc is built lying flat, so the part just added is turned 90 about x to face the room and
    // then given its place on the wall.
    parts.back().rotation = {90, 0, 0};
    parts.back().position = {1.25f, 2.38f, back + 0.02f};
    // The two hands are shifted by about half their length, so that one end lies at the middle of
    // the face.
    parts.push_back(Box({1.25f, 2.42f, back + 0.04f}, {0.02f, 0.1f, 0.01f}, kBlack));
    parts.push_back(Box({1.295f, 2.38f, back + 0.04f}, {0.09f, 0.02f, 0.01f}, kBlack));
    return parts;
}

Parts Counter() {
    // Base cupboards along the back wall with a wooden worktop, a sink, an oven, wall cupboards;
    // modelled round its middle.
    const int doors = 4;
    // The width works out as the distance between the counter's two ends. As the piece is modelled
    // round its middle, its node has to be placed halfway between them.
    const float pitch = (kCounterRight - kCounterLeft) / doors, width = pitch * doors,
                depth = 0.62f;
    const Rgba door = Rgb(250, 250, 246), edge = Rgb(200, 204, 200);
    // The parts stack up: plinth to 0.1, cupboards to 0.86, worktop to 0.91. Things on the worktop
    // below start from that 0.91. The plinth is 0.06 less deep, which sets it back 0.03 in front.
    Parts parts = {
        BoxOn({0, 0.0f, 0}, {width, 0.1f, depth - 0.06f}, Rgb(80, 80, 84)),  // plinth
        BoxOn({0, 0.1f, 0}, {width, 0.76f, depth}, edge),
        BoxOn({0, 0.86f, 0.01f}, {width + 0.04f, 0.05f, depth + 0.04f}, kWoodMid),  // worktop
    };
    // Counts from the left, starting at 0, so the oven takes the last of the four places.
    const int oven = 3;
    for (int i = 0; i < doors; ++i) {
        // Centres fall at -1.5, -0.5, 0.5 and 1.5 pitches from the middle.
        const float x = -width * 0.5f + pitch * (i + 0.5f);
        // The oven's place gets its own front, window and handle after the loop; a cupboard door
        // here would lie in the same place as that front.
        if (i == oven) continue;
        parts.push_back(
            BoxOn({x, 0.13f, depth * 0.5f + 0.005f}, {pitch - 0.04f, 0.7f, 0.02f}, door));
        parts.push_back(
            BoxOn({x + 0.2f, 0.62f, depth * 0.5f + 0.02f}, {0.03f, 0.16f, 0.02f}, kMetal));
    }
    const float ovenX = -width * 0.5f + pitch * (oven + 0.5f);
    parts.push_back(BoxOn({ovenX, 0.13f, depth * 0.5f + 0.005f}, {pitch - 0.04f, 0.7f, 0.02f},
                          Rgb(60, 60, 66)));
    parts.push_back(
        BoxOn({ovenX, 0.25f, depth * 0.5f + 0.018f}, {0.44f, 0.34f, 0.01f}, Rgb(30, 30, 36)));
    parts.push_back(BoxOn({ovenX, 0.66f, depth * 0.5f + 0.03f}, {0.44f, 0.03f, 0.03f}, kMetal));
    // Four rings on the worktop directly above the oven.
    for (float dx : {-0.14f, 0.14f})
        for (float dz : {-0.14f, 0.12f})
            parts.push_back(Disc({ovenX + dx, 0.91f, dz}, 0.18f, 0.008f, kBlack));
    // Sink under the window.
    const float sinkX = -0.25f - (kCounterLeft + kCounterRight) * 0.5f;
    // The window's x is measured in the room, so the counter's middle is subtracted to get the
    // sink's x in this model. With a middle at -0.5 the sink would be at 0.25.
    parts.push_back(BoxOn({sinkX, 0.905f, 0.0f}, {0.7f, 0.01f, 0.42f}, kMetal));
    parts.push_back(BoxOn({sinkX, 0.91f, 0.0f}, {0.6f, 0.004f, 0.34f}, Rgb(120, 124, 130)));
    // The tap's upright starts on the worktop at 0.91 and ends at 1.19. The spout at 1.18 begins
    // inside it and reaches forward over the sink to z = -0.05.
    parts.push_back(Rod({sinkX, 1.05f, -0.22f}, 0.03f, 0.28f, kMetal, {0, 0, 0}));
    parts.push_back(Rod({sinkX, 1.18f, -0.14f}, 0.025f, 0.18f, kMetal, {90, 0, 0}));
    // Wall cupboards either side of the window.
    for (float x : {-width * 0.5f + 0.34f, width * 0.5f - 0.34f}) {
        // A cupboard 0.68 wide centred 0.34 from the end lines up with the end of the counter. Its
        // back is at -0.30, just short of the base cupboards' back at -0.31.
        parts.push_back(BoxOn({x, 1.5f, -0.12f}, {0.68f, 0.72f, 0.36f}, edge));
        parts.push_back(BoxOn({x, 1.52f, 0.065f}, {0.64f, 0.68f, 0.02f}, door));
        parts.push_back(BoxOn({x + 0.24f, 1.56f, 0.08f}, {0.03f, 0.14f, 0.02f}, kMetal));
    }
    // Things on the worktop: a kettle and a fruit bowl.
    const float left = -width * 0.5f;
    parts.push_back(Disc({left + 0.2f, 0.91f, 0.0f}, 0.18f, 0.22f, Rgb(220, 80, 60)));
    parts.push_back(Ball({left + 0.2f, 1.13f, 0.0f}, {0.16f, 0.08f, 0.16f}, Rgb(220, 80, 60)));
    const float fruit = left + 0.45f;
    // The bowl ends at 0.98 and the fruit spans 0.95 to 1.05, so it looks sunk into the bowl.
    parts.push_back(Disc({fruit, 0.91f, 0.05f}, 0.32f, 0.07f, Rgb(250, 250, 240)));
    parts.push_back(Ball({fruit - 0.05f, 1.0f, 0.05f}, {0.1f, 0.1f, 0.1f}, Rgb(240, 160, 40)));
    parts.push_back(Ball({fruit + 0.07f, 1.0f, 0.02f}, {0.1f, 0.1f, 0.1f}, Rgb(200, 40, 40)));
    parts.push_back(Ball({fruit, 1.0f, 0.12f}, {0.1f, 0.1f, 0.1f}, Rgb(150, 200, 60)));
    return parts;
}

Parts Fridge() {
    const Rgba body = Rgb(236, 240, 244);
    // The lower door ends at 1.22 and the upper one starts at 1.24, so the body shows between them
    // as a seam. Handles and note begin at z = 0.355, exactly on the doors' front.
    return {BoxOn({0, 0, 0}, {0.75f, 1.9f, 0.68f}, body),
            BoxOn({0, 0.02f, 0.345f}, {0.71f, 1.2f, 0.02f}, Rgb(246, 248, 250)),
            BoxOn({0, 1.24f, 0.345f}, {0.71f, 0.64f, 0.02f}, Rgb(246, 248, 250)),
            BoxOn({-0.3f, 0.9f, 0.37f}, {0.04f, 0.3f, 0.03f}, kMetal),
            BoxOn({-0.3f, 1.34f, 0.37f}, {0.04f, 0.24f, 0.03f}, kMetal),
            Box({0.12f, 1.55f, 0.36f}, {0.12f, 0.09f, 0.01f}, Rgb(250, 200, 60)),  // a note
            Ball({0.12f, 1.6f, 0.365f}, {0.03f, 0.03f, 0.01f}, Rgb(220, 40, 40))};
}

// Serves both the food and the water bowl, so a change of size::kFoodBowl resizes both. The flag
// chooses between kibble and a water surface.
Parts Bowl(Rgba bowl, Rgba inner, bool food) {
    const Vec3 s = size::kFoodBowl;
    // The cone narrows upwards by default, so it is turned over. Ring and inner disc are set from
    // s.y and move with the rim.
    Parts parts = {
        Disc({0, 0, 0}, s.x * 0.78f, 0.02f, bowl),
        Cone({0, s.y * 0.5f, 0}, {s.x, s.y, s.x}, bowl,
             {180, 0, 0}),  // flared sides, wide at the top
        Ring({0, s.y, 0}, s.x, 0.022f, bowl),
        Disc({0, s.y - 0.025f, 0}, s.x * 0.8f, 0.012f, inner),
    };
    if (food) {
        // A heap of kibble above the rim.
        for (int i = 0; i < 14; ++i) {
            // Turning 137.5 degrees per piece and growing the radius with the square root of i
            // spreads the pieces evenly without a visible pattern. The radius runs from about
            // 0.015 for the first to 0.079 for the last, within the 0.08 limit.
            const float a = glm::radians(i * 137.5f), r = 0.08f * std::sqrt((i + 0.5f) / 14.0f);
            // The height term adds up to 0.012 near the middle and almost nothing at the edge,
            // which heaps the food.
            parts.push_back(
                Ball({r * std::cos(a), s.y - 0.005f + 0.012f * (1.0f - r / 0.08f), r * std::sin(a)},
                     {0.035f, 0.025f, 0.035f}, i % 3 ? Rgb(150, 90, 44) : Rgb(186, 120, 60)));
        }
    } else {
        // The water's top is 0.001 above that of the inner disc and the disc is wider, so it
        // covers the inner colour completely.
        parts.push_back(
            Disc({0, s.y - 0.02f, 0}, s.x * 0.84f, 0.008f, Rgb(90, 170, 230)));  // water
        parts.push_back(
            Ball({0.03f, s.y - 0.01f, -0.02f}, {0.05f, 0.004f, 0.03f}, Rgb(200, 236, 255)));
    }
    // The mat stands a few millimetres proud of the floor so the two never fight for the same
    // depth.
    parts.push_back(Disc({0.0f, 0.0f, 0.0f}, s.x + 0.14f, 0.004f, Rgb(230, 120, 110)));  // mat
    return parts;
}

Parts LitterBox() {
    const Vec3 s = size::kLitterBox;
    const float t = 0.025f;
    const Rgba tray = Rgb(70, 150, 190), sand = Rgb(226, 204, 156);
    // The sand starts on the 0.03 bottom and is made just high enough to end at kLitterSandTop;
    // the three lumps are centred on that level and so are half buried.
    Parts parts = {
        BoxOn({0, 0, 0}, {s.x, 0.03f, s.z}, tray),
        BoxOn({0, 0, s.z * 0.5f - t * 0.5f}, {s.x, s.y, t}, tray),
        BoxOn({0, 0, -s.z * 0.5f + t * 0.5f}, {s.x, s.y, t}, tray),
        BoxOn({s.x * 0.5f - t * 0.5f, 0, 0}, {t, s.y, s.z}, tray),
        BoxOn({-s.x * 0.5f + t * 0.5f, 0, 0}, {t, s.y, s.z}, tray),
        BoxOn({0, s.y, 0}, {s.x + 0.03f, 0.015f, s.z + 0.03f}, Rgb(56, 130, 170)),  // rim
        BoxOn({0, 0.03f, 0}, {s.x - 2 * t, size::kLitterSandTop - 0.03f, s.z - 2 * t}, sand),
        Ball({-0.12f, size::kLitterSandTop, 0.06f}, {0.06f, 0.02f, 0.05f}, Rgb(200, 176, 126)),
        Ball({0.1f, size::kLitterSandTop, -0.08f}, {0.05f, 0.02f, 0.05f}, Rgb(204, 180, 130)),
        Ball({0.02f, size::kLitterSandTop, 0.1f}, {0.08f, 0.015f, 0.06f}, Rgb(236, 218, 176)),
        // A scoop leaning on the front.
        Box({s.x * 0.5f + 0.07f, 0.1f, 0.05f}, {0.1f, 0.01f, 0.12f}, Rgb(240, 180, 60), {0, 0, 70}),
        Box({s.x * 0.5f + 0.1f, 0.24f, 0.05f}, {0.02f, 0.16f, 0.02f}, Rgb(240, 180, 60),
            {0, 0, -20}),
    };
    return parts;
}

Parts MediKit() {
    // A white first-aid case with red crosses on the front and the lid, and a handle on top.
    const Vec3 s = size::kMediKit;
    const Rgba red = Rgb(220, 30, 40);
    // A cross is two overlapping bars of the same colour, so it does not matter that they share a
    // surface. The handle's bar is 0.112 wide, the distance of 0.1 between the posts plus one
    // post's thickness, and so ends flush with their outer sides.
    return {
        BoxOn({0, 0, 0}, s, kWhite),
        BoxOn({0, s.y * 0.5f - 0.006f, 0}, {s.x + 0.006f, 0.012f, s.z + 0.006f},
              Rgb(210, 210, 214)),  // lid seam
        Box({0, s.y * 0.45f, s.z * 0.5f + 0.003f}, {0.14f, 0.045f, 0.006f}, red),
        Box({0, s.y * 0.45f, s.z * 0.5f + 0.003f}, {0.045f, 0.14f, 0.006f}, red),
        Box({0, s.y + 0.003f, 0}, {0.09f, 0.006f, 0.03f}, red),
        Box({0, s.y + 0.003f, 0}, {0.03f, 0.006f, 0.09f}, red),
        Box({-0.05f, s.y + 0.025f, 0}, {0.012f, 0.05f, 0.02f}, Rgb(60, 60, 60)),
        Box({0.05f, s.y + 0.025f, 0}, {0.012f, 0.05f, 0.02f}, Rgb(60, 60, 60)),
        Box({0, s.y + 0.05f, 0}, {0.112f, 0.012f, 0.02f}, Rgb(60, 60, 60)),
    };
}

Parts KitchenTable() {
    // The legs end at 0.72, where the top begins, and stand 0.03 in from its edge on all sides.
    // The runner lies on the top at 0.77.
    Parts parts = {BoxOn({0, 0.72f, 0}, {1.2f, 0.05f, 0.8f}, kWoodLight)};
    for (float x : {-0.54f, 0.54f})
        for (float z : {-0.34f, 0.34f})
            parts.push_back(BoxOn({x, 0, z}, {0.06f, 0.72f, 0.06f}, kWoodMid));
    parts.push_back(BoxOn({0, 0.77f, 0}, {0.8f, 0.004f, 0.5f}, Rgb(220, 90, 80)));  // a runner
    return parts;
}

// --- dressing room ------------------------------------------------------------------------------

Parts DressingFloor() {
    // Shares its limits with DressingWalls, and differs from the living room floor in its two
    // board colours; the slab below is the same dark wood.
    return Planks(layout::kDressingBox.halfWidth, layout::kDressingBox.back,
                  layout::kDressingBox.front, Rgb(214, 190, 170), Rgb(196, 170, 150));
}

Parts DressingWalls() {
    Parts parts = Walls(layout::kDressingBox, Rgb(206, 184, 222), Rgb(196, 172, 214), kWhite);
    // The star loop below runs from -2.0 to 2.0 in steps of 0.8 and makes six; its limit of 2.01
    // keeps the last one in spite of rounding.
    const float back = layout::kDressingBox.back;
    // A row of stars stencilled along the back wall.
    for (float x = -2.0f; x <= 2.01f; x += 0.8f)
        parts.push_back(
            Box({x, 2.4f, back + 0.01f}, {0.12f, 0.12f, 0.01f}, Rgb(250, 226, 120), {0, 0, 45}));
    // A pink rug around the platform.
    parts.push_back(Disc({0, 0, layout::kDressingCatSpawn.z}, 2.4f, 0.006f, Rgb(232, 150, 180)));
    // The inner disc is 0.002 higher than the outer, which leaves a darker border 0.15 wide. Both
    // are centred on the cat's spawn z and belong to the wall mesh, so they do not move with the
    // platform.
    parts.push_back(Disc({0, 0, layout::kDressingCatSpawn.z}, 2.1f, 0.008f, Rgb(246, 196, 214)));
    return parts;
}

Parts Wardrobe() {
    const Rgba body = Rgb(250, 244, 236), trim = Rgb(214, 170, 196);
    // The doors' inner edges are at 0.01 on either side, leaving a 0.02 seam. From the carcass
    // outwards come doors, trim panels and knobs, and the order of their z values keeps each
    // visible.
    return {
        BoxOn({0, 0, 0}, {1.4f, 2.2f, 0.6f}, body),
        BoxOn({0, 2.2f, 0}, {1.5f, 0.06f, 0.66f}, trim),
        BoxOn({-0.345f, 0.1f, 0.305f}, {0.67f, 2.0f, 0.02f}, Rgb(244, 236, 230)),
        BoxOn({0.345f, 0.1f, 0.305f}, {0.67f, 2.0f, 0.02f}, Rgb(244, 236, 230)),
        BoxOn({-0.345f, 0.3f, 0.318f}, {0.5f, 1.6f, 0.006f}, trim),
        BoxOn({0.345f, 0.3f, 0.318f}, {0.5f, 1.6f, 0.006f}, trim),
        Ball({-0.06f, 1.1f, 0.33f}, {0.05f, 0.05f, 0.05f}, kGold),
        Ball({0.06f, 1.1f, 0.33f}, {0.05f, 0.05f, 0.05f}, kGold),
    };
}

Parts Mirror() {
    // A tall standing mirror: gold frame, pale silvery glass with a highlight, two feet.
    return {
        BoxOn({0, 0.15f, 0}, {0.8f, 1.8f, 0.06f}, kGold),
        BoxOn({0, 0.22f, 0.03f}, {0.66f, 1.66f, 0.02f}, Rgb(196, 220, 236)),
        Box({-0.12f, 1.3f, 0.045f}, {0.06f, 0.8f, 0.005f}, Rgb(236, 246, 252), {0, 0, -20}),
        Box({0.05f, 1.2f, 0.045f}, {0.03f, 0.5f, 0.005f}, Rgb(236, 246, 252), {0, 0, -20}),
        BoxOn({-0.3f, 0, 0}, {0.08f, 0.16f, 0.4f}, kGold),
        BoxOn({0.3f, 0, 0}, {0.08f, 0.16f, 0.4f}, kGold),
    };
}

Parts ClothesRack() {
    // The bar is turned to lie along x, and its length of 1.44 is the 1.4 between the posts plus
    // one post's thickness, so it ends flush with their outer sides.
    Parts parts = {
        Disc({-0.7f, 0, 0}, 0.3f, 0.04f, kMetal),
        Disc({0.7f, 0, 0}, 0.3f, 0.04f, kMetal),
        Rod({-0.7f, 0.85f, 0}, 0.04f, 1.7f, kMetal, {0, 0, 0}),
        Rod({0.7f, 0.85f, 0}, 0.04f, 1.7f, kMetal, {0, 0, 0}),
        Rod({0, 1.68f, 0}, 0.035f, 1.44f, kMetal, {0, 0, 90}),
    };
    const Rgba shirts[] = {Rgb(230, 90, 90), Rgb(90, 160, 220), Rgb(250, 210, 80),
                           Rgb(120, 190, 120), Rgb(200, 120, 200)};
    for (int i = 0; i < 5; ++i) {
        // Five shirts at -0.5, -0.25, 0, 0.25 and 0.5, clear of the posts at 0.7.
        const float x = -0.5f + i * 0.25f;
        // The hook spans 1.57 to 1.67: it starts at the shirt's top and ends inside the bar.
        parts.push_back(Box({x, 1.62f, 0}, {0.02f, 0.1f, 0.02f}, kMetal));
        // Shirts are thin in x and wide in z, so they hang across the bar, as on a real rack. The
        // sleeves are wider but 0.01 thinner and so stay inside the body where the two meet.
        parts.push_back(BoxOn({x, 1.05f, 0}, {0.06f, 0.52f, 0.36f}, shirts[i]));
        parts.push_back(BoxOn({x, 1.35f, 0}, {0.05f, 0.2f, 0.5f}, shirts[i]));  // sleeves
    }
    return parts;
}

Parts HatStand() {
    // The pole ends at 1.6, where the brim lies. The crown begins at 1.59, a little inside the
    // brim, so no gap shows between them.
    return {Disc({0, 0, 0}, 0.34f, 0.04f, kWoodDark),
            Rod({0, 0.8f, 0}, 0.05f, 1.6f, kWoodDark, {0, 0, 0}),
            // A straw sombrero and a little red beret on the pegs.
            Disc({0.0f, 1.6f, 0}, 0.6f, 0.02f, Rgb(236, 206, 120)),
            Cone({0.0f, 1.7f, 0}, {0.26f, 0.22f, 0.26f}, Rgb(226, 192, 104)),
            Ring({0.0f, 1.63f, 0}, 0.27f, 0.03f, Rgb(200, 60, 60)),
            Ball({0.0f, 1.3f, 0.08f}, {0.22f, 0.08f, 0.22f}, Rgb(200, 40, 60), {20, 0, 0})};
}

// Both widths are derived from the turntable's diameter and exceed it, so the plinth still shows
// around the disc if that size changes.
Parts PlatformBase() {
    // A low round plinth ring that the turntable sits in.
    return {Ring({0, 0.012f, 0}, size::kPlatformDiameter + 0.16f, 0.03f, kGold),
            Disc({0, 0, 0}, size::kPlatformDiameter + 0.1f, 0.008f, Rgb(160, 110, 150))};
}

Parts Platform() {
    // The turntable, modelled with its axis along +z (it stands upright turned by -90 about x):
    // a disc with a star inlay, so that its turning shows.
    const float d = size::kPlatformDiameter, t = size::kPlatformThickness;
    // A rod's axis is turned from y to z here. The outer disc fills z = 0 to t, the same range
    // that the collider in DressingRoomParent is centred on; the smaller one is moved by 0.002 so
    // that its face shows.
    Parts parts = {Rod({0, 0, t * 0.5f}, d, t, Rgb(250, 240, 246), {90, 0, 0}),
                   Rod({0, 0, t * 0.5f + 0.002f}, d * 0.8f, t, Rgb(236, 180, 206), {90, 0, 0})};
    // A bar through the centre points both ways, so five bars 36 degrees apart cover the full turn
    // and make a star of ten points. They reach t + 0.005, above both discs.
    for (int i = 0; i < 5; ++i)
        parts.push_back(Box({0, 0, t + 0.003f}, {0.06f, d * 0.7f, 0.004f}, Rgb(250, 214, 90),
                            {0, 0, i * 36.0f}));
    return parts;
}

}  // namespace

// The names are keys: rooms ask for a mesh by this name, as DressingRoomParent does with
// "Wardrobe" or "Platform", so renaming one here means renaming it there. All lists are built anew
// on each call.
std::vector<std::pair<std::string, Parts>> RoomMeshes() {
    return {
        {"LivingFloor", LivingFloor()},
        {"LivingWalls", LivingWalls()},
        {"Rug", Rug()},
        {"Sofa", Sofa()},
        {"Bookshelf", Bookshelf()},
        {"Plant", Plant()},
        {"FloorLamp", FloorLamp()},
        {"SideTable", SideTable()},
        {"CatBasket", CatBasket()},
        {"CardboardBox", CardboardBox()},
        {"ToyMouse", ToyMouse()},
        {"RubberDuck", RubberDuck()},
        {"Sneaker", Sneaker()},
        {"WoolenBall", WoolenBall()},
        {"Door", Door()},
        {"KitchenFloor", KitchenFloor()},
        {"KitchenWalls", KitchenWalls()},
        {"Counter", Counter()},
        {"Fridge", Fridge()},
        {"FoodBowl", Bowl(Rgb(230, 110, 60), Rgb(250, 200, 150), true)},
        {"WaterBowl", Bowl(Rgb(70, 130, 200), Rgb(190, 220, 250), false)},
        {"LitterBox", LitterBox()},
        {"MediKit", MediKit()},
        {"KitchenTable", KitchenTable()},
        {"DressingFloor", DressingFloor()},
        {"DressingWalls", DressingWalls()},
        {"Wardrobe", Wardrobe()},
        {"Mirror", Mirror()},
        {"ClothesRack", ClothesRack()},
        {"HatStand", HatStand()},
        {"PlatformBase", PlatformBase()},
        {"Platform", Platform()},
    };
}

}  // namespace roomgen
