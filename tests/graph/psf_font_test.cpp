#include "graph/psf_font.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "ui/dos_error.h"

namespace graph {
namespace {

// A gzip-compressed PSF1 font of 256 4-line glyphs, glyph g filled with byte g, whose
// Unicode table names glyph 65 U+0042 ('B'), glyph 7 U+2588 (the full block) and glyph 9 '?'.
std::filesystem::path WriteTinyFont() {
    std::vector<std::uint8_t> bytes = {0x36, 0x04, 0x02, 4};
    for (int g = 0; g < 256; ++g) bytes.insert(bytes.end(), 4, static_cast<std::uint8_t>(g));
    for (int g = 0; g < 256; ++g) {
        auto unicode = [&](std::uint16_t u) {
            bytes.push_back(static_cast<std::uint8_t>(u & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(u >> 8));
        };
        if (g == 65) unicode('B');
        if (g == 7) {
            unicode(0x2588);
            unicode(0xFFFE);  // a sequence entry is not a single character
            unicode('C');
            unicode(0x0301);
        }
        if (g == 9) unicode('?');
        unicode(0xFFFF);
    }
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "orvex_tiny_font.psf.gz";
    gzFile file = gzopen(path.c_str(), "wb");
    gzwrite(file, bytes.data(), static_cast<unsigned>(bytes.size()));
    gzclose(file);
    return path;
}

TEST(PsfFont, MapsCp437ThroughTheUnicodeTable) {
    const std::filesystem::path path = WriteTinyFont();
    const PsfFont font = PsfFont::Load(path.string());
    EXPECT_EQ(font.height(), 4);
    EXPECT_TRUE(font.HasGlyph('B'));
    EXPECT_EQ(font.Glyph('B')[0], 65);
    EXPECT_TRUE(font.HasGlyph(0xDB));  // CP437 full block
    EXPECT_EQ(font.Glyph(0xDB)[3], 7);
    // 'A' and 'C' (only in a sequence) are missing: the '?' glyph stands in.
    EXPECT_FALSE(font.HasGlyph('A'));
    EXPECT_EQ(font.Glyph('A')[0], 9);
    EXPECT_FALSE(font.HasGlyph('C'));
    EXPECT_EQ(font.Glyph('C')[0], 9);
    std::filesystem::remove(path);
}

TEST(PsfFont, MissingOrForeignFilesRaiseFileNotFound) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "orvex_not_a_font.gz";
    gzFile file = gzopen(path.c_str(), "wb");
    gzwrite(file, "hello", 5);
    gzclose(file);
    for (const std::filesystem::path& p : {path, path.parent_path() / "orvex_no_such_font.psf.gz"}) {
        try {
            PsfFont::Load(p.string());
            ADD_FAILURE() << p;
        } catch (const ui::DosError& e) {
            EXPECT_EQ(e.number(), 53);
        }
    }
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace graph
