/*
 * Computes component-wise changes, angle clamps and random tilts on vectors. The ClampX, ClampY
 * and ClampZ family reads one component, limits it and writes it back through the matching setter;
 * the AsAngle variants differ only in going through ClampAngle, which allows for full turns.
 */
#include "extensions/Vector3Extensions.h"

#include "platform/core/Random.h"

#include <cmath>

namespace tabbyvale {
namespace {

// The engine's clamp: below min gives min, else above max gives max.
float ClampValue(float value, float min, float max) {
    // NaN fails both comparisons and is returned unchanged.
    if (value < min) {
        return min;
    }
    if (value > max) {
        return max;
    }
    return value;
}

// Distances are measured around the circle, not along the number line: for -190 in [-30, 30], min
// is 160 degrees away and max 140, so max wins although -30 is the closer number.
float NearerBound(float angle, float min, float max) {
    const float toMin = std::fabs(tv::DeltaAngle(angle, min));
    const float toMax = std::fabs(tv::DeltaAngle(angle, max));
    return toMin < toMax ? min : max;
}

bool Outside(float angle, float min, float max) {
    return angle < min || angle > max;
}

}  // namespace

tv::Vector3 Vector3Extensions::AbsX(const tv::Vector3& v) {
    return {std::fabs(v.x), v.y, v.z};
}
tv::Vector3 Vector3Extensions::AbsY(const tv::Vector3& v) {
    return {v.x, std::fabs(v.y), v.z};
}
tv::Vector3 Vector3Extensions::AbsZ(const tv::Vector3& v) {
    return {v.x, v.y, std::fabs(v.z)};
}

bool Vector3Extensions::IsNan(const tv::Vector3& v) {
    return std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z);
}

float Vector3Extensions::MaxComponent(const tv::Vector3& v) {
    // Comparisons with NaN are false, so a NaN in x becomes the result, while one in y or z is
    // passed over. MinComponent behaves the same way.
    float m = v.x < v.y ? v.y : v.x;
    if (v.z > m) {
        m = v.z;
    }
    return m;
}

float Vector3Extensions::MinComponent(const tv::Vector3& v) {
    float m = v.x > v.y ? v.y : v.x;
    if (v.z < m) {
        m = v.z;
    }
    return m;
}

tv::Vector3 Vector3Extensions::ClampX(const tv::Vector3& v, float min, float max) {
    return SetX(v, ClampValue(v.x, min, max));
}
tv::Vector3 Vector3Extensions::ClampY(const tv::Vector3& v, float min, float max) {
    return SetY(v, ClampValue(v.y, min, max));
}
tv::Vector3 Vector3Extensions::ClampZ(const tv::Vector3& v, float min, float max) {
    return SetZ(v, ClampValue(v.z, min, max));
}
tv::Vector3 Vector3Extensions::ClampXAsAngle(const tv::Vector3& v, float min, float max) {
    return SetX(v, ClampAngle(v.x, min, max));
}
tv::Vector3 Vector3Extensions::ClampYAsAngle(const tv::Vector3& v, float min, float max) {
    return SetY(v, ClampAngle(v.y, min, max));
}
tv::Vector3 Vector3Extensions::ClampZAsAngle(const tv::Vector3& v, float min, float max) {
    return SetZ(v, ClampAngle(v.z, min, max));
}

float Vector3Extensions::ClampAngle(float angle, float min, float max) {
    // A range spanning zero tries the angle one turn lower: 350 in [-30, 30] becomes -10 and
    // passes.
    if (min < 0.0f && max > 0.0f && Outside(angle, min, max)) {
        angle -= 360.0f;
        if (Outside(angle, min, max)) {
            return NearerBound(angle, min, max);
        }
    } else if (min > 0.0f && Outside(angle, min, max)) {
        // An all-positive range tries one turn higher instead: -100 in [200, 300] becomes 260.
        angle += 360.0f;
        if (Outside(angle, min, max)) {
            return NearerBound(angle, min, max);
        }
    }
    // An angle already in range, or shifted into it, passes through unchanged.
    return ClampValue(angle, min, max);
}

tv::Vector3 Vector3Extensions::RandomAngleOffset(const tv::Vector3& v, float aRandomAngle) {
    // The order of the two draws and turns matters: the second rotation acts on the already turned
    // vector, so swapping them gives another result for the same random numbers.
    const float aboutForward = tv::Random::Range(-aRandomAngle, aRandomAngle);
    const tv::Vector3 turned = tv::AngleAxis(aboutForward, tv::kVectorForward) * v;
    const float aboutRight = tv::Random::Range(-aRandomAngle, aRandomAngle);
    return tv::AngleAxis(aboutRight, tv::kVectorRight) * turned;
}
}  // namespace tabbyvale
