// The lines of the category menu: what the menus offer and the names the command line
// gives the charts by.
#pragma once

#include <array>
#include <string_view>

namespace graph {

// Line i (from 1) is ChartCategory i for lines 1 to 12; line 13 ends the program.
inline constexpr std::array<std::string_view, 13> kCategoryLines = {
    "Selected Category", "Net Worth",         "Net Income",        "Bank Accounts", "Other Assets",
    "Total Assets",      "Credit Cards",      "Other Liabilities", "Total Liabilities",
    "Total Income",      "Total Expense",     "Show demo",         "Quit"};

}  // namespace graph
