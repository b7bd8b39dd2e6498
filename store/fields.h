// The field encodings of the record files: text of a width, counts, amounts and numeric text.
#pragma once

#include <string>
#include <string_view>

namespace store {

// Exactly `width` bytes: cut, or filled with blanks on the right.
std::string TextField(std::string_view value, int width);

// Binary64, least significant byte first, on every host.
std::string EncodeAmount(double amount);
double DecodeAmount(std::string_view bytes);

// A 16-bit two's-complement count, little-endian, and a blank: 3 bytes.
std::string EncodeCount(int count);
int DecodeCount(std::string_view bytes);

// Bytes [offset, offset + width) of a record, or fewer when the record is short.
inline std::string_view FieldAt(std::string_view record, std::size_t offset, std::size_t width) {
    if (offset >= record.size()) return {};
    return record.substr(offset, width);
}

}  // namespace store
