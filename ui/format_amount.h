// Money as the screens and reports show it.
#pragma once

#include <string>

namespace ui {

// An amount as an 11-character right-aligned text with two decimals ("    1234.50").
// Amounts of 10,000,000 or more in size give their whole text, which is longer.
std::string FormatAmount(double amount);

// FormatAmount cut to fit `width` cells: the leading blank goes first; an amount that
// still does not fit shows as asterisks rather than as a wrong number.
std::string FitAmount(double amount, int width = 11);

// The number an amount shows as: rounded to whole cents as FormatAmount writes it (an
// amount with no text to show, not finite, reads as 0).
double ShownValue(double amount);

}  // namespace ui
