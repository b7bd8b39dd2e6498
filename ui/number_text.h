// The one reader of numbers typed on the screen and of numeric text in records.
#pragma once

#include <string_view>

namespace ui {

// Skips leading blanks, then takes the longest leading decimal number (sign, digits,
// one point, digits); it stops at the first character that cannot continue it, a
// blank included. Nothing readable gives 0: "150    0.00" is 150, "abc" is 0.
double ReadNumber(std::string_view text);

}  // namespace ui
