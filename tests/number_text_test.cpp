/*
 * Pins exact results of fraction_text and truncate, the first through a table of doubles and their
 * expected text.
 */
#include "frame/number_text.h"

#include <gtest/gtest.h>

#include <limits>

namespace glimmet {
namespace {

TEST(FractionText, ShortestRoundTripWithPointZeroForWholeValues) {
    struct Case {
        double value;
        const char* text;
    };
    // Plain digits still hold at 1e15 and 0.0001, while 1e16 and 0.00001 take an exponent of two
    // digits; negative zero keeps its sign.
    const Case cases[] = {
        {960.0, "960.0"},
        {943.5, "943.5"},
        {0.16, "0.16"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-7.25, "-7.25"},
        {-960.0, "-960.0"},
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {1000000.0, "1000000.0"},
        {1e15, "1000000000000000.0"},
        {1e16, "1e+16"},
        {1e21, "1e+21"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {-1.5e-7, "-1.5e-07"},
        {std::numeric_limits<double>::infinity(), "inf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fraction_text(c.value), c.text);
    }
}

TEST(Truncate, DropsTheFractionTowardZero) {
    EXPECT_EQ(truncate(25.6), 25);
    EXPECT_EQ(truncate(1044.8), 1044);
    // Flooring would give -1 here and -4 below, so the negative values tell the two apart.
    EXPECT_EQ(truncate(-0.7), 0);
    EXPECT_EQ(truncate(-3.9), -3);
}

}  // namespace
}  // namespace glimmet
