// The host's local date and time of day, as the backends hand them to the console.
#pragma once

#include <chrono>

namespace ui {

std::chrono::year_month_day HostLocalDate();
double HostSecondsSinceMidnight();

}  // namespace ui
