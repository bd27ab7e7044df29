#include "cat/CatModel.h"

#include <glm/vec2.hpp>

#include "cat/CatRig.h"

namespace catgen {

namespace skin {

glm::vec4 SwatchRect(Swatch s) {
    const int i = static_cast<int>(s);
    const float cx = 0.5f + (static_cast<float>(i % 4) + 0.5f) * 0.125f;
    const float cy = (static_cast<float>(i / 4) + 0.5f) * 0.125f;
    return {cx, cy, 0.0f, 0.0f};
}

glm::ivec4 SwatchPixels(Swatch s) {
    const int i = static_cast<int>(s);
    const int cell = kSize / 8;
    const int x = kSize / 2 + (i % 4) * cell;
    const int yFromBottom = (i / 4) * cell;
    return {x, kSize - yFromBottom - cell, cell, cell};
}

}  // namespace skin

namespace {

using glm::vec3;

std::vector<ModelPart> Build() {
    using namespace dims;
    std::vector<ModelPart> p;
    const auto add = [&](const char* bone, const char* mesh, vec3 pos, vec3 euler, vec3 scale,
                         glm::vec4 uv) {
        p.push_back({bone, mesh, pos, euler, scale, uv});
    };
    const auto swatch = skin::SwatchRect;

    // Body: ellipsoids along the spine, their poles along the back so the fur stripes ring it.
    // They overlap well so that the back reads as one smooth shape, not a row of beads.
    add("CatPelvis", "Sphere", {0, 0.004f, -0.016f}, {90, 0, 0}, {0.122f, 0.12f, 0.15f},
        skin::kBody);
    // One long piece over the middle of the back: fewer creases than one per joint.
    add("CatSpine2", "Sphere", {0, -0.002f, 0.0f}, {90, 0, 0}, {0.124f, 0.21f, 0.126f},
        skin::kBody);
    add("CatRibcage", "Sphere", {0, -0.006f, 0.0f}, {90, 0, 0}, {0.122f, 0.13f, 0.124f},
        skin::kBody);
    // A cat shows hardly any neck: thick pieces that melt into chest and head.
    add("CatRibcage", "Sphere", {0, 0.012f, 0.036f}, {0, 0, 0}, {0.112f, 0.125f, 0.104f},
        swatch(skin::kFur));
    add("CatNeck1", "Sphere", {0, 0.002f, 0.0f}, {0, 0, 0}, {0.106f, 0.112f, 0.104f},
        swatch(skin::kFur));
    add("CatNeck1", "Sphere", {0, -0.016f, 0.026f}, {0, 0, 0}, {0.058f, 0.066f, 0.054f},
        swatch(skin::kMuzzle));
    add("CatNeck2", "Sphere", {0, 0.0f, 0.0f}, {0, 0, 0}, {0.098f, 0.094f, 0.094f},
        swatch(skin::kFur));

    // Head: a big round skull, cheeks, muzzle, nose, chin, whiskers, ears.
    add("CatScull", "Sphere", {0, 0, 0}, {0, 0, 0}, {0.13f, 0.112f, 0.116f}, skin::kHead);
    for (const float side : {-1.0f, 1.0f}) {
        add("CatScull", "Sphere", {side * 0.026f, -0.022f, 0.028f}, {0, 0, 0},
            {0.062f, 0.05f, 0.054f}, skin::kHead);
        add("CatScull", "Sphere", {side * 0.012f, -0.027f, 0.054f}, {0, 0, 0},
            {0.032f, 0.026f, 0.026f}, swatch(skin::kMuzzle));
    }
    add("CatScull", "Sphere", {0, -0.012f, 0.066f}, {-20, 0, 0}, {0.02f, 0.013f, 0.012f},
        swatch(skin::kNose));
    add("CatScull", "Sphere", {0, -0.035f, 0.034f}, {0, 0, 0}, {0.032f, 0.014f, 0.032f},
        swatch(skin::kMouth));
    // Whiskers fan out from the muzzle pads.
    for (const float side : {-1.0f, 1.0f}) {
        for (int w = 0; w < 3; ++w) {
            const float tilt = -10.0f + 10.0f * static_cast<float>(w);
            const float halfLength = 0.03f;  // the cylinder is 2 units long
            add("CatScull", "Cylinder",
                {side * (0.024f + halfLength), -0.026f + 0.004f * static_cast<float>(w), 0.048f},
                {0, side * 18.0f, side * (82.0f + tilt)}, {0.0013f, halfLength, 0.0013f},
                swatch(skin::kWhite));
        }
    }
    add("CatJaw", "Sphere", {0, -0.004f, 0.016f}, {0, 0, 0}, {0.038f, 0.017f, 0.038f},
        swatch(skin::kMuzzle));
    for (const char* ear : {"CatLEar", "CatREar"}) {
        add(ear, "Cone", {0, 0.024f, 0}, {0, 0, 0}, {0.05f, 0.052f, 0.024f}, skin::kHead);
        add(ear, "Cone", {0, 0.02f, 0.007f}, {0, 0, 0}, {0.032f, 0.038f, 0.01f},
            swatch(skin::kInnerEar));
    }

    // Eyes look along their -y; the slit pupil stands along +z (up when the cat looks level).
    // Flattened along the look so they sit in the face instead of bulging out of it.
    for (const char* eye : {"CatLEye", "CatREye"}) {
        const float r = kEyeRadius;
        add(eye, "Sphere", {0, 0, 0}, {0, 0, 0}, {2.2f * r, 1.3f * r, 2.2f * r},
            swatch(skin::kIris));
        add(eye, "Sphere", {0, -0.58f * r, 0}, {0, 0, 0}, {0.34f * r, 0.2f * r, 1.4f * r},
            swatch(skin::kPupil));
        add(eye, "Sphere", {0.35f * r, -0.6f * r, 0.4f * r}, {0, 0, 0},
            {0.3f * r, 0.12f * r, 0.3f * r}, swatch(skin::kWhite));
    }
    // Lids hang from the top of the eye and cover it as the bone grows downwards.
    for (const char* lid : {"CatLEyeLid", "CatREyeLid"})
        add(lid, "Sphere", {0, -kEyeRadius, 0.0005f}, {0, 0, 0}, vec3(2.4f * kEyeRadius),
            swatch(skin::kLid));

    // Legs: capsules down each bone's -y.
    const auto limb = [&](const char* bone, float length, float radius) {
        add(bone, "Capsule", {0, -length * 0.5f, 0}, {0, 0, 0},
            {2 * radius, (length + 2 * radius) * 0.5f, 2 * radius}, skin::kLimbs);
    };
    for (const char* side : {"L", "R"}) {
        const std::string front = std::string("CatFront") + side;
        const std::string rear = std::string("CatRear") + side;
        limb((front + "UpperArm").c_str(), kUpperArm, 0.027f);
        limb((front + "Forearm").c_str(), kForearm, 0.02f);
        add((front + "Paw").c_str(), "Sphere", {0, -0.002f, 0.008f}, {0, 0, 0},
            {0.044f, 0.038f, 0.052f}, skin::kLimbs);
        add((rear + "Thigh").c_str(), "Sphere", {0, -0.036f, 0.004f}, {0, 0, 0},
            {0.066f, 0.118f, 0.082f}, skin::kLimbs);
        limb((rear + "Shin").c_str(), kShin, 0.02f);
        limb((rear + "Foot").c_str(), kFoot, 0.016f);
        add((rear + "Paw").c_str(), "Sphere", {0, -0.002f, 0.01f}, {0, 0, 0},
            {0.044f, 0.038f, 0.056f}, skin::kLimbs);
    }

    // Tail: tapering capsules along each segment's -z.
    for (int i = 1; i <= kTailBones; ++i) {
        const float radius = 0.017f - 0.0011f * static_cast<float>(i);
        const std::string bone = "CatTail" + std::to_string(i);
        p.push_back({bone,
                     "Capsule",
                     {0, 0, -kTailSegment * 0.5f},
                     {90, 0, 0},
                     {2 * radius, (kTailSegment + 2 * radius) * 0.5f, 2 * radius},
                     skin::kLimbs});
    }
    return p;
}

}  // namespace

const std::vector<ModelPart>& CatModelParts() {
    static const std::vector<ModelPart> parts = Build();
    return parts;
}

}  // namespace catgen
