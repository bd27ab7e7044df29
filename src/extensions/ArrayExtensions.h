#pragma once

#include "platform/core/Math.h"

#include <span>

namespace tabbyvale {
// Value types back from their plain-array form. An array shorter than the value needs raises
// std::out_of_range.
class ArrayExtensions {
public:
    static tv::Vector3 ToVector3(std::span<const float> a);
    static tv::Color ToColor(std::span<const float> a);
    // a holds x, y, z, w.
    static tv::Quaternion ToQuaternion(std::span<const float> a);
};
}  // namespace tabbyvale
