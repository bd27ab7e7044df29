/*
 * Checks the integer and float helpers with tables of cases placed at their limits: counting up
 * with a wrap, telling odd numbers from even ones, and testing for an inclusive range.
 */
#include "extensions/FloatExtensions.h"
#include "extensions/IntegerExtensions.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <optional>

using namespace tabbyvale;

namespace {

TEST(IntegerExtensions, WrapAddCountsUpAndWraps) {
    struct Case {
        int i;
        int max;
        // When empty, the overload without this argument is called; the expected results show that
        // it wraps to 1.
        std::optional<int> wrap;
        int expected;
    };
    // The maximum itself can be reached: 4 with a maximum of 5 gives 5, and only 5 or more wraps.
    // For INT_MAX the limit has to be compared before adding, since the sum would overflow.
    const Case cases[] = {
        {4, 5, std::nullopt, 5},
        {5, 5, std::nullopt, 1},
        {6, 5, std::nullopt, 1},
        {0, 5, std::nullopt, 1},
        {5, 5, 0, 0},
        {4, 5, 0, 5},
        {-1, 0, 7, 0},
        {INT_MAX, INT_MAX, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "i=" << c.i << " max=" << c.max);
        const int result = c.wrap ? IntegerExtensions::WrapAdd(c.i, c.max, *c.wrap)
                                  : IntegerExtensions::WrapAdd(c.i, c.max);
        EXPECT_EQ(result, c.expected);
    }
}

TEST(IntegerExtensions, IsOddForPositiveAndNegativeNumbers) {
    // In C++ the remainder of -1 by 2 is -1, so a test for a remainder of exactly 1 would miss
    // negative odd numbers.
    const std::pair<int, bool> cases[] = {{0, false}, {1, true},        {2, false},
                                          {7, true},  {-1, true},       {-2, false},
                                          {-3, true}, {INT_MIN, false}, {INT_MAX, true}};
    for (const auto& [i, odd] : cases) {
        EXPECT_EQ(IntegerExtensions::IsOdd(i), odd) << i;
    }
}

TEST(FloatExtensions, IsBetweenIncludesBothEnds) {
    struct Case {
        float f, min, max;
        bool expected;
    };
    // Reversed bounds contain nothing, and NaN fails every ordered comparison, so both give false.
    const Case cases[] = {
        {1, 1, 2, true},       {2, 1, 2, true},  {1.5f, 1, 2, true}, {0.999f, 1, 2, false},
        {2.001f, 1, 2, false}, {1, 2, 1, false}, {NAN, 0, 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FloatExtensions::IsBetween(c.f, c.min, c.max), c.expected)
            << c.f << " in [" << c.min << ", " << c.max << "]";
    }
}

}  // namespace
