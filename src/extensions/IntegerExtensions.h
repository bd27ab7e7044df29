#pragma once

namespace tabbyvale {
// Counting helpers on integers.
class IntegerExtensions {
public:
    // The next number of a 1-based cycle: i + 1, or 1 once that passes max.
    static constexpr int WrapAdd(int i, int max) { return WrapAdd(i, max, 1); }
    // i + 1, or `wrap` once that passes max.
    static constexpr int WrapAdd(int i, int max, int wrap) { return i >= max ? wrap : i + 1; }
    // True for odd numbers, negative ones too (-3 is odd).
    static constexpr bool IsOdd(int i) { return (i & 1) != 0; }
};
}  // namespace tabbyvale
