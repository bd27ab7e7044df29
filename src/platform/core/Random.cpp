/*
 * Draws every value from one shared Mersenne Twister, so the order of calls matters: an added or
 * removed draw shifts the results of later ones. The rejection loops use a varying number of
 * draws.
 */
#include "platform/core/Random.h"

#include <cmath>

namespace tv {

std::mt19937& Random::Engine() {
    static std::mt19937 engine(5489u);
    return engine;
}

void Random::InitState(uint32_t seed) {
    Engine().seed(seed);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // The distribution includes both its ends, hence max - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> pick(min, max - 1);
    return pick(Engine());
}

float Random::value() {
    // 2^24 + 1 evenly spaced values so that both 0 and 1 can come out.
    constexpr uint32_t kSteps = 1u << 24;
    // A float holds whole numbers up to 2^24 exactly, so neither cast rounds.
    std::uniform_int_distribution<uint32_t> pick(0, kSteps);
    return static_cast<float>(pick(Engine())) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) {
    return min + (max - min) * value();
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const Vector3 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        // Points of the cube outside the ball are drawn again, which keeps the density even.
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        const Vector3 v = insideUnitSphere();
        const float length = glm::length(v);
        // Redraws very short vectors, whose division could lose precision or divide by zero.
        if (length > 1e-4f) return v / length;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const Vector2 v{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(v, v) <= 1.0f) return v;
    }
}

Quaternion Random::rotation() {
    // Uniform over all rotations (Shoemake).
    const float u1 = value();
    const float u2 = value() * 2.0f * kPi;
    const float u3 = value() * 2.0f * kPi;
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    return SafeNormalize(
        Quaternion(a * std::cos(u2), a * std::sin(u2), b * std::sin(u3), b * std::cos(u3)));
}

}  // namespace tv
