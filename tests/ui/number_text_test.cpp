/*
 * Reads numbers from the front of texts that may hold more: reading stops at the first character
 * that can't continue the number, and gives 0 if there is none.
 */
#include <gtest/gtest.h>

#include "ui/number_text.h"

namespace {

TEST(ReadNumber, TakesTheLongestLeadingNumberAfterBlanks) {
    // In "120.0000.00" the second point ends the number, and in "1 000" the inner blank does.
    const std::pair<const char*, double> cases[] = {
        {"150    0.00", 150.0}, {"120.0000.00", 120.0}, {" 1", 1.0},     {"07", 7.0},
        {"5 ", 5.0},           {"abc", 0.0},           {"", 0.0},       {"   ", 0.0},
        {"-12.5x", -12.5},     {"  -0.75", -0.75},     {"-", 0.0},      {".5", 0.5},
        {"1 000", 1.0},        {"+3", 3.0},            {"1234.56", 1234.56},
    };
    for (const auto& [text, value] : cases) EXPECT_DOUBLE_EQ(ui::ReadNumber(text), value) << '"' << text << '"';
}

}  // namespace
