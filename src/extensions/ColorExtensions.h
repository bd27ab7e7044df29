#pragma once

#include "platform/core/Math.h"

#include <string>
#include <vector>

namespace tabbyvale {
// Helpers on colours with float channels 0..1.
class ColorExtensions {
public:
    // "#RRGGBB" in upper-case hex, alpha dropped. Channels become bytes the engine's way:
    // clamped to 0..1, times 255, rounded half to even.
    static std::string ToHex(const tv::Color& color);
    static std::vector<float> ToArray(const tv::Color& aColor) {
        return {aColor.r, aColor.g, aColor.b, aColor.a};
    }
    // A colour from 0..255 channels, alpha 1. Values above 255 are capped, values below 0 are
    // kept. The colour it is called on is not used.
    static tv::Color RGB(const tv::Color& aColor, float R, float G, float B);
    static tv::Color RGBA(const tv::Color& aColor, float R, float G, float B, float A);
};
}  // namespace tabbyvale
