// Code page 437: the character set of the screen, the record files and the printer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ui {

// The Unicode character that shows CP437 byte `code` (glyphs for 1-31 and 127 included).
char32_t Cp437ToUnicode(std::uint8_t code);

// The CP437 byte for a Unicode character, or -1 when the code page has none.
int UnicodeToCp437(char32_t ch);

// UTF-8 of one character and of a whole CP437 text.
std::string Utf8(char32_t ch);
std::string Cp437ToUtf8(std::string_view cp437);

}  // namespace ui
