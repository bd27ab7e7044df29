#pragma once

#include "platform/core/Math.h"

#include <vector>

namespace tabbyvale {
// Helpers on rotations.
class QuaternionExtensions {
public:
    // x, y, z, w: the order ArrayExtensions::ToQuaternion reads back.
    static std::vector<float> ToArray(const tv::Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
};
}  // namespace tabbyvale
