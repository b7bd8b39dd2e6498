/*
 * Turns CP437 text into UTF-8 for the journal and finds the table row of an account kind.
 * AccountPart works on the output of CleanText, and nothing is kept between calls.
 */
#include "reports/journal_names.h"

#include <algorithm>
#include <cstdint>

#include "ui/cp437.h"

namespace reports {

std::string CleanText(std::string_view cp437) {
    // Most texts are printable ASCII with single blanks, padded: those are taken as they are.
    const auto first = cp437.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::string_view trimmed = cp437.substr(first, cp437.find_last_not_of(' ') - first + 1);
    if (trimmed.find("  ") == std::string_view::npos &&
        std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return c >= ' ' && c < '\x7f'; }))
        return std::string(trimmed);

    std::string text;
    text.reserve(cp437.size());
    bool blank = false;
    for (const char c : cp437) {
        // Printable ASCII is itself in both code pages: most of every text.
        if (c > ' ' && c < '\x7f') {
            if (blank) text += ' ';
            blank = false;
            text += c;
            continue;
        }
        const char32_t ch = ui::Cp437ToUnicode(static_cast<std::uint8_t>(c));
        if (ch == U' ' || ch == U'\u00A0') {
            // The blank is only noted here and written before the next visible character, so "  A
            // B " becomes "A B"; none is noted while the text is empty.
            blank = !text.empty();
            continue;
        }
        if (blank) text += ' ';
        blank = false;
        if (ch < 0x80)
            text += static_cast<char>(ch);
        else
            text += ui::Utf8(ch);
    }
    return text;
}

std::string AccountPart(std::string_view cp437) {
    std::string part = CleanText(cp437);
    // Going byte by byte works in UTF-8: the bytes of a multi-byte character are all 0x80 or
    // above, so none is mistaken for ':'.
    for (char& c : part)
        if (c == ':') c = '-';
    return part;
}

// The match is exact, case included, and the row lives as long as the program.
const LedgerKind* LedgerKindOf(std::string_view kind) {
    for (const LedgerKind& row : kLedgerKinds)
        if (row.kind == kind) return &row;
    return nullptr;
}

}  // namespace reports
