#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace tabbyvale {
// Helpers on 3D vectors. Each returns a new vector and leaves its argument alone.
class Vector3Extensions {
public:
    static tv::Vector3 SetX(const tv::Vector3& v, float x) { return {x, v.y, v.z}; }
    static tv::Vector3 SetY(const tv::Vector3& v, float y) { return {v.x, y, v.z}; }
    static tv::Vector3 SetZ(const tv::Vector3& v, float z) { return {v.x, v.y, z}; }
    static tv::Vector3 AddX(const tv::Vector3& v, float x) { return {v.x + x, v.y, v.z}; }
    static tv::Vector3 AddY(const tv::Vector3& v, float y) { return {v.x, v.y + y, v.z}; }
    static tv::Vector3 AddZ(const tv::Vector3& v, float z) { return {v.x, v.y, v.z + z}; }
    static tv::Vector3 AbsX(const tv::Vector3& v);
    static tv::Vector3 AbsY(const tv::Vector3& v);
    static tv::Vector3 AbsZ(const tv::Vector3& v);
    static tv::Vector3 SwitchYZ(const tv::Vector3& v) { return {v.x, v.z, v.y}; }
    // Puts the vector on the horizontal plane at height y.
    static tv::Vector3 Flatten(const tv::Vector3& v, float y) { return SetY(v, y); }
    static std::vector<float> ToArray(const tv::Vector3& v) { return {v.x, v.y, v.z}; }
    static bool IsNan(const tv::Vector3& v);
    static float MaxComponent(const tv::Vector3& v);
    static float MinComponent(const tv::Vector3& v);

    static tv::Vector3 ClampX(const tv::Vector3& v, float min, float max);
    static tv::Vector3 ClampY(const tv::Vector3& v, float min, float max);
    static tv::Vector3 ClampZ(const tv::Vector3& v, float min, float max);
    static tv::Vector3 ClampXAsAngle(const tv::Vector3& v, float min, float max);
    static tv::Vector3 ClampYAsAngle(const tv::Vector3& v, float min, float max);
    static tv::Vector3 ClampZAsAngle(const tv::Vector3& v, float min, float max);

    // Clamps an angle in degrees to [min, max], first moving it by a turn when that brings it
    // into range (350 in [-30, 30] is -10); an angle still outside goes to the nearer bound by
    // angular distance, max on a tie.
    static float ClampAngle(float angle, float min, float max);

    // Turns v by a random angle in [-aRandomAngle, aRandomAngle] about the world forward axis,
    // then by another about the world right axis. The length does not change.
    static tv::Vector3 RandomAngleOffset(const tv::Vector3& v, float aRandomAngle);
};
}  // namespace tabbyvale
