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
    add("CatPelvis", "Sphere", {0, 0.004f, -0.012f}, {90, 0, 0}, {0.112f, 0.11f, 0.135f},
        skin::kLimbs);
    add("CatSpine1", "Sphere", {0, 0.0f, 0.0f}, {90, 0, 0}, {0.104f, 0.1f, 0.1f}, skin::kBody);
    add("CatSpine2", "Sphere", {0, -0.002f, 0.0f}, {90, 0, 0}, {0.104f, 0.12f, 0.104f},
        skin::kBody);
    add("CatSpine3", "Sphere", {0, -0.002f, 0.0f}, {90, 0, 0}, {0.106f, 0.1f, 0.108f}, skin::kBody);
    add("CatRibcage", "Sphere", {0, -0.004f, -0.004f}, {90, 0, 0}, {0.108f, 0.11f, 0.116f},
        skin::kBody);
    add("CatNeck1", "Sphere", {0, 0.006f, 0.0f}, {0, 0, 0}, {0.078f, 0.09f, 0.078f}, skin::kLimbs);
    add("CatNeck2", "Sphere", {0, 0.0f, 0.0f}, {0, 0, 0}, {0.07f, 0.075f, 0.07f}, skin::kHead);

    // Head: skull, cheeks, muzzle, nose, chin, whiskers, ears.
    add("CatScull", "Sphere", {0, 0, 0}, {0, 0, 0}, {0.115f, 0.1f, 0.105f}, skin::kHead);
    add("CatScull", "Sphere", {-0.022f, -0.02f, 0.032f}, {0, 0, 0}, {0.052f, 0.042f, 0.046f},
        skin::kHead);
    add("CatScull", "Sphere", {0.022f, -0.02f, 0.032f}, {0, 0, 0}, {0.052f, 0.042f, 0.046f},
        skin::kHead);
    add("CatScull", "Sphere", {-0.011f, -0.024f, 0.05f}, {0, 0, 0}, {0.028f, 0.024f, 0.022f},
        swatch(skin::kMuzzle));
    add("CatScull", "Sphere", {0.011f, -0.024f, 0.05f}, {0, 0, 0}, {0.028f, 0.024f, 0.022f},
        swatch(skin::kMuzzle));
    add("CatScull", "Sphere", {0, -0.009f, 0.06f}, {-20, 0, 0}, {0.017f, 0.011f, 0.011f},
        swatch(skin::kNose));
    add("CatScull", "Sphere", {0, -0.03f, 0.03f}, {0, 0, 0}, {0.03f, 0.014f, 0.03f},
        swatch(skin::kMouth));
    for (const float side : {-1.0f, 1.0f}) {
        for (int w = 0; w < 3; ++w) {
            const float tilt = -8.0f + 9.0f * static_cast<float>(w);
            add("CatScull", "Cylinder",
                {side * 0.045f, -0.022f + 0.003f * static_cast<float>(w), 0.048f},
                {0, side * 18.0f, side * (82.0f + tilt)}, {0.0014f, 0.028f, 0.0014f},
                swatch(skin::kWhite));
        }
    }
    add("CatJaw", "Sphere", {0, -0.003f, 0.014f}, {0, 0, 0}, {0.036f, 0.016f, 0.036f},
        swatch(skin::kMuzzle));
    for (const char* ear : {"CatLEar", "CatREar"}) {
        add(ear, "Cone", {0, 0.024f, 0}, {0, 0, 0}, {0.046f, 0.05f, 0.022f}, skin::kHead);
        add(ear, "Cone", {0, 0.021f, 0.006f}, {0, 0, 0}, {0.03f, 0.036f, 0.01f},
            swatch(skin::kInnerEar));
    }

    // Eyes look along their -y; the slit pupil stands along +z (up when the cat looks level).
    for (const char* eye : {"CatLEye", "CatREye"}) {
        const float r = kEyeRadius;
        add(eye, "Sphere", {0, 0, 0}, {0, 0, 0}, vec3(2 * r), swatch(skin::kIris));
        add(eye, "Sphere", {0, -0.86f * r, 0}, {0, 0, 0}, {0.28f * r, 0.4f * r, 1.2f * r},
            swatch(skin::kPupil));
        add(eye, "Sphere", {0.3f * r, -0.9f * r, 0.35f * r}, {0, 0, 0}, vec3(0.22f * r),
            swatch(skin::kWhite));
    }
    // Lids hang from the top of the eye and cover it as the bone grows downwards.
    for (const char* lid : {"CatLEyeLid", "CatREyeLid"})
        add(lid, "Sphere", {0, -kEyeRadius, 0.0005f}, {0, 0, 0}, vec3(2.2f * kEyeRadius),
            swatch(skin::kLid));

    // Legs: capsules down each bone's -y.
    const auto limb = [&](const char* bone, float length, float radius) {
        add(bone, "Capsule", {0, -length * 0.5f, 0}, {0, 0, 0},
            {2 * radius, (length + 2 * radius) * 0.5f, 2 * radius}, skin::kLimbs);
    };
    for (const char* side : {"L", "R"}) {
        const std::string front = std::string("CatFront") + side;
        const std::string rear = std::string("CatRear") + side;
        limb((front + "UpperArm").c_str(), kUpperArm, 0.024f);
        limb((front + "Forearm").c_str(), kForearm, 0.017f);
        add((front + "Paw").c_str(), "Sphere", {0, -0.002f, 0.008f}, {0, 0, 0},
            {0.04f, 0.03f, 0.052f}, skin::kLimbs);
        add((rear + "Thigh").c_str(), "Sphere", {0, -0.036f, 0.004f}, {0, 0, 0},
            {0.056f, 0.11f, 0.072f}, skin::kLimbs);
        limb((rear + "Shin").c_str(), kShin, 0.018f);
        limb((rear + "Foot").c_str(), kFoot, 0.013f);
        add((rear + "Paw").c_str(), "Sphere", {0, -0.002f, 0.01f}, {0, 0, 0},
            {0.042f, 0.03f, 0.056f}, skin::kLimbs);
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
