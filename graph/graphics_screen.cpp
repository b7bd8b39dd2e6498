/*
 * Draws into an in-memory screen that holds one colour number per pixel, beside a grid of
 * character codes, and turns the numbers into RGB only when the picture is read out. A mode has to
 * be entered before anything can be drawn; that sizes the frame, loads the default palette and
 * sets a viewport over the whole screen. Points given to lines and fills pass through the optional
 * window and the viewport to become pixels, and the last point is kept in the caller's own
 * coordinates for the next joined line. Text works on the whole screen by row and column instead.
 * A version number rises with changes to picture or palette, so a reader can tell that its copy is
 * stale by comparing.
 */
#include "graph/graphics_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "ui/dos_error.h"

namespace graph {
namespace {

constexpr int kRefused = 5;
constexpr int kCellWidth = 8;
// Points far off the screen are pulled in so a line never walks millions of pixels.
constexpr float kFarPixel = 100000.0f;

// Packs parts of 0 to 63 with red in the lowest byte, the same layout PaletteEntry accepts.
// Rgb63(42, 21, 0) is 21 * 256 + 42 = 5418.
constexpr std::uint32_t Rgb63(std::uint32_t red, std::uint32_t green, std::uint32_t blue) {
    return blue * 65536 + green * 256 + red;
}

constexpr std::array<std::uint32_t, 16> kSixteenColours = {
    Rgb63(0, 0, 0),    Rgb63(0, 0, 42),   Rgb63(0, 42, 0),   Rgb63(0, 42, 42),
    Rgb63(42, 0, 0),   Rgb63(42, 0, 42),  Rgb63(42, 21, 0),  Rgb63(42, 42, 42),
    Rgb63(21, 21, 21), Rgb63(21, 21, 63), Rgb63(21, 63, 21), Rgb63(21, 63, 63),
    Rgb63(63, 21, 21), Rgb63(63, 21, 63), Rgb63(63, 63, 21), Rgb63(63, 63, 63)};

constexpr std::array<std::uint32_t, 4> kFourColours = {
    Rgb63(0, 0, 0), Rgb63(21, 63, 63), Rgb63(63, 21, 63), Rgb63(63, 63, 63)};

// Fills all 256 entries whatever the mode, so a lookup by any byte finds a value.
std::array<std::uint32_t, 256> DefaultPalette(int colours) {
    std::array<std::uint32_t, 256> palette{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
        if (colours == 2) {
            palette[i] = i == 0 ? Rgb63(0, 0, 0) : Rgb63(63, 63, 63);
        } else if (colours == 4) {
            palette[i] = kFourColours[i % 4];
        } else if (colours == 16 || i < 16) {
            palette[i] = kSixteenColours[i % 16];
        } else {
            // Spreads entries 16 to 255 over the greys: entry 16 gives 0, entry 100 gives 84 * 63
            // / 239 = 22, and entry 255 gives 63.
            const auto grey = static_cast<std::uint32_t>((i - 16) * 63 / 239);
            palette[i] = Rgb63(grey, grey, grey);
        }
    }
    return palette;
}

// Heights other than 8 and 14 get the 16-line font; WriteText cuts or pads its glyphs to the cell.
std::string FontFile(int cellHeight) {
    switch (cellHeight) {
        case 8: return "Uni2-VGA8.psf.gz";
        case 14: return "Uni2-VGA14.psf.gz";
        default: return "default8x16.psf.gz";
    }
}

}  // namespace

GraphicsScreen::GraphicsScreen(std::set<int> modes, std::string fontFolder)
    : modes_(std::move(modes)), fontFolder_(std::move(fontFolder)) {}

// A refused mode leaves the geometry, frame and palette of the previous one in place. The version
// can rise by more than one here, since Viewport raises it too, so compare it for difference and
// not for a step of one.
void GraphicsScreen::EnterMode(int m) {
    ++version_;
    std::optional<ScreenGeometry> g = FindScreenGeometry(m);
    if (!g || !modes_.contains(m)) throw ui::DosError(kRefused, "display mode refused");
    geometry_ = g;
    frame_.assign(static_cast<std::size_t>(g->width * g->height), 0);
    cells_.assign(static_cast<std::size_t>(g->columns * g->rows), ' ');
    palette_ = DefaultPalette(g->colours);
    // Has to come after geometry_ is set, because Viewport checks its corners against it. It also
    // drops a window left from the previous mode and puts the last point at the centre.
    Viewport(0, 0, g->width - 1, g->height - 1);
}

// With the geometry gone, RequireGraphics refuses drawing and reading until EnterMode succeeds
// again. Loaded fonts stay cached.
void GraphicsScreen::TextScreen() {
    ++version_;
    geometry_.reset();
    frame_.clear();
    cells_.clear();
}

// The reference points into geometry_, so it must not be kept across TextScreen.
const ScreenGeometry& GraphicsScreen::geometry() const {
    RequireGraphics();
    return *geometry_;
}

void GraphicsScreen::RequireGraphics() const {
    if (!geometry_) throw ui::DosError(kRefused, "not in a graphics mode");
}

// Colours are stored as bytes, so the limit is 0 to 255 even in modes with fewer colours;
// ShownColours folds the larger numbers when the picture is read.
void GraphicsScreen::CheckColour(int colour) const {
    if (colour < 0 || colour > 255) throw ui::DosError(kRefused, "colour out of range");
}

// Takes the corners in either order, and both belong to the viewport. The checks come before the
// first change, so a refused call keeps the previous viewport. A window is dropped, so callers
// that want one must set it after this call.
void GraphicsScreen::Viewport(int x1, int y1, int x2, int y2, std::optional<int> fill,
                              std::optional<int> border) {
    RequireGraphics();
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    if (x1 < 0 || y1 < 0 || x2 >= geometry_->width || y2 >= geometry_->height) {
        throw ui::DosError(kRefused, "viewport off the screen");
    }
    if (fill) CheckColour(*fill);
    if (border) CheckColour(*border);
    ++version_;
    vx1_ = x1;
    vy1_ = y1;
    vx2_ = x2;
    vy2_ = y2;
    window_.reset();
    // Without a window, points count from the viewport's top left corner, so the centre is
    // relative too. For x from 10 to 29 it is 9.5, which ToScreen turns into 19.5 and rounds to
    // 20.
    last_ = {static_cast<float>(x2 - x1) / 2, static_cast<float>(y2 - y1) / 2};
    if (fill) {
        for (int y = y1; y <= y2; ++y) {
            // Plot clips to vx1_ to vy2_, which is why those are set before the fill.
            for (int x = x1; x <= x2; ++x) Plot(x, y, *fill);
        }
    }
    if (border) {
        // The frame lies just outside the viewport, so the viewport's clipping cannot be used.
        auto put = [&](int x, int y) {
            // Sides that fall off the screen are left out, so a viewport over the whole screen
            // shows no border.
            if (x >= 0 && y >= 0 && x < geometry_->width && y < geometry_->height) {
                frame_.at(static_cast<std::size_t>(y * geometry_->width + x)) = static_cast<std::uint8_t>(*border);
            }
        };
        for (int x = x1 - 1; x <= x2 + 1; ++x) {
            put(x, y1 - 1);
            put(x, y2 + 1);
        }
        for (int y = y1 - 1; y <= y2 + 1; ++y) {
            put(x1 - 1, y);
            put(x2 + 1, y);
        }
    }
}

// Maps a rectangle of the caller's coordinates onto the current viewport. No pixel changes, so the
// version stays. The last point moves to the window's centre, in window coordinates.
void GraphicsScreen::Window(Point corner1, Point corner2, WindowKind kind) {
    RequireGraphics();
    Point low{std::min(corner1.x, corner2.x), std::min(corner1.y, corner2.y)};
    Point high{std::max(corner1.x, corner2.x), std::max(corner1.y, corner2.y)};
    // Written as a negated less-than so that NaN corners are refused along with equal ones; this
    // keeps the divisions in ToScreen from dividing by zero.
    if (!(low.x < high.x) || !(low.y < high.y)) throw ui::DosError(kRefused, "empty window");
    window_ = World{low, high, kind};
    last_ = {(low.x + high.x) / 2, (low.y + high.y) / 2};
}

// Turns a caller's point into screen pixels, which may lie outside the viewport; clipping is left
// to the drawing code.
GraphicsScreen::Pixels GraphicsScreen::ToScreen(Point p) const {
    float x = 0;
    float y = 0;
    if (!window_) {
        x = static_cast<float>(vx1_) + p.x;
        y = static_cast<float>(vy1_) + p.y;
    } else {
        const World& w = *window_;
        const auto spanX = static_cast<float>(vx2_ - vx1_);
        const auto spanY = static_cast<float>(vy2_ - vy1_);
        // The low edge lands on the viewport's first pixel and the high edge on its last. With
        // pixels 0 to 319 and a window from 0 to 10, x = 5 gives 5 * 319 / 10 = 159.5, rounded to
        // 160.
        x = static_cast<float>(vx1_) + (p.x - w.low.x) * spanX / (w.high.x - w.low.x);
        const float down = (p.y - w.low.y) * spanY / (w.high.y - w.low.y);
        // An upward window has its low y at the bottom row. With rows 0 to 199 and a window from 0
        // to 10, y = 2 gives down = 39.8, so row 159 when upward and row 40 otherwise.
        y = w.kind == WindowKind::UPWARD ? static_cast<float>(vy2_) - down : static_cast<float>(vy1_) + down;
    }
    // Must precede the clamp, which would let NaN through to lround and would turn an infinity
    // into an ordinary far pixel.
    if (!std::isfinite(x) || !std::isfinite(y)) throw ui::DosError(kRefused, "point out of range");
    x = std::clamp(x, -kFarPixel, kFarPixel);
    y = std::clamp(y, -kFarPixel, kFarPixel);
    return {static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
}

void GraphicsScreen::Plot(int x, int y, int colour) {
    // The viewport lies within the screen, so passing this test also makes the frame index valid.
    if (x < vx1_ || x > vx2_ || y < vy1_ || y > vy2_) return;
    frame_.at(static_cast<std::size_t>(y * geometry_->width + x)) = static_cast<std::uint8_t>(colour);
}

// Bresenham's line with both ends plotted; equal ends give one dot. dy is kept negative so that
// one error term serves both axes. From (0,0) to (3,1) the error starts at 3 - 1 = 2 and the
// pixels are (0,0), (1,0), (2,1) and (3,1).
void GraphicsScreen::DrawSegment(Pixels a, Pixels b, int colour) {
    const int dx = std::abs(b.x - a.x);
    const int dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1;
    const int sy = a.y < b.y ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        Plot(a.x, a.y, colour);
        if (a.x == b.x && a.y == b.y) return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            a.x += sx;
        }
        // Tests the value of twice taken before the x step, so one pass can move on both axes and
        // make a diagonal step.
        if (twice <= dx) {
            error += dx;
            a.y += sy;
        }
    }
}

void GraphicsScreen::DrawShape(Point from, Point to, int colour, Shape shape) {
    RequireGraphics();
    CheckColour(colour);
    const Pixels a = ToScreen(from);
    const Pixels b = ToScreen(to);
    // Set only after both points have converted, so a refused point leaves the last point alone.
    // It holds the caller's coordinates, not pixels, because LineOn converts it again.
    last_ = to;
    ++version_;
    switch (shape) {
        case Shape::LINE:
            DrawSegment(a, b, colour);
            break;
        case Shape::BOX:
            DrawSegment({a.x, a.y}, {b.x, a.y}, colour);
            DrawSegment({b.x, a.y}, {b.x, b.y}, colour);
            DrawSegment({b.x, b.y}, {a.x, b.y}, colour);
            DrawSegment({a.x, b.y}, {a.x, a.y}, colour);
            break;
        case Shape::FILLED_BOX: {
            // The bounds are cut to the viewport before looping, since corners may lie as far out
            // as kFarPixel and walking all of that would take far too long. A box wholly outside
            // ends up with left above right or top above bottom and draws nothing.
            const int left = std::max(std::min(a.x, b.x), vx1_);
            const int right = std::min(std::max(a.x, b.x), vx2_);
            const int top = std::max(std::min(a.y, b.y), vy1_);
            const int bottom = std::min(std::max(a.y, b.y), vy2_);
            for (int y = top; y <= bottom; ++y) {
                for (int x = left; x <= right; ++x) Plot(x, y, colour);
            }
            break;
        }
    }
}

void GraphicsScreen::Line(Point from, Point to, int colour, Shape shape, Step step) {
    // A relative end counts from the line's own start, not from the last point: from (10,10) with
    // (5,-3) the line ends at (15,7).
    if (step == Step::RELATIVE) to = {from.x + to.x, from.y + to.y};
    DrawShape(from, to, colour, shape);
}

// Starts where the previous shape or fill left the last point, or at the centre after Viewport or
// Window, so repeated calls draw a joined path.
void GraphicsScreen::LineOn(Point to, int colour, Step step) {
    const Point from = last_;
    if (step == Step::RELATIVE) to = {from.x + to.x, from.y + to.y};
    DrawShape(from, to, colour, Shape::LINE);
}

// Fills outwards from a point until it meets the border colour or the viewport's edge. Pixels of
// other colours are painted over.
void GraphicsScreen::PatternFill(Point at, std::span<const std::uint8_t> tile, int colour, int border) {
    RequireGraphics();
    CheckColour(colour);
    CheckColour(border);
    // The row lookup below takes a remainder by the tile's size, which must not be zero.
    if (tile.empty()) throw ui::DosError(kRefused, "empty tile");
    const Pixels start = ToScreen(at);
    last_ = at;
    ++version_;
    auto inside = [&](int x, int y) { return x >= vx1_ && x <= vx2_ && y >= vy1_ && y <= vy2_; };
    const int width = geometry_->width;
    auto pixel = [&](int x, int y) -> std::uint8_t& { return frame_.at(static_cast<std::size_t>(y * width + x)); };
    // Nothing is painted from a start outside the viewport or on the border colour, though the
    // last point has already moved there.
    if (!inside(start.x, start.y) || pixel(start.x, start.y) == border) return;

    // Marks keep the fill from running into its own pixels when they take the border colour.
    // Filled a run of a row at a time, seeding the rows above and below where runs begin.
    std::vector<std::uint8_t> seen(frame_.size(), 0);
    auto open = [&](int x, int y) {
        const auto index = static_cast<std::size_t>(y * width + x);
        return seen.at(index) == 0 && frame_.at(index) != border;
    };
    std::vector<Pixels> seeds{start};
    while (!seeds.empty()) {
        const Pixels seed = seeds.back();
        seeds.pop_back();
        // A seed can be reached and filled through another run while it waits on the stack.
        if (!open(seed.x, seed.y)) continue;
        int left = seed.x;
        int right = seed.x;
        while (left > vx1_ && open(left - 1, seed.y)) --left;
        while (right < vx2_ && open(right + 1, seed.y)) ++right;
        // Tile rows follow the screen's y and tile bits the screen's x, not the start point, so
        // neighbouring fills with the same tile line up. The top bit is the leftmost pixel: a row
        // of 0xAA paints even x in the colour and odd x in 0.
        const std::uint8_t row = tile[static_cast<std::size_t>(seed.y) % tile.size()];
        for (int x = left; x <= right; ++x) {
            const auto index = static_cast<std::size_t>(seed.y * width + x);
            seen.at(index) = 1;
            frame_.at(index) = static_cast<std::uint8_t>((row & (0x80 >> (x % 8))) != 0 ? colour : 0);
        }
        for (const int y : {seed.y - 1, seed.y + 1}) {
            if (y < vy1_ || y > vy2_) continue;
            bool inRun = false;
            for (int x = left; x <= right; ++x) {
                const bool here = open(x, y);
                // One seed per open run is enough, because the run is widened both ways when its
                // seed is taken, even past left and right.
                if (here && !inRun) seeds.push_back({x, y});
                inRun = here;
            }
        }
    }
}

// Takes a value in the layout of Rgb63, so 0x3F0000 is full blue and a part of 64 is refused. The
// frame holds colour numbers, so pixels already drawn with this entry change their look as well.
void GraphicsScreen::PaletteEntry(int attribute, std::int64_t value) {
    RequireGraphics();
    const std::int64_t red = value & 0xFF;
    const std::int64_t green = (value >> 8) & 0xFF;
    const std::int64_t blue = (value >> 16) & 0xFF;
    if (attribute < 0 || attribute >= geometry_->colours || value < 0 || value > 0xFFFFFF ||
        red > 63 || green > 63 || blue > 63) {
        throw ui::DosError(kRefused, "palette entry refused");
    }
    palette_.at(static_cast<std::size_t>(attribute)) = static_cast<std::uint32_t>(value);
    ++version_;
}

// Gives the packed 0 to 63 parts as stored, while ShownColour gives the scaled ARGB. An attribute
// outside 0 to 255 raises std::out_of_range from at(), not a DosError.
std::uint32_t GraphicsScreen::paletteValue(int attribute) const {
    RequireGraphics();
    return palette_.at(static_cast<std::size_t>(attribute));
}

// Builds the whole table for one colour; for many pixels, use Rgb or ArgbInto, which build it
// once.
std::uint32_t GraphicsScreen::ShownColour(int colour) const {
    RequireGraphics();
    CheckColour(colour);
    return ShownColours().at(static_cast<std::size_t>(colour));
}

// Loads a font on first use and caches it by cell height. It reads geometry_ unchecked, so the
// caller must have called RequireGraphics.
const PsfFont& GraphicsScreen::Font() {
    const int height = geometry_->cellHeight;
    auto it = fonts_.find(height);
    if (it == fonts_.end()) {
        it = fonts_.emplace(height, PsfFont::Load(fontFolder_ + "/" + FontFile(height))).first;
    }
    return it->second;
}

// Rows and columns count from 1. Text ignores the viewport and the window and leaves the last
// point alone; the background colour overwrites what was in the cell.
void GraphicsScreen::WriteText(int row, int column, std::string_view cp437, int colour, int background) {
    RequireGraphics();
    CheckColour(colour);
    CheckColour(background);
    const ScreenGeometry& g = *geometry_;
    if (row < 1 || row > g.rows || column < 1 || column > g.columns) {
        throw ui::DosError(kRefused, "text cell off the grid");
    }
    // Fetched before the first cell changes, so a font that fails to load leaves the picture as it
    // was.
    const PsfFont& font = Font();
    ++version_;
    // Text past the last column is dropped, not wrapped: with 80 columns, three characters from
    // column 79 write two.
    for (std::size_t i = 0; i < cp437.size() && column + static_cast<int>(i) <= g.columns; ++i) {
        const auto code = static_cast<std::uint8_t>(cp437[i]);
        const int cellColumn = column + static_cast<int>(i) - 1;
        cells_.at(static_cast<std::size_t>((row - 1) * g.columns + cellColumn)) = code;
        const std::span<const std::uint8_t> glyph = font.Glyph(code);
        for (int dy = 0; dy < g.cellHeight; ++dy) {
            // A font taller than the cell is cut; a shorter one leaves the rest blank.
            const std::uint8_t bits = dy < font.height() ? glyph[static_cast<std::size_t>(dy)] : 0;
            const int y = (row - 1) * g.cellHeight + dy;
            for (int dx = 0; dx < kCellWidth; ++dx) {
                const bool set = (bits & (0x80 >> dx)) != 0;
                frame_.at(static_cast<std::size_t>(y * g.width + cellColumn * kCellWidth + dx)) =
                    static_cast<std::uint8_t>(set ? colour : background);
            }
        }
    }
}

// Gives the code kept by WriteText, or a space where nothing was written since the mode was
// entered. Lines and fills drawn over the text do not alter it.
std::uint8_t GraphicsScreen::ReadCell(int row, int column) const {
    RequireGraphics();
    const ScreenGeometry& g = *geometry_;
    if (row < 1 || row > g.rows || column < 1 || column > g.columns) {
        throw ui::DosError(kRefused, "text cell off the grid");
    }
    return cells_.at(static_cast<std::size_t>((row - 1) * g.columns + column - 1));
}

// The modes must match so that frame and cells keep the sizes the geometry implies. Palette,
// viewport, window and last point stay those of this screen, so the picture shows in the current
// colours.
void GraphicsScreen::RestorePicture(const GraphicsScreen& saved) {
    RequireGraphics();
    if (!saved.geometry_ || saved.geometry_->mode != geometry_->mode) throw ui::DosError(kRefused, "picture of another mode");
    frame_ = saved.frame_;
    cells_ = saved.cells_;
    ++version_;
}

// Takes screen coordinates, not viewport ones, and gives the stored colour number before any
// folding to the mode's range.
int GraphicsScreen::Pixel(int x, int y) const {
    RequireGraphics();
    if (x < 0 || y < 0 || x >= geometry_->width || y >= geometry_->height) {
        throw ui::DosError(kRefused, "pixel off the screen");
    }
    return frame_.at(static_cast<std::size_t>(y * geometry_->width + x));
}

// Three bytes per pixel in the order red, green, blue, rows from the top; the casts drop the alpha
// byte.
std::vector<std::uint8_t> GraphicsScreen::Rgb() const {
    RequireGraphics();
    const std::array<std::uint32_t, 256> shown = ShownColours();
    std::vector<std::uint8_t> rgb(frame_.size() * 3);
    std::size_t at = 0;
    for (const std::uint8_t index : frame_) {
        const std::uint32_t value = shown[index];
        rgb[at++] = static_cast<std::uint8_t>(value >> 16);
        rgb[at++] = static_cast<std::uint8_t>(value >> 8);
        rgb[at++] = static_cast<std::uint8_t>(value);
    }
    return rgb;
}

// A larger buffer is allowed, and its pixels past the frame are left untouched.
void GraphicsScreen::ArgbInto(std::span<std::uint32_t> pixels) const {
    RequireGraphics();
    if (pixels.size() < frame_.size()) throw ui::DosError(kRefused, "picture buffer too small");
    const std::array<std::uint32_t, 256> shown = ShownColours();
    for (std::size_t i = 0; i < frame_.size(); ++i) pixels[i] = shown[frame_[i]];
}

// Maps each possible frame byte to opaque ARGB. In two-colour modes any number but 0 shows as 1,
// where a plain remainder would turn 2 into the background. The caller must have checked for a
// graphics mode.
std::array<std::uint32_t, 256> GraphicsScreen::ShownColours() const {
    const int colours = geometry_->colours;
    std::array<std::uint32_t, 256> shown{};
    for (std::size_t index = 0; index < shown.size(); ++index) {
        // Colour numbers beyond the mode's own show as one of them.
        const int number = colours == 2 ? (index != 0 ? 1 : 0) : static_cast<int>(index) % colours;
        const std::uint32_t value = palette_.at(static_cast<std::size_t>(number));
        std::uint32_t argb = 0xFF000000u;
        // Scales 0 to 63 up to 0 to 255 and swaps red and blue, as the palette has red lowest and
        // ARGB has blue lowest. Rgb63(42, 21, 0) becomes 0xFFAA5500, since 42 * 255 / 63 = 170 and
        // 21 * 255 / 63 = 85.
        for (const int shift : {0, 8, 16}) argb |= (((value >> shift) & 0xFFu) * 255 / 63) << (16 - shift);
        shown[index] = argb;
    }
    return shown;
}

}  // namespace graph
