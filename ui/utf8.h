// Reading UTF-8 text one character at a time, as typed text and outside files bring it.
#pragma once

#include <cstddef>
#include <string_view>

namespace ui {

// What a byte sequence that is no well-formed character reads as.
constexpr char32_t kNotUtf8 = 0xFFFFFFFF;

// The character at `at` of `text`, and `at` moved past it. A byte that starts no character,
// or a sequence broken off, cut short, overlong or naming no character, is one kNotUtf8;
// what broke it off starts the next character.
char32_t NextUtf8Character(std::string_view text, std::size_t& at);

}  // namespace ui
