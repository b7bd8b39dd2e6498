/*
 * Compares the text FormatAxisValue returns with tables of expected strings. A value is cut to its
 * whole part, unless it lies within about 0.005 of the next whole number away from zero, which it
 * then takes; commas set off at most the last two groups of three digits.
 */
#include "graph/program/axis_value.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace graph {
namespace {

struct Case {
    double value;
    const char* text;
};

TEST(FormatAxisValue, WholePartWithSeparators) {
    const std::array<Case, 12> cases = {{
        {1234.56, "1,234"},
        {999.995, "1,000"},
        {0.5, "0"},
        {1234567, "1,234,567"},
        {-123, "-123"},
        {-1234.7, "-1,234"},
        {0, "0"},
        {999, "999"},
        {123456.9, "123,456"},
        {99.4, "99"},
        {-12345678, "-12,345,678"},
        {12000000000000.0, "12000000,000,000"},  // only the last two groups are set apart
    }};
    for (const Case& c : cases) EXPECT_EQ(FormatAxisValue(c.value), c.text) << c.value;
}

// As a float 1.05 is slightly too small, so the product is about -209.99999 and plain cutting
// would label the axis -209. The limit lies near .995: 99.99501 gives 100, 99.99489 gives 99.
TEST(FormatAxisValue, NearWholeValuesRoundAwayFromZeroOnBothSides) {
    // -200 x 1.05f is the bottom of a chart whose lowest value is -200.
    const double bottom = -200 * static_cast<double>(1.05f);
    const std::array<Case, 7> cases = {{
        {bottom, "-210"},
        {-152.99999, "-153"},
        {-99.995, "-100"},
        {-99.994, "-99"},
        {99.99501, "100"},
        {99.99489, "99"},
        {-999.996, "-1,000"},
    }};
    for (const Case& c : cases) EXPECT_EQ(FormatAxisValue(c.value), c.text) << c.value;
}

// No minus sign is left on a zero.
TEST(FormatAxisValue, SmallNegativeValuesReadZeroUnlessNearMinusOne) {
    const std::array<Case, 5> cases = {{
        {-0.004, "0"},
        {-0.005, "0"},
        {-0.5, "0"},
        {-0.99, "0"},
        {-0.996, "-1"},
    }};
    for (const Case& c : cases) EXPECT_EQ(FormatAxisValue(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace graph
