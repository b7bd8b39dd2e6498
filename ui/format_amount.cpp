#include "ui/format_amount.h"

#include <cmath>
#include <cstdio>

namespace ui {

std::string FormatAmount(double amount) {
    if (!std::isfinite(amount)) return std::string(11, '*');

    const bool negative = std::signbit(amount) && amount != 0.0;
    double whole = std::trunc(amount);
    const double x = (amount - whole) * 100.0;
    double cents = std::nearbyint(x);  // halves to even, in the default rounding mode
    // A fraction just short of a half is a decimal half that binary could not hold exactly.
    const double fraction = std::fabs(x - std::trunc(x));
    if (fraction > 0.499 && fraction < 0.5) cents += negative ? -1.0 : 1.0;
    if (std::fabs(cents) >= 100.0) {
        whole += negative ? -1.0 : 1.0;
        cents = 0.0;
    }

    const int centDigits = static_cast<int>(std::fabs(cents));
    const bool showMinus = negative && (whole != 0.0 || centDigits != 0);
    char text[400];
    std::snprintf(text, sizeof text, "%s%.0f.%02d", showMinus ? "-" : " ", std::fabs(whole), centDigits);
    std::string result = text;
    if (whole == 0.0 && centDigits == 0) result = "0.00";
    if (result.size() < 11) result.insert(0, 11 - result.size(), ' ');
    return result;
}

std::string FitAmount(double amount, int width) {
    std::string text = FormatAmount(amount);
    const auto size = static_cast<std::size_t>(width);
    if (text.size() > size && text.front() == ' ') text.erase(0, 1);
    if (text.size() > size) text.assign(size, '*');
    return text;
}

}  // namespace ui
