// The graph program's month codes: the labels under the bars and, looked up without regard
// to case, the names of the month directories.
#pragma once

#include <array>
#include <string_view>

namespace graph {

inline constexpr std::array<std::string_view, 12> kChartMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// The code of month 1-12.
inline std::string_view ChartMonth(int month) { return kChartMonths.at(static_cast<std::size_t>(month - 1)); }

}  // namespace graph
