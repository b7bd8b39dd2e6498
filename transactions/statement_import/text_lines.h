// Lines of a statement's text, whatever it ends them with.
#pragma once

#include <string_view>

namespace statement_import {

// The text without a UTF-8 byte order mark at its start.
inline std::string_view WithoutByteOrderMark(std::string_view text) {
    return text.starts_with("\xef\xbb\xbf") ? text.substr(3) : text;
}

// Calls `take` with each line, without its end: CR LF, LF or a CR alone. The byte order
// mark is passed over.
template <typename Take>
void ForEachLine(std::string_view text, Take take) {
    text = WithoutByteOrderMark(text);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", at);
        if (end == std::string_view::npos) {
            take(text.substr(at));
            return;
        }
        take(text.substr(at, end - at));
        at = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
}

}  // namespace statement_import
