/*
 * Converts text, amounts and counts to and from fixed-width bytes. Numbers are taken apart and
 * rebuilt by shifts, so the stored order does not depend on the host's. Decoding accepts short
 * input instead of failing.
 */
#include "store/fields.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace store {

std::string TextField(std::string_view value, int width) {
    std::string field(value.substr(0, static_cast<std::size_t>(width)));
    field.resize(static_cast<std::size_t>(width), ' ');
    return field;
}

std::string EncodeAmount(double amount) {
    const auto bits = std::bit_cast<std::uint64_t>(amount);
    std::string bytes(8, '\0');
    // 1.0 has the bits 3FF0000000000000 in hex, so it is stored as six zero bytes, then F0 and 3F.
    for (int i = 0; i < 8; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    return bytes;
}

double DecodeAmount(std::string_view bytes) {
    std::uint64_t bits = 0;
    // Missing high bytes stay zero.
    for (std::size_t i = 0; i < 8 && i < bytes.size(); ++i)
        bits |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[i])) << (8 * i);
    return std::bit_cast<double>(bits);
}

std::string EncodeCount(int count) {
    const auto value = static_cast<std::uint16_t>(static_cast<std::int16_t>(count));
    // 400 is 0190 in hex and becomes the bytes 90 01 and a blank.
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8), ' '};
}

int DecodeCount(std::string_view bytes) {
    if (bytes.size() < 2) return 0;
    const auto value = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[0]) |
                                                  (static_cast<unsigned char>(bytes[1]) << 8));
    // The signed cast brings negative counts back: FF FF reads as -1.
    return static_cast<std::int16_t>(value);
}

}  // namespace store
