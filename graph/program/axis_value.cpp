#include "graph/program/axis_value.h"

#include <array>
#include <charconv>
#include <cmath>

namespace graph {

namespace {
// Hundredths beyond which a value is taken for the next whole number.
constexpr double kNearlyWhole = 99.499;
}  // namespace

std::string FormatAxisValue(double value) {
    double whole = std::trunc(value);
    const double hundredths = (value - whole) * 100;
    if (value >= 0 && hundredths > kNearlyWhole) whole += 1;
    if (value < 0 && hundredths < -kNearlyWhole) whole -= 1;
    // A small negative value keeps no digit; it reads "0", as a small positive one does.
    if (whole == 0) return "0";

    // Room for the digits of the largest double.
    std::array<char, 400> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(whole),
                                       std::chars_format::fixed, 0);
    const std::string digits(buffer.data(), written.ptr);
    std::string text = whole < 0 ? "-" : "";
    const std::size_t count = digits.size();
    // Only the last two groups of three are set apart, however many digits there are.
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t left = count - i;
        if (i > 0 && count >= 4 && (left == 3 || (left == 6 && count >= 7))) text += ',';
        text += digits[i];
    }
    return text;
}

}  // namespace graph
