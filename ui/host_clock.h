// The host's local date and time of day, as the backends hand them to the console.
#pragma once

#include <chrono>

#include "ui/backend.h"

namespace ui {

std::chrono::year_month_day HostLocalDate();
double HostSecondsSinceMidnight();

// The day as the backends hand it to the console, and back.
inline HostDay ToHostDay(std::chrono::year_month_day date) {
    return {static_cast<int>(date.year()), static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day())};
}
inline std::chrono::year_month_day FromHostDay(HostDay day) {
    return {std::chrono::year{day.year}, std::chrono::month{day.month}, std::chrono::day{day.day}};
}

}  // namespace ui
