// The date text MM-DD-YYYY of the system date.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace ui {

std::string FormatDateText(std::chrono::year_month_day date);

// A possible date: month 1-12, a day that exists in that month, year 1980-2099.
// Each part is digits, blanks around them allowed; anything else is not a date.
std::optional<std::chrono::year_month_day> ParseDateText(std::string_view text);

}  // namespace ui
