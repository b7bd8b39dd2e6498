// The text of a statement file as UTF-8, whatever the bank wrote it in.
#pragma once

#include <string>
#include <string_view>

namespace statement_import {

enum class TextEncoding { Utf8, Utf16Le, Utf16Be, Windows1252, Latin9 };

// The encoding of a statement's bytes: a byte order mark decides (UTF-8, UTF-16, or UTF-16
// without one when its first character shows it); else the charset that an OFX header
// (ENCODING, CHARSET) or an XML declaration names; else, and when a named UTF-8 is not,
// UTF-8 when the bytes are UTF-8 and Windows-1252 (Latin-1's superset) when they are not.
TextEncoding EncodingOf(std::string_view bytes);

// The bytes as UTF-8 text, without a byte order mark. What the encoding cannot read (half
// a UTF-16 character, an unpaired surrogate, bytes that are not UTF-8 after a UTF-8 byte
// order mark) becomes U+FFFD.
std::string StatementText(std::string_view bytes);

}  // namespace statement_import
