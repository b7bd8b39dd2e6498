/*
 * Loads a PSF1 font and makes its glyphs reachable by CP437 code. Load reads the whole file, cuts
 * it into header, bitmaps and Unicode table, and resolves each of the 256 codes through Unicode to
 * a glyph number once. Glyph then only indexes, and since a code without a glyph of its own has
 * the fallback's number, a loaded font returns a picture for every code.
 */
#include "graph/psf_font.h"

#include <zlib.h>

#include <map>
#include <memory>

#include "ui/cp437.h"
#include "ui/dos_error.h"

namespace graph {
namespace {

constexpr std::uint8_t kMagic0 = 0x36;
constexpr std::uint8_t kMagic1 = 0x04;
constexpr std::uint8_t kMode512 = 0x01;
constexpr std::uint8_t kModeTable = 0x02 | 0x04;
constexpr std::uint16_t kSequenceStart = 0xFFFE;
constexpr std::uint16_t kGlyphEnd = 0xFFFF;

struct GzCloser {
    void operator()(gzFile_s* f) const { gzclose(f); }
};

// gzread also reads uncompressed files unchanged.
std::vector<std::uint8_t> ReadWhole(const std::string& path) {
    std::unique_ptr<gzFile_s, GzCloser> file(gzopen(path.c_str(), "rb"));
    if (!file) throw ui::DosError(53, "cannot open font " + path);
    std::vector<std::uint8_t> bytes;
    std::array<std::uint8_t, 8192> chunk{};
    for (;;) {
        int n = gzread(file.get(), chunk.data(), static_cast<unsigned>(chunk.size()));
        if (n < 0) throw ui::DosError(53, "cannot read font " + path);
        if (n == 0) break;
        bytes.insert(bytes.end(), chunk.begin(), chunk.begin() + n);
    }
    return bytes;
}

}  // namespace

PsfFont PsfFont::Load(const std::string& path) {
    std::vector<std::uint8_t> bytes = ReadWhole(path);
    // A height of 0 is refused as well, since a glyph would have no rows.
    if (bytes.size() < 4 || bytes[0] != kMagic0 || bytes[1] != kMagic1 || bytes[3] == 0) {
        throw ui::DosError(53, "not a PSF1 font: " + path);
    }
    const std::uint8_t mode = bytes[2];
    const std::size_t height = bytes[3];
    const std::size_t count = (mode & kMode512) ? 512 : 256;
    // 256 glyphs of 16 rows give 4 + 4096 = 4100, the first byte after the bitmaps.
    const std::size_t tableStart = 4 + count * height;
    if (bytes.size() < tableStart) throw ui::DosError(53, "truncated font: " + path);

    PsfFont font;
    font.height_ = static_cast<int>(height);
    font.glyphs_.assign(bytes.begin() + 4, bytes.begin() + static_cast<std::ptrdiff_t>(tableStart));

    std::map<char32_t, int> byUnicode;
    if (mode & kModeTable) {
        std::size_t pos = tableStart;
        for (std::size_t glyph = 0; glyph < count && pos + 1 < bytes.size(); ++glyph) {
            bool inSequence = false;
            while (pos + 1 < bytes.size()) {
                std::uint16_t u = static_cast<std::uint16_t>(bytes[pos] | (bytes[pos + 1] << 8));
                pos += 2;
                if (u == kGlyphEnd) break;
                // From here to the glyph's end come sequences of combined characters, which stand
                // for no single code.
                if (u == kSequenceStart) inSequence = true;
                // emplace keeps the first entry, so a character listed under two glyphs belongs to
                // the lower one.
                if (!inSequence) byUnicode.emplace(u, static_cast<int>(glyph));
            }
        }
    } else {
        // Without a table the glyph number itself is taken as the Unicode value.
        for (std::size_t glyph = 0; glyph < 256; ++glyph) byUnicode.emplace(glyph, static_cast<int>(glyph));
    }

    // Glyph 0 stands in when the font has neither U+FFFD nor a question mark.
    int fallback = 0;
    for (char32_t candidate : {U'\uFFFD', U'?'}) {
        if (auto it = byUnicode.find(candidate); it != byUnicode.end()) {
            fallback = it->second;
            break;
        }
    }
    for (int code = 0; code < 256; ++code) {
        auto it = byUnicode.find(ui::Cp437ToUnicode(static_cast<std::uint8_t>(code)));
        font.present_.at(code) = it != byUnicode.end();
        font.index_.at(code) = font.present_.at(code) ? it->second : fallback;
    }
    return font;
}

std::span<const std::uint8_t> PsfFont::Glyph(std::uint8_t cp437) const {
    const std::size_t size = static_cast<std::size_t>(height_);
    // At height 16, glyph 65 is the bytes 1040 to 1055.
    return std::span<const std::uint8_t>(glyphs_).subspan(static_cast<std::size_t>(index_.at(cp437)) * size, size);
}

}  // namespace graph
