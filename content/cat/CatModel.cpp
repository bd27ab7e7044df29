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

    // The fur itself is one skinned surface (CatSurface); these are the rigid details on it.
    // Nose, mouth and whiskers ride on the skull.
    add("CatScull", "Sphere", {0, -0.011f, 0.07f}, {-20, 0, 0}, {0.024f, 0.015f, 0.014f},
        swatch(skin::kNose));
    add("CatScull", "Sphere", {0, -0.036f, 0.052f}, {0, 0, 0}, {0.022f, 0.008f, 0.014f},
        swatch(skin::kMouth));
    // Whiskers fan out from the muzzle pads.
    for (const float side : {-1.0f, 1.0f}) {
        for (int w = 0; w < 3; ++w) {
            const float tilt = -10.0f + 10.0f * static_cast<float>(w);
            const float halfLength = 0.034f;  // the cylinder is 2 units long
            add("CatScull", "Cylinder",
                {side * (0.026f + halfLength), -0.026f + 0.004f * static_cast<float>(w), 0.058f},
                {0, side * 18.0f, side * (82.0f + tilt)}, {0.0014f, halfLength, 0.0014f},
                swatch(skin::kWhite));
        }
    }
    // Big ears with pink insides.
    for (const char* ear : {"CatLEar", "CatREar"}) {
        add(ear, "Cone", {0, 0.022f, 0}, {0, 0, 0}, {0.056f, 0.058f, 0.026f}, swatch(skin::kFur));
        add(ear, "Cone", {0, 0.02f, 0.008f}, {0, 0, 0}, {0.038f, 0.044f, 0.012f},
            swatch(skin::kInnerEar));
    }

    // Eyes look along their -y; the pupil stands along +z (up when the cat looks level).
    // Large and round, with two highlights, a little out of the face.
    for (const char* eye : {"CatLEye", "CatREye"}) {
        const float r = kEyeRadius;
        add(eye, "Sphere", {0, -0.2f * r, 0}, {0, 0, 0}, {2.0f * r, 1.3f * r, 2.0f * r},
            swatch(skin::kIris));
        add(eye, "Sphere", {0, -0.76f * r, 0}, {0, 0, 0}, {0.62f * r, 0.24f * r, 1.3f * r},
            swatch(skin::kPupil));
        add(eye, "Sphere", {0.3f * r, -0.84f * r, 0.36f * r}, {0, 0, 0},
            {0.42f * r, 0.16f * r, 0.42f * r}, swatch(skin::kWhite));
        add(eye, "Sphere", {-0.3f * r, -0.82f * r, -0.36f * r}, {0, 0, 0},
            {0.2f * r, 0.1f * r, 0.2f * r}, swatch(skin::kWhite));
    }
    // Lids hang from the top of the eye and cover it as the bone grows downwards.
    for (const char* lid : {"CatLEyeLid", "CatREyeLid"})
        add(lid, "Sphere", {0, -kEyeRadius, 0.0015f}, {0, 0, 0}, vec3(2.35f * kEyeRadius),
            swatch(skin::kLid));
    return p;
}

}  // namespace

const std::vector<ModelPart>& CatModelParts() {
    static const std::vector<ModelPart> parts = Build();
    return parts;
}

}  // namespace catgen
