/*
 * Models the cat's garments from coloured primitives and describes each one as a template. Every
 * builder returns a set of pieces given by position, size, colour and sometimes a rotation in
 * degrees; Build pairs these with item names, and Garments keeps the finished list.
 * ClothingTemplate takes one entry and derives its trigger box from the model's bounds. It refers
 * to the mesh only by a path made from the item name, so the mesh has to be stored under that same
 * name.
 */
#include "cat/Clothes.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "cat/CatTemplate.h"

namespace catgen {

namespace {

using glm::vec3;
using glm::vec4;

double R(float v) {
    return std::round(static_cast<double>(v) * 1e5) / 1e5;
}
nlohmann::json Vec(const vec3& v) {
    return nlohmann::json::array({R(v.x), R(v.y), R(v.z)});
}

const vec4 kWhite = Rgb(248, 248, 244);
const vec4 kGold = Rgb(240, 192, 48);
const vec4 kSilver = Rgb(200, 204, 212);
const vec4 kInk = Rgb(28, 26, 30);

// --- Hats: the anchor sits just under the top of the skull; the ears rise to y = 0.048 at
// x = +-0.034, so hats rest on the crown and the ears poke out at their sides.

MeshPieces Cap() {
    const vec4 red = Rgb(206, 36, 42), dark = Rgb(150, 22, 30);
    MeshPieces m;
    m.Add("sphere", {0, 0.006f, -0.002f}, {0.1f, 0.07f, 0.1f}, red)
        .Add("cylinder", {0, 0.008f, -0.002f}, {0.102f, 0.004f, 0.102f}, dark)
        .Add("sphere", {0, 0.01f, 0.048f}, {0.078f, 0.007f, 0.072f}, dark)
        .Add("sphere", {0, 0.041f, -0.002f}, {0.013f, 0.01f, 0.013f}, kWhite);
    return m;
}

MeshPieces Sombrero() {
    const vec4 straw = Rgb(232, 192, 96), red = Rgb(200, 40, 40), green = Rgb(40, 150, 70);
    MeshPieces m;
    // The red and green bands are 0.079 wide against 0.076 for the straw crown. At equal width
    // their surfaces would coincide with it.
    m.Add("cylinder", {0, 0.022f, 0}, {0.21f, 0.003f, 0.21f}, straw)
        .Add("torus", {0, 0.024f, 0}, {0.212f, 0.03f, 0.212f}, red)
        .Add("cylinder", {0, 0.042f, 0}, {0.076f, 0.02f, 0.076f}, straw)
        .Add("sphere", {0, 0.062f, 0}, {0.076f, 0.04f, 0.076f}, straw)
        .Add("cylinder", {0, 0.03f, 0}, {0.079f, 0.005f, 0.079f}, red)
        .Add("cylinder", {0, 0.039f, 0}, {0.079f, 0.004f, 0.079f}, green);
    return m;
}

MeshPieces TopHat() {
    const vec4 black = Rgb(24, 24, 30), band = Rgb(170, 20, 32);
    MeshPieces m;
    m.Add("cylinder", {0, 0.018f, 0}, {0.116f, 0.003f, 0.116f}, black)
        .Add("cylinder", {0, 0.058f, 0}, {0.07f, 0.04f, 0.07f}, black)
        .Add("cylinder", {0, 0.027f, 0}, {0.073f, 0.007f, 0.073f}, band);
    return m;
}

MeshPieces PartyCone() {
    const vec4 pink = Rgb(240, 90, 170), yellow = Rgb(250, 220, 60), cyan = Rgb(60, 200, 230);
    MeshPieces m;
    m.Add("cone", {0, 0.06f, 0}, {0.072f, 0.1f, 0.072f}, pink)
        .Add("torus", {0, 0.012f, 0}, {0.078f, 0.03f, 0.078f}, yellow)
        .Add("sphere", {0, 0.112f, 0}, {0.026f, 0.026f, 0.026f}, yellow);
    // Dots on the cone's surface, two rings of three.
    for (int i = 0; i < 6; ++i) {
        const float h = i < 3 ? 0.022f : 0.052f;  // above the cone's base
        // The cone narrows evenly from radius 0.036 at its base to 0 at height 0.1. At h = 0.022
        // that leaves about 0.028, and the extra 0.002 moves the dot's centre to 0.030, just
        // outside the surface. A change to the cone's size or height has to be repeated here.
        const float radius = 0.036f * (1.0f - h / 0.1f) + 0.002f;
        const float angle = glm::radians(60.0f * static_cast<float>(i) + (i < 3 ? 0.0f : 30.0f));
        m.Add("sphere", {radius * std::sin(angle), 0.01f + h, radius * std::cos(angle)},
              vec3(0.012f), i % 2 ? cyan : yellow);
    }
    return m;
}

MeshPieces Crown() {
    MeshPieces m;
    m.Add("cylinder", {0, 0.022f, 0}, {0.078f, 0.012f, 0.078f}, kGold);
    for (int i = 0; i < 5; ++i) {
        const float angle = glm::radians(72.0f * static_cast<float>(i));
        const vec3 at(0.034f * std::sin(angle), 0.0f, 0.034f * std::cos(angle));
        // The point is centred at 0.048 and 0.032 tall, so its tip is at 0.064; the ball at 0.066
        // sits on it.
        m.Add("cone", at + vec3(0, 0.048f, 0), {0.02f, 0.032f, 0.02f}, kGold)
            .Add("sphere", at + vec3(0, 0.066f, 0), vec3(0.009f), kGold);
    }
    // Each gem is thinnest along the direction it faces: z for the red one in front, x for the two
    // at the sides.
    m.Add("sphere", {0, 0.022f, 0.04f}, {0.016f, 0.016f, 0.008f}, Rgb(210, 20, 40))
        .Add("sphere", {-0.038f, 0.022f, 0.014f}, {0.008f, 0.013f, 0.013f}, Rgb(30, 90, 220))
        .Add("sphere", {0.038f, 0.022f, 0.014f}, {0.008f, 0.013f, 0.013f}, Rgb(30, 170, 80));
    return m;
}

MeshPieces Beanie() {
    const vec4 blue = Rgb(50, 110, 200), stripe = Rgb(240, 200, 60);
    MeshPieces m;
    m.Add("sphere", {0, 0.004f, -0.002f}, {0.128f, 0.084f, 0.124f}, blue)
        .Add("torus", {0, -0.002f, -0.002f}, {0.134f, 0.05f, 0.13f}, kWhite)
        .Add("cylinder", {0, 0.026f, -0.002f}, {0.103f, 0.004f, 0.1f}, stripe)
        .Add("sphere", {0, 0.05f, -0.004f}, vec3(0.036f), kWhite);
    return m;
}

MeshPieces WitchHat() {
    const vec4 purple = Rgb(64, 32, 96), band = Rgb(240, 140, 30);
    MeshPieces m;
    // The band has to clear the cone at its own height: 0.008 above the cone's base the cone is
    // still about 0.071 wide, and the band is 0.075. The small cone starts from the big one's apex
    // at 0.14 and is tilted towards -z, which bends the tip backwards.
    m.Add("cylinder", {0, 0.02f, 0}, {0.15f, 0.003f, 0.15f}, purple)
        .Add("cone", {0, 0.08f, 0}, {0.076f, 0.12f, 0.076f}, purple)
        .Add("cone", {0, 0.146f, -0.014f}, {0.03f, 0.04f, 0.03f}, purple, {-45, 0, 0})
        .Add("cylinder", {0, 0.028f, 0}, {0.075f, 0.007f, 0.075f}, band)
        .Add("cube", {0, 0.028f, 0.038f}, {0.018f, 0.013f, 0.004f}, kGold);
    return m;
}

MeshPieces ChefHat() {
    MeshPieces m;
    m.Add("cylinder", {0, 0.03f, 0}, {0.08f, 0.02f, 0.08f}, kWhite)
        .Add("sphere", {0, 0.068f, 0}, {0.074f, 0.052f, 0.074f}, kWhite);
    for (int i = 0; i < 4; ++i) {
        // Starting at 45 degrees puts the puffs on the diagonals, so none points straight ahead.
        // Their white is slightly darker than kWhite, which sets them off from the middle.
        const float angle = glm::radians(45.0f + 90.0f * static_cast<float>(i));
        m.Add("sphere", {0.026f * std::sin(angle), 0.062f, 0.026f * std::cos(angle)},
              {0.05f, 0.046f, 0.05f}, Rgb(240, 240, 236));
    }
    return m;
}

// --- Collars: a band round the neck (radius about 0.053 where the anchor sits), a charm in
// front of the throat.

const vec3 kCharm{0.0f, -0.016f, 0.065f};

MeshPieces Band(const vec4& color) {
    MeshPieces m;
    // The ring lies flat around the neck. It is returned by value, so each collar adds its charm
    // to a set of its own.
    m.Add("torus", {0, 0, 0}, {0.124f, 0.05f, 0.124f}, color);
    return m;
}

MeshPieces BellCollar() {
    MeshPieces m = Band(Rgb(200, 30, 40));
    // The slot is a dark slab whose front face lies 0.01 + 0.002 = 0.012 ahead of the charm's
    // centre, just beyond the bell's radius of 0.011. Moved back by a few thousandths it would
    // vanish inside the sphere.
    m.Add("sphere", kCharm, vec3(0.022f), kGold)
        .Add("cube", kCharm + vec3(0, -0.004f, 0.01f), {0.016f, 0.002f, 0.004f}, kInk)
        .Add("torus", kCharm + vec3(0, 0.012f, 0), {0.012f, 0.03f, 0.012f}, kGold, {90, 0, 0});
    return m;
}

MeshPieces BoneCollar() {
    MeshPieces m = Band(Rgb(40, 90, 200));
    // The shaft is turned to lie along x; the four spheres below form the two knuckles at each
    // end.
    m.Add("cylinder", kCharm, {0.009f, 0.013f, 0.009f}, kWhite, {0, 0, 90});
    for (const float x : {-0.013f, 0.013f})
        for (const float y : {-0.004f, 0.004f})
            m.Add("sphere", kCharm + vec3(x, y, 0), vec3(0.011f), kWhite);
    return m;
}

MeshPieces HeartCollar() {
    const vec4 red = Rgb(225, 30, 60);
    MeshPieces m = Band(Rgb(240, 130, 180));
    m.Add("sphere", kCharm + vec3(-0.006f, 0.004f, 0), {0.016f, 0.016f, 0.01f}, red)
        .Add("sphere", kCharm + vec3(0.006f, 0.004f, 0), {0.016f, 0.016f, 0.01f}, red)
        .Add("cone", kCharm + vec3(0, -0.008f, 0), {0.026f, 0.018f, 0.01f}, red, {0, 0, 180});
    return m;
}

MeshPieces SpikedCollar() {
    MeshPieces m = Band(Rgb(30, 30, 30));
    for (int i = 0; i < 10; ++i) {
        const float degrees = 36.0f * static_cast<float>(i);
        const float angle = glm::radians(degrees);
        // The 90 degree tilt lays the cone's tip from +y to +z, and the turn by `degrees` then
        // aims it outwards along the same sine and cosine as its position. This relies on the tilt
        // being applied first: turning an upright cone about its own axis would change nothing,
        // and all spikes would point forwards.
        m.Add("cone", {0.066f * std::sin(angle), 0, 0.066f * std::cos(angle)},
              {0.012f, 0.018f, 0.012f}, kSilver, {90, degrees, 0});
    }
    return m;
}

MeshPieces StarCollar() {
    const vec4 yellow = Rgb(250, 210, 40);
    MeshPieces m = Band(Rgb(50, 160, 80));
    m.Add("sphere", kCharm, {0.013f, 0.013f, 0.006f}, yellow);
    for (int i = 0; i < 5; ++i) {
        const float degrees = 72.0f * static_cast<float>(i);
        const float angle = glm::radians(degrees);
        // A turn by `degrees` about z carries +y to (-sin, cos), so the offset needs the minus
        // sign to agree with the ray's direction. For i = 1 it is about (-0.0086, 0.0028).
        m.Add("cone", kCharm + vec3(-0.009f * std::sin(angle), 0.009f * std::cos(angle), 0),
              {0.01f, 0.016f, 0.004f}, yellow, {0, 0, degrees});
    }
    return m;
}

MeshPieces BowTieCollar() {
    const vec4 pink = Rgb(240, 100, 160);
    MeshPieces m = Band(Rgb(120, 50, 170));
    // The opposite quarter turns point both tips inwards, each ending 0.001 from the centre, where
    // the knot covers them. The wide bases form the outer ends of the bow.
    m.Add("cone", kCharm + vec3(-0.013f, 0, 0), {0.02f, 0.024f, 0.01f}, pink, {0, 0, -90})
        .Add("cone", kCharm + vec3(0.013f, 0, 0), {0.02f, 0.024f, 0.01f}, pink, {0, 0, 90})
        .Add("sphere", kCharm, {0.011f, 0.012f, 0.01f}, Rgb(200, 60, 130));
    return m;
}

MeshPieces PearlCollar() {
    const vec4 pearl = Rgb(246, 240, 228);
    MeshPieces m;
    for (int i = 0; i < 18; ++i) {
        const float angle = glm::radians(20.0f * static_cast<float>(i));
        // Neighbouring pearls are 2 * 0.056 * sin(10 degrees), about 0.019, apart and 0.014
        // across, so small gaps remain between them.
        m.Add("sphere", {0.056f * std::sin(angle), 0, 0.056f * std::cos(angle)}, vec3(0.014f),
              pearl);
    }
    m.Add("sphere", kCharm + vec3(0, 0.004f, -0.004f), vec3(0.02f), pearl);
    return m;
}

MeshPieces FishCollar() {
    const vec4 blue = Rgb(60, 150, 230);
    MeshPieces m = Band(Rgb(240, 130, 30));
    // The eye is centred at half the body's depth, z = 0.004, so it stands out of the front side
    // only.
    m.Add("sphere", kCharm, {0.032f, 0.017f, 0.008f}, blue)
        .Add("cone", kCharm + vec3(0.021f, 0, 0), {0.016f, 0.014f, 0.006f}, blue, {0, 0, -90})
        .Add("sphere", kCharm + vec3(-0.008f, 0.003f, 0.004f), vec3(0.004f), kInk);
    return m;
}

// --- T-shirts: the torso around the anchor (the middle of the back, above the pelvis).

MeshPieces Shirt(const vec4& color) {
    MeshPieces m;
    m.Add("sphere", {0, -0.004f, 0.01f}, {0.13f, 0.135f, 0.3f}, color);
    return m;
}

// --- Shoes: round the paw, which stands on the anchor with its centre 0.018 up.

MeshPieces Sneaker() {
    MeshPieces m;
    // The upper's centre height equals half its own height, 0.021, so it just touches the ground.
    // The sole is wider and longer, which leaves a white rim showing all round.
    m.Add("sphere", {0, 0.021f, 0.008f}, {0.052f, 0.042f, 0.066f}, Rgb(210, 40, 40))
        .Add("sphere", {0, 0.006f, 0.008f}, {0.057f, 0.013f, 0.071f}, kWhite)
        .Add("sphere", {0, 0.013f, 0.034f}, {0.038f, 0.022f, 0.03f}, kWhite)
        .Add("cube", {0, 0.04f, 0.014f}, {0.02f, 0.004f, 0.022f}, kWhite);
    return m;
}

MeshPieces Boot(const vec4& color, const vec4& cuff) {
    MeshPieces m;
    m.Add("sphere", {0, 0.02f, 0.008f}, {0.052f, 0.042f, 0.066f}, color)
        .Add("cylinder", {0, 0.05f, -0.002f}, {0.046f, 0.025f, 0.046f}, color)
        .Add("torus", {0, 0.075f, -0.002f}, {0.052f, 0.03f, 0.052f}, cuff)
        .Add("sphere", {0, 0.005f, 0.008f}, {0.056f, 0.012f, 0.07f}, Rgb(50, 40, 36));
    return m;
}

MeshPieces Slipper() {
    MeshPieces m;
    m.Add("sphere", {0, 0.017f, 0.008f}, {0.056f, 0.038f, 0.07f}, Rgb(245, 150, 190))
        .Add("sphere", {0, 0.036f, 0.03f}, vec3(0.026f), kWhite);
    return m;
}

std::vector<Garment> Build() {
    std::vector<Garment> g;
    const auto add = [&](std::string item, MeshPieces model, bool visible = true) {
        g.push_back({std::move(item), std::move(model), visible});
    };
    add("Hat1", Cap());
    add("Hat2", Sombrero());
    add("Hat3", TopHat());
    add("Hat4", PartyCone());
    add("Hat5", Crown());
    add("Hat6", Beanie());
    add("Hat7", WitchHat());
    add("Hat8", ChefHat());
    add("Collar1", BellCollar());
    add("Collar2", BoneCollar());
    add("Collar3", HeartCollar());
    add("Collar4", SpikedCollar());
    add("Collar5", StarCollar());
    add("Collar6", BowTieCollar());
    add("Collar7", PearlCollar());
    add("Collar8", FishCollar());
    const vec4 shirts[8] = {Rgb(210, 40, 48),  Rgb(40, 90, 200),  Rgb(50, 160, 70),
                            Rgb(250, 205, 40), Rgb(120, 60, 170), Rgb(245, 130, 30),
                            Rgb(30, 160, 160), Rgb(30, 30, 34)};
    // The order of the array decides the numbering: shirts[0] becomes "Tshirt1".
    for (int i = 0; i < 8; ++i) add("Tshirt" + std::to_string(i + 1), Shirt(shirts[i]), false);
    add("Shoe1", Sneaker());
    add("Shoe2", Boot(Rgb(40, 80, 190), Rgb(120, 170, 240)));
    add("Shoe3", Slipper());
    add("Shoe4", Boot(Rgb(120, 70, 30), Rgb(240, 200, 60)));
    return g;
}

}  // namespace

const std::vector<Garment>& Garments() {
    // Built on the first call and kept until the program ends, so references to its entries stay
    // valid.
    static const std::vector<Garment> garments = Build();
    return garments;
}

nlohmann::json ClothingTemplate(const Garment& garment) {
    vec3 center, size;
    garment.model.Bounds(center, size);
    nlohmann::json renderer = {{"class", "MeshRenderer"},
                               {"materials", nlohmann::json::array({paths::kClothesMaterial})}};
    // Only drawing is switched off: the mesh and the trigger box are still written, so a hidden
    // shirt keeps its click area.
    if (!garment.visible) renderer["enabled"] = false;
    return {{"name", "Cat" + garment.item + "_Prefab"},
            {"layer", "Cat"},
            {"components",
             nlohmann::json::array(
                 {{{"class", "MeshFilter"}, {"mesh", paths::kClothesMeshes + "Cat" + garment.item}},
                  renderer,
                  {{"class", "BoxCollider"},
                   {"isTrigger", true},
                   {"center", Vec(center)},
                   {"size", Vec(size)}}})}};
}

}  // namespace catgen
