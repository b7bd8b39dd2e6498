/*
 * Checks how typed text becomes a number: ReadNumber takes the number at the start and passes over
 * the rest, while ReadAmount gives a value only if the whole field is one number or blank.
 */
#include <gtest/gtest.h>

#include "ui/number_text.h"

namespace {

TEST(ReadNumber, TakesTheLongestLeadingNumberAfterBlanks) {
    // Reading stops at the first character that cannot go on the number: "120.0000.00" ends at its
    // second point and "1 000" at the blank.
    const std::pair<const char*, double> cases[] = {
        {"150    0.00", 150.0}, {"120.0000.00", 120.0}, {" 1", 1.0},     {"07", 7.0},
        {"5 ", 5.0},           {"abc", 0.0},           {"", 0.0},       {"   ", 0.0},
        {"-12.5x", -12.5},     {"  -0.75", -0.75},     {"-", 0.0},      {".5", 0.5},
        {"1 000", 1.0},        {"+3", 3.0},            {"1234.56", 1234.56},
    };
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(ui::ReadNumber(text), value) << '"' << text << '"';
}

TEST(ReadNumber, TakesAmountsAsBanksWriteThem) {
    // A comma before exactly three digits groups thousands, but not after a lone 0 or four digits:
    // "0,345" is 0.345. A single point stays decimal, so "1.234" is 1.234.
    const std::pair<const char*, double> cases[] = {
        {"1,234.56", 1234.56},     {"1,234,567.89", 1234567.89}, {"-1,234.5", -1234.5}, {"1,234", 1234.0},
        {"12,34", 12.34},          {"12,3", 12.3},               {"0,345", 0.345},      {"1234,567", 1234.567},
        {"1.234,56", 1234.56},     {"1.234.567,8", 1234567.8},   {"1.234", 1.234},      {"1.234.567", 1.234},
        {"12,", 12.0},             {"  2,  3", 2.0},             {"1,2,3", 1.2},        {"1,234,56", 1234.0},
        {",5", 0.5},
    };
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(ui::ReadNumber(text), value) << '"' << text << '"';
}

TEST(ReadAmount, IsTheOneNumberOfAFieldOrNothing) {
    const std::pair<const char*, double> amounts[] = {
        {"   1,234.56", 1234.56}, {"12,34      ", 12.34}, {"1.234,56", 1234.56}, {"      42.50", 42.5},
        {"-3", -3.0},            {"           ", 0.0},   {"", 0.0},             {"12.", 12.0},
    };
    for (const auto& [text, value] : amounts) {
        // ASSERT stops the test here, as the next line reads the value.
        ASSERT_TRUE(ui::ReadAmount(text).has_value()) << '"' << text << '"';
        EXPECT_DOUBLE_EQ(*ui::ReadAmount(text), value) << '"' << text << '"';
    }
    // ReadNumber would find 45 in the first of these; here the leftover text refuses the field.
    for (const char* text : {"45    42.50", "12abc", "abc", "1,2,3", "1,234,56", "1.234.567", "12,", "-", ".", "$5"})
        EXPECT_FALSE(ui::ReadAmount(text).has_value()) << '"' << text << '"';
}

}  // namespace
