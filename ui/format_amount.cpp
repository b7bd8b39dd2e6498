#include "ui/format_amount.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "ui/number_text.h"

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
    if (whole == 0.0 && centDigits == 0) return "       0.00";
    // The digits without printf, which would take the user's locale.
    char digits[400];
    const auto end = std::fabs(whole) < 9e15
                         ? std::to_chars(digits, digits + sizeof digits, static_cast<unsigned long long>(std::fabs(whole))).ptr
                         : std::to_chars(digits, digits + sizeof digits, std::fabs(whole), std::chars_format::fixed, 0).ptr;
    // The sign or a blank, the digits, the point and the cents, with blanks before to 11.
    const std::size_t length = static_cast<std::size_t>(end - digits) + 4;
    std::string result(std::max<std::size_t>(length, 11), ' ');
    char* at = result.data() + (result.size() - length);
    *at++ = showMinus ? '-' : ' ';
    at = std::copy(digits, end, at);
    *at++ = '.';
    *at++ = static_cast<char>('0' + centDigits / 10);
    *at = static_cast<char>('0' + centDigits % 10);
    return result;
}

double ShownValue(double amount) { return ReadNumber(FormatAmount(amount)); }

std::string FitAmount(double amount, int width) {
    std::string text = FormatAmount(amount);
    const auto size = static_cast<std::size_t>(width);
    if (text.size() > size && text.front() == ' ') text.erase(0, 1);
    if (text.size() > size) text.assign(size, '*');
    return text;
}

}  // namespace ui
