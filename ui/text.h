// Small text helpers shared by the screens: trimming blanks and upper-casing ASCII.
#pragma once

#include <string>
#include <string_view>

namespace ui {

// Without blanks at either end.
inline std::string Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Without blanks at the end.
inline std::string RightTrimmed(std::string_view text) {
    const auto last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string{} : std::string(text.substr(0, last + 1));
}

// ASCII letters in upper case; other characters, the code page's included, stay.
inline std::string UpperCased(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

}  // namespace ui
