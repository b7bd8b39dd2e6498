/*
 * Compares the text of money amounts with fixed expectations: first the full form, which may grow
 * past eleven characters, then the fitted form, which never does in these cases and shows
 * asterisks instead.
 */
#include <gtest/gtest.h>

#include <limits>

#include "ui/format_amount.h"

namespace {

TEST(FormatAmount, GivesElevenCharactersWithTwoDecimals) {
    // Amounts that round to zero carry no minus sign. 0.125 and 0.625 are exact in binary and go
    // down to 0.12 and 0.62. 2.675 is stored slightly below the half, yet must give 2.68, where
    // printing the double directly with two decimals gives 2.67.
    const std::pair<double, const char*> cases[] = {
        {1234.5, "    1234.50"},
        {-7.05, "      -7.05"},
        {0.0, "       0.00"},
        {-0.0, "       0.00"},
        {12.345, "      12.35"},
        {-12.345, "     -12.35"},
        {-0.5, "      -0.50"},
        {-0.996, "      -1.00"},
        {0.996, "       1.00"},
        {0.004, "       0.00"},
        {-0.004, "       0.00"},
        {9999999.99, " 9999999.99"},
        {-9999999.99, "-9999999.99"},
        {0.625, "       0.62"},
        {0.125, "       0.12"},
        {0.015, "       0.02"},
        {2.675, "       2.68"},
        {-1.005, "      -1.01"},
        {99.999, "     100.00"},
        {1.1, "       1.10"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(ui::FormatAmount(amount), text) << amount;
}

TEST(FormatAmount, LargeAmountsKeepTheirWholeText) {
    EXPECT_EQ(ui::FormatAmount(10000000.0), " 10000000.00");
    EXPECT_EQ(ui::FormatAmount(-12345678.9), "-12345678.90");
    EXPECT_EQ(ui::FormatAmount(5e12), " 5000000000000.00") << "never through a 32-bit integer";
    EXPECT_EQ(ui::FormatAmount(std::numeric_limits<double>::quiet_NaN()), "***********");
}

}  // namespace

namespace {

TEST(FitAmount, DropsTheLeadingBlankThenShowsAsterisksRatherThanAWrongNumber) {
    // 10000000.01 is eleven characters once its leading blank is dropped. -10000000.00 has a minus
    // sign there instead, so twelve characters remain and asterisks are shown.
    const std::pair<double, const char*> cases[] = {
        {1234.5, "    1234.50"},
        {10000000.01, "10000000.01"},
        {-10000000.0, "***********"},
        {123456789.0, "***********"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(ui::FitAmount(amount), text) << amount;
}

}  // namespace
