// The arguments of orvex --png: which chart, in which display mode, of which books, into
// which file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "graph/program/chart_data.h"

namespace graph {

inline constexpr std::string_view kPngUsage =
    "Usage: orvex --png FILE [--chart CATEGORY] [--account CODE] [--from M] [--to M] [--bars 1|2|3] [--flat] "
    "[--mode N] [--books PATH]";

// What the menus and the parameter menu would have set for the chart.
struct PngRequest {
    std::string file;
    ChartCategory category = ChartCategory::NET_WORTH;
    std::string accountCode;  // with SELECTED_ACCOUNT: two characters of the code page
    int startMonth = 1;
    int endMonth = 12;
    int barsPerMonth = 1;
    int threeD = 1;
    int mode = 12;
    std::string books;  // as given with --books; empty: the current books
};

struct PngArguments {
    PngRequest request;
    std::string refusal;  // what is wrong with the arguments, in one line; empty when none
};

// `words` are all the program's arguments. CATEGORY is a line of the category menu in any
// case, its blanks left out or written '-' or '_' ("Net Worth", net-worth, NetWorth), or demo; --account alone charts
// that account. A month is 1 to 12 or its three letters; a mode its number or its name.
PngArguments ReadPngArguments(const std::vector<std::string>& words);

// The argument is one of the options of --png (the program then draws a PNG).
bool IsPngOption(std::string_view word);

}  // namespace graph
