/*
 * Copies the leading number out of a text character by character and lets strtod convert only that
 * copy.
 */
#include "ui/number_text.h"

#include <cstdlib>
#include <string>

namespace ui {

double ReadNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    std::string number;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) number += text[i++];
    bool point = false;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            // Exponents are not accepted either: "1e5" reads as 1, and "1.2.3" as 1.2.
            break;
        }
        number += c;
    }
    // A lone sign or point has no digit and counts as nothing readable.
    if (!digits) return 0.0;
    return std::strtod(number.c_str(), nullptr);
}

}  // namespace ui
