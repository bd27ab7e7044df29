#pragma once

#include "platform/core/Math.h"

namespace tv {

// x, y is the lower-left corner for screen, viewport and texture rectangles (origin bottom
// left) and the upper-left corner for GUI rectangles (origin top left).
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float aX, float aY, float aWidth, float aHeight)
        : x(aX), y(aY), width(aWidth), height(aHeight) {}

    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace tv
