#pragma once
// The game's one seeded random generator.

#include <cstdint>
#include <random>

#include "platform/core/Math.h"

namespace tv {

class Random {
public:
    static void InitState(uint32_t seed);
    // Excludes max; returns min when max <= min.
    static int Range(int min, int max);
    // Includes both ends; the ends may come in either order.
    static float Range(float min, float max);
    // In [0, 1], both ends included.
    static float value();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotation();

    static std::mt19937& Engine();
};

}  // namespace tv
