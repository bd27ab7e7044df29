// The browser build writes floats with its own shortest-digits search (its standard library
// has no float to_chars); it must give exactly the text the desktop's to_chars gives.

#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/core/CharConv.h"

namespace {

template <class T>
std::string Standard(T value) {
    // Shortest text of a double needs at most 24 characters, as in -1.2345678901234567e-308, so 64
    // leave room. No terminating null is written, which is why the string is built from the
    // returned end pointer.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

template <class T>
std::string Searched(T value) {
    char buffer[64];
    const auto result = tv::charconv_detail::Shortest(buffer, buffer + sizeof buffer, value);
    EXPECT_EQ(result.ec, std::errc());
    return std::string(buffer, result.ptr);
}

TEST(CharConv, ShortestFloatTextMatchesTheStandard) {
    // The list covers both zeros, whose sign must show in the text, the limits of the type, and
    // values near the switch between plain and exponent form. The standard takes the shorter form
    // and prefers the plain one on a tie: 0.001 stays 0.001, while 0.0001 becomes 1e-04. 16777216
    // is 2^24, where the gap between neighbouring floats grows from 1 to 2.
    const float cases[] = {0.0f,
                           -0.0f,
                           1.0f,
                           -1.0f,
                           0.5f,
                           0.1f,
                           3.0f,
                           100.0f,
                           1e7f,
                           1.5e7f,
                           123456.7f,
                           1e-5f,
                           0.0001f,
                           0.001f,
                           1e20f,
                           1e-20f,
                           -140.0f,
                           1234567.0f,
                           12345678.0f,
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::denorm_min(),
                           16777216.0f,
                           0.3f,
                           2.5e-3f};
    for (const float value : cases) EXPECT_EQ(Searched(value), Standard(value)) << Standard(value);
    // A fixed seed repeats the same bit patterns on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        const std::uint32_t bits = random();
        float value;
        std::memcpy(&value, &bits, sizeof value);
        // Raw bits also form infinities and NaNs; the comparison covers finite numbers.
        if (!std::isfinite(value)) continue;
        // ASSERT ends the test at the first mismatch instead of reporting thousands.
        ASSERT_EQ(Searched(value), Standard(value));
    }
}

TEST(CharConv, ShortestDoubleTextMatchesTheStandard) {
    const double cases[] = {0.1, 1.0 / 3.0, 1e22, 1e23, 5e-324, 123.456, -2.5, 1e15, 1e16, 1e17};
    for (const double value : cases) EXPECT_EQ(Searched(value), Standard(value)) << Standard(value);
    std::mt19937_64 random(11);
    for (int i = 0; i < 5000; ++i) {
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        ASSERT_EQ(Searched(value), Standard(value));
    }
}

TEST(CharConv, TooSmallABufferIsReported) {
    // The text 123.25 takes six characters, twice what the buffer holds.
    char buffer[3];
    EXPECT_EQ(tv::charconv_detail::Shortest(buffer, buffer + sizeof buffer, 123.25f).ec,
              std::errc::value_too_large);
}

}  // namespace
