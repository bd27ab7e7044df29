#include "extensions/ColorExtensions.h"

#include <algorithm>
#include <cmath>

namespace tabbyvale {
namespace {

int ToByte(float channel) {
    if (!(channel > 0.0f)) {  // NaN too: a cast of NaN to int is undefined
        return 0;
    }
    if (channel >= 1.0f) {
        return 255;
    }
    // nearbyint rounds half to even under the default rounding mode, as the engine does.
    return static_cast<int>(std::nearbyint(channel * 255.0f));
}

float FromByte(float value) {
    return std::min(255.0f, value) / 255.0f;
}

}  // namespace

std::string ColorExtensions::ToHex(const tv::Color& color) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text = "#";
    for (const float channel : {color.r, color.g, color.b}) {
        const int byte = ToByte(channel);
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

tv::Color ColorExtensions::RGB(const tv::Color& aColor, float R, float G, float B) {
    return RGBA(aColor, R, G, B, 255.0f);
}

tv::Color ColorExtensions::RGBA(const tv::Color& /*aColor*/, float R, float G, float B, float A) {
    return {FromByte(R), FromByte(G), FromByte(B), FromByte(A)};
}
}  // namespace tabbyvale
