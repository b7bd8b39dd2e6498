// Month codes and names, months 1 to 12.
#pragma once

#include <array>
#include <string_view>

namespace shell {

// The index is the month less 1: month 3 is kMonthCodes[2], "MAR".
constexpr std::array<std::string_view, 12> kMonthCodes = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// In the same order as the codes, so one index serves both: 8 gives "SEP" and "September".
constexpr std::array<std::string_view, 12> kMonthNames = {"January", "February", "March",     "April",
                                                          "May",     "June",     "July",      "August",
                                                          "September", "October", "November", "December"};

}  // namespace shell
