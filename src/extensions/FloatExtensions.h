#pragma once

namespace tabbyvale {
// Range tests on floats.
class FloatExtensions {
public:
    // Both ends inclusive.
    static constexpr bool IsBetween(float f, float min, float max) { return min <= f && f <= max; }
};
}  // namespace tabbyvale
