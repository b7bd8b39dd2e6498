/*
 * Decodes one character per call from its lead byte and continuation bytes, advancing the caller's
 * index.
 */
#include "ui/utf8.h"

namespace ui {

// `at` must be below text.size() on entry: the lead byte is read without a check.
char32_t NextUtf8Character(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    ++at;
    if (lead < 0x80) return lead;
    int more = 0;
    char32_t ch = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        more = 1, ch = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2, ch = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3, ch = lead & 0x07, least = 0x10000;
    } else {
        return kNotUtf8;
    }
    for (int i = 0; i < more; ++i, ++at) {
        if (at >= text.size()) return kNotUtf8;
        const auto byte = static_cast<unsigned char>(text[at]);
        if ((byte & 0xC0) != 0x80) return kNotUtf8;
        ch = (ch << 6) | (byte & 0x3F);
    }
    // C1 BF gives 0x7F, below the two-byte least of 0x80, so that overlong form is refused.
    if (ch < least || ch > 0x10FFFF || (ch >= 0xD800 && ch <= 0xDFFF)) return kNotUtf8;
    return ch;
}

}  // namespace ui
