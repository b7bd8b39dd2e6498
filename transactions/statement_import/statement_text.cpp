/*
 * Turns the raw bytes of a statement into UTF-8 in two steps: EncodingOf picks one of five
 * encodings, then StatementText converts from it. The pick goes from the strongest evidence to the
 * weakest: a byte order mark, a zero byte in the first pair, a charset named near the start, and
 * last whether the bytes hold up as UTF-8. Nothing is kept between calls, and unreadable input
 * becomes the replacement character instead of an error.
 */
#include "transactions/statement_import/statement_text.h"

#include <array>
#include <optional>

#include "ui/cp437.h"
#include "ui/utf8.h"

namespace statement_import {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Windows-1252 at 0x80-0x9F; the five bytes it leaves out stay the C1 controls they are in Latin-1.
constexpr std::array<char32_t, 32> kWindows1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Where Latin-9 (ISO-8859-15) differs from Latin-1.
char32_t Latin9(unsigned char byte) {
    switch (byte) {
    case 0xA4: return 0x20AC;
    case 0xA6: return 0x0160;
    case 0xA8: return 0x0161;
    case 0xB4: return 0x017D;
    case 0xB8: return 0x017E;
    case 0xBC: return 0x0152;
    case 0xBD: return 0x0153;
    case 0xBE: return 0x0178;
    default: return byte;
    }
}

// Only ASCII letters change, whatever the locale, so bytes from 0x80 up pass through untouched.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string Upper(std::string_view text) {
    std::string upper;
    for (char c : text) upper += Upper(c);
    return upper;
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // An empty or blank text must leave here: substr below would throw when given npos as its
    // start.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

bool IsUtf8(std::string_view bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        // The decoder itself moves `at` past the character; the loop relies on that to get on.
        if (ui::NextUtf8Character(bytes, at) == ui::kNotUtf8) return false;
    }
    return true;
}

// The encoding a charset's name stands for, when it is one this reader knows.
std::optional<TextEncoding> Named(std::string_view name) {
    const std::string upper = Upper(Trimmed(name));
    if (upper == "UTF-8" || upper == "UTF8" || upper == "UNICODE") return TextEncoding::Utf8;
    // Latin-1 and US-ASCII are read as Windows-1252, which differs from Latin-1 only at 0x80-0x9F.
    if (upper == "1252" || upper == "CP1252" || upper == "WINDOWS-1252" || upper == "ISO-8859-1" ||
        upper == "8859-1" || upper == "ISO8859-1" || upper == "LATIN1" || upper == "LATIN-1" || upper == "US-ASCII")
        return TextEncoding::Windows1252;
    if (upper == "ISO-8859-15" || upper == "8859-15" || upper == "ISO8859-15" || upper == "LATIN9" || upper == "LATIN-9")
        return TextEncoding::Latin9;
    return std::nullopt;
}

// The charset an OFX 1 header names: ENCODING:UTF-8, or ENCODING:USASCII with its CHARSET.
std::optional<TextEncoding> OfxHeaderCharset(std::string_view head) {
    std::optional<TextEncoding> encoding, charset;
    bool usascii = false;
    std::size_t at = 0;
    while (at < head.size()) {
        std::size_t end = head.find_first_of("\r\n", at);
        if (end == std::string_view::npos) end = head.size();
        const std::string_view line = head.substr(at, end - at);
        // For CR LF the next round starts at the LF and finds an empty line, which has no colon
        // and is skipped. After the last line this lands one past the end and stops the loop.
        at = end + 1;
        if (line.find('<') != std::string_view::npos) break;  // the header ends where the tags start
        const auto colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string name = Upper(Trimmed(line.substr(0, colon)));
        const std::string_view value = Trimmed(line.substr(colon + 1));
        if (name == "ENCODING") {
            // USASCII is not a name Named knows, so it is kept as a flag that lets CHARSET decide.
            usascii = Upper(value) == "USASCII";
            encoding = Named(value);
        } else if (name == "CHARSET") {
            charset = Named(value);
        }
    }
    // UTF-8 outranks whatever CHARSET says. ENCODING:USASCII with CHARSET:1252 gives Windows1252;
    // with a charset Named does not know it gives nothing, and the bytes decide.
    if (encoding == TextEncoding::Utf8) return encoding;
    if (usascii) return charset;
    return std::nullopt;
}

// The encoding an XML declaration names: <?xml ... encoding="..."?>.
std::optional<TextEncoding> XmlCharset(std::string_view head) {
    if (!Trimmed(head).starts_with("<?xml")) return std::nullopt;
    // When "?>" is not found, substr takes npos as its length and the whole head is searched.
    const std::string_view declaration = head.substr(0, head.find("?>"));
    const auto word = declaration.find("encoding");
    if (word == std::string_view::npos) return std::nullopt;
    const auto open = declaration.find_first_of("\"'", word);
    if (open == std::string_view::npos) return std::nullopt;
    // The value closes with the same kind of quote that opened it.
    const auto close = declaration.find(declaration[open], open + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return Named(declaration.substr(open + 1, close - open - 1));
}

void AppendUtf16(std::string& text, std::string_view bytes, bool littleEndian) {
    // Reads two bytes, so `at + 1` must be inside `bytes`; both loop conditions check this first.
    auto unit = [&](std::size_t at) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[at]);
        const auto b = static_cast<unsigned char>(bytes[at + 1]);
        return littleEndian ? a | (b << 8) : (a << 8) | b;
    };
    std::size_t at = 0;
    while (at + 1 < bytes.size()) {
        char32_t ch = unit(at);
        at += 2;
        if (ch >= 0xD800 && ch <= 0xDBFF && at + 1 < bytes.size() && unit(at) >= 0xDC00 && unit(at) <= 0xDFFF) {
            // Each surrogate carries ten bits: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200
            // = 0x1F600.
            ch = 0x10000 + ((ch - 0xD800) << 10) + (unit(at) - 0xDC00);
            at += 2;
        } else if (ch >= 0xD800 && ch <= 0xDFFF) {
            // Only the lone surrogate is used up; the unit after it is read afresh in the next
            // round.
            ch = kReplacement;
        }
        text += ui::Utf8(ch);
    }
    // An odd byte is left over when the input was cut in the middle of a unit.
    if (at < bytes.size()) text += ui::Utf8(kReplacement);
}

}  // namespace

TextEncoding EncodingOf(std::string_view bytes) {
    if (bytes.starts_with("\xef\xbb\xbf")) return TextEncoding::Utf8;
    if (bytes.starts_with("\xff\xfe")) return TextEncoding::Utf16Le;
    if (bytes.starts_with("\xfe\xff")) return TextEncoding::Utf16Be;
    // Without a mark, UTF-16 shows itself in its first character: an ASCII character and a zero byte.
    if (bytes.size() >= 2 && bytes[0] != '\0' && bytes[1] == '\0') return TextEncoding::Utf16Le;
    if (bytes.size() >= 2 && bytes[0] == '\0' && bytes[1] != '\0') return TextEncoding::Utf16Be;
    // A charset named beyond the first 4096 bytes is not seen.
    const std::string_view head = bytes.substr(0, 4096);
    std::optional<TextEncoding> named = XmlCharset(head);
    if (!named) named = OfxHeaderCharset(head);
    // A named single-byte charset is taken at its word, because its bytes cannot disprove it. A
    // named UTF-8 can be disproved, so it goes on to the check of all the bytes, not just the
    // head.
    if (named && named != TextEncoding::Utf8) return *named;
    return IsUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

std::string StatementText(std::string_view bytes) {
    const TextEncoding encoding = EncodingOf(bytes);
    std::string text;
    switch (encoding) {
    case TextEncoding::Utf8: {
        if (bytes.starts_with("\xef\xbb\xbf")) bytes.remove_prefix(3);
        // The usual case copies the bytes unchanged; the slower loop below runs only when a marked
        // file has bad bytes.
        if (IsUtf8(bytes)) return std::string(bytes);
        // Only a file with a byte order mark claims UTF-8 whatever its bytes are.
        std::size_t at = 0;
        // Good characters are copied as their own bytes from `start` to the new `at`. The call has
        // to advance `at` on bad bytes too, or the loop would not end.
        while (at < bytes.size()) {
            const std::size_t start = at;
            const char32_t ch = ui::NextUtf8Character(bytes, at);
            if (ch == ui::kNotUtf8) text += ui::Utf8(kReplacement);
            else text += bytes.substr(start, at - start);
        }
        return text;
    }
    case TextEncoding::Utf16Le:
    case TextEncoding::Utf16Be:
        if (bytes.starts_with("\xff\xfe") || bytes.starts_with("\xfe\xff")) bytes.remove_prefix(2);
        AppendUtf16(text, bytes, encoding == TextEncoding::Utf16Le);
        return text;
    case TextEncoding::Windows1252:
    case TextEncoding::Latin9:
        // A guess at the growth: bytes from 0x80 up take two or three bytes in UTF-8, the rest
        // stay one.
        text.reserve(bytes.size() + bytes.size() / 8);
        for (char c : bytes) {
            const auto byte = static_cast<unsigned char>(c);
            // In Windows-1252, 0x80 is table entry 0 and becomes U+20AC, while 0xE9 lies past the
            // table and is its own code point, U+00E9.
            if (byte < 0x80) text += c;
            else if (encoding == TextEncoding::Latin9) text += ui::Utf8(Latin9(byte));
            else text += ui::Utf8(byte < 0xA0 ? kWindows1252[byte - 0x80] : byte);
        }
        return text;
    }
    return std::string(bytes);
}

}  // namespace statement_import
