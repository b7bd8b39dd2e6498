// PSF1 bitmap fonts (optionally gzip-compressed), with glyphs looked up by CP437 code.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace graph {

class PsfFont {
public:
    // Reads a PSF1 font with a Unicode table; a missing or malformed file raises error 53.
    static PsfFont Load(const std::string& path);

    int height() const { return height_; }
    // One byte per pixel row, bit 7 the leftmost pixel.
    std::span<const std::uint8_t> Glyph(std::uint8_t cp437) const;
    // True when the font has its own glyph for the code, false when the fallback stands in.
    bool HasGlyph(std::uint8_t cp437) const { return present_.at(cp437); }

private:
    int height_ = 0;
    std::vector<std::uint8_t> glyphs_;
    std::array<int, 256> index_{};
    std::array<bool, 256> present_{};
};

}  // namespace graph
