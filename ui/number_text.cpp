#include "ui/number_text.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace ui {

double ReadNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t start = i;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    const bool negative = start < i && text[start] == '-';
    const std::size_t first = i;
    bool point = false;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0.0;
    if (!point && i - first <= 15) {
        // A whole number of up to 15 digits is exact in a double: no need for the general reader.
        unsigned long long whole = 0;
        for (std::size_t k = first; k < i; ++k) whole = whole * 10 + static_cast<unsigned>(text[k] - '0');
        const double value = static_cast<double>(whole);
        return negative ? -value : value;
    }
    // from_chars reads the point whatever the user's locale says a decimal mark is.
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data() + first, text.data() + i, value, std::chars_format::fixed);
    if (error == std::errc::result_out_of_range) {
        // Too many digits for a double: as large as it gets, or a fraction too small to hold.
        const std::string_view whole = text.substr(first, i - first);
        const bool large = whole.substr(0, whole.find('.')).find_first_not_of('0') != std::string_view::npos;
        value = large ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return negative ? -value : value;
}

}  // namespace ui
