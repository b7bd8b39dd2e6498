/*
 * Converts CP437 names to UTF-8 for the journal and looks up kind codes by a linear scan;
 * AccountPart starts from CleanText, so both treat blanks alike.
 */
#include "reports/journal_names.h"

#include <cstdint>

#include "ui/cp437.h"

namespace reports {

std::string CleanText(std::string_view cp437) {
    std::string text;
    text.reserve(cp437.size());
    bool blank = false;
    for (const char c : cp437) {
        const char32_t ch = ui::Cp437ToUnicode(static_cast<std::uint8_t>(c));
        if (ch == U' ' || ch == U'\u00A0') {
            // A blank is only noted here and written once another character follows, so "  A  B "
            // gives "A B".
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
    for (char& c : part)
        if (c == ':') c = '-';
    return part;
}

const LedgerKind* LedgerKindOf(std::string_view kind) {
    for (const LedgerKind& row : kLedgerKinds)
        if (row.kind == kind) return &row;
    return nullptr;
}

}  // namespace reports
