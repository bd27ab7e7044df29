/*
 * Lets a test check a single pixel of a raw RGBA image: PixelAt picks it out as a colour, and
 * ColorNear compares colours and prints both when they differ too much.
 */
#pragma once

#include "platform/core/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

// Compares 8-bit pixels to a colour within a tolerance (filtering and lighting round).
inline ::testing::AssertionResult ColorNear(const tv::Color& actual, const tv::Color& expected,
                                            float tolerance = 0.02f) {
    // The largest difference decides, alpha included, so one channel beyond the tolerance is
    // enough to fail.
    const float d = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                              std::abs(actual.b - expected.b), std::abs(actual.a - expected.a)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    std::ostringstream out;
    out << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ", " << actual.a
        << ") expected (" << expected.r << ", " << expected.g << ", " << expected.b << ", "
        << expected.a << ")";
    return ::testing::AssertionFailure() << out.str();
}

inline tv::Color PixelAt(const std::vector<uint8_t>& rgba, int width, int x, int y) {
    // Rows follow each other without padding, four bytes a pixel: with width 4, pixel (1, 2)
    // starts at byte (2 * 4 + 1) * 4 = 36.
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return tv::Color::FromBytes(rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]);
}
