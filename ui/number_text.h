// The one reader of numbers typed on the screen and of numeric text in records.
#pragma once

#include <optional>
#include <string_view>

namespace ui {

// Skips leading blanks, then takes the longest leading decimal number (sign, digits,
// one point, digits); it stops at the first character that cannot continue it, a
// blank included. Nothing readable gives 0: "150    0.00" is 150, "abc" is 0.
// Amounts are read as banks write them: "1,234.56" and "1.234,56" are 1234.56 (a mark
// before a group of three digits separates thousands) and "12,34" is 12.34.
double ReadNumber(std::string_view text);

// The number of a field that must hold one amount and nothing else: blanks around it are
// fine and an empty field is 0. Nothing when the field holds more ("12abc", "45  42.50")
// or marks that make no amount ("1,2,3"): the caller refuses it rather than record a part.
std::optional<double> ReadAmount(std::string_view text);

}  // namespace ui
