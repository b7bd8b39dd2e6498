/*
 * Converts between calendar dates and their text form. Parsing splits at the first two hyphens,
 * has PartValue turn each piece into a number, and lets the calendar type decide whether the day
 * exists.
 */
#include "ui/date_text.h"

#include <cstdio>

namespace ui {

namespace {

// The value of a part made of digits with blanks around them, or -1.
int PartValue(std::string_view part) {
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    // The limit of 4 digits keeps the sum below from overflowing. A blank part is refused here,
    // and the -1 then fails the caller's range checks.
    if (part.empty() || part.size() > 4) return -1;
    int value = 0;
    for (char c : part) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

std::string FormatDateText(std::chrono::year_month_day date) {
    char text[16];
    std::snprintf(text, sizeof text, "%02u-%02u-%04d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    return text;
}

std::optional<std::chrono::year_month_day> ParseDateText(std::string_view text) {
    const auto first = text.find('-');
    if (first == std::string_view::npos) return std::nullopt;
    const auto second = text.find('-', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const int month = PartValue(text.substr(0, first));
    const int day = PartValue(text.substr(first + 1, second - first - 1));
    // Takes all that follows the second hyphen, so a third hyphen lands in this part and makes it
    // invalid.
    const int year = PartValue(text.substr(second + 1));
    if (month < 1 || month > 12 || day < 1 || year < 1980 || year > 2099) return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year},
                                           std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    // Catches days the ranges above let through, such as 02-30-2024 or 02-29-2023.
    if (!date.ok()) return std::nullopt;
    return date;
}

}  // namespace ui
