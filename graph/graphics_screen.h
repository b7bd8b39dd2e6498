// The graphics screen of orvex: an indexed framebuffer per display mode, drawn by our own code.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "graph/psf_font.h"
#include "graph/screen_modes.h"

namespace graph {

// Tile patterns: one byte per pixel row, bit 7 the leftmost of 8 pixels.
constexpr std::array<std::uint8_t, 8> kDiagonalA = {17, 34, 68, 136, 17, 34, 68, 136};
constexpr std::array<std::uint8_t, 8> kDiagonalB = {136, 68, 34, 17, 136, 68, 34, 17};
constexpr std::array<std::uint8_t, 2> kChecker = {85, 170};

struct Point {
    float x = 0;
    float y = 0;
};

enum class Shape { LINE, BOX, FILLED_BOX };
enum class Step { ABSOLUTE, RELATIVE };        // how the second point of a line is given
enum class WindowKind { UPWARD, SCREEN_WISE };  // where the window's smaller y lies

// Every request the display cannot carry out raises ui::DosError 5.
class GraphicsScreen {
public:
    // `modes` are the display modes this display can show; fonts are read from `fontFolder`.
    explicit GraphicsScreen(std::set<int> modes,
                            std::string fontFolder = "/usr/share/consolefonts");

    // Enters mode m and clears it: full-screen viewport, no window, default palette.
    void EnterMode(int m);
    // Back to the text screen; the framebuffer is gone until a mode is entered again.
    void TextScreen();
    bool inGraphics() const { return geometry_.has_value(); }
    // Goes up with every change of the picture, so a display can tell when to show it again.
    std::uint64_t version() const { return version_; }
    const ScreenGeometry& geometry() const;

    // Later drawing is placed at (x1, y1) and clipped to the rectangle; any window is dropped.
    void Viewport(int x1, int y1, int x2, int y2, std::optional<int> fill = std::nullopt,
                  std::optional<int> border = std::nullopt);
    // World coordinates over the viewport.
    void Window(Point corner1, Point corner2, WindowKind kind);

    void Line(Point from, Point to, int colour, Shape shape = Shape::LINE, Step step = Step::ABSOLUTE);
    // A line from where the last one ended; a relative `to` counts from there.
    void LineOn(Point to, int colour, Step step = Step::ABSOLUTE);
    // Fills the region around `at` up to pixels of colour `border`: tile bits set take
    // `colour`, clear bits take colour 0.
    void PatternFill(Point at, std::span<const std::uint8_t> tile, int colour, int border);

    // Attribute a shows blue * 65536 + green * 256 + red, components 0 to 63.
    void PaletteEntry(int attribute, std::int64_t value);
    std::uint32_t paletteValue(int attribute) const;
    // What colour number `colour` (0 to 255) shows in the mode now, as 0xAARRGGBB.
    std::uint32_t ShownColour(int colour) const;

    // CP437 text at a 1-based cell of the mode's grid; characters past the last column are dropped.
    void WriteText(int row, int column, std::string_view cp437, int colour, int background = 0);
    std::uint8_t ReadCell(int row, int column) const;

    // Puts back the pixels and text cells of a copy taken in the same mode (a box shown over a chart).
    void RestorePicture(const GraphicsScreen& saved);

    // Framebuffer access in screen pixels.
    int Pixel(int x, int y) const;
    // The picture as 8-bit RGB, three bytes a pixel, row by row.
    std::vector<std::uint8_t> Rgb() const;
    // The picture as 0xAARRGGBB words into `pixels` (at least width * height of them).
    void ArgbInto(std::span<std::uint32_t> pixels) const;

private:
    struct Pixels {
        int x;
        int y;
    };
    void RequireGraphics() const;
    void CheckColour(int colour) const;
    Pixels ToScreen(Point p) const;
    void Plot(int x, int y, int colour);
    void DrawSegment(Pixels a, Pixels b, int colour);
    void DrawShape(Point from, Point to, int colour, Shape shape);
    const PsfFont& Font();
    // What each colour number shows in the mode now, as 0xAARRGGBB.
    std::array<std::uint32_t, 256> ShownColours() const;

    std::set<int> modes_;
    std::string fontFolder_;
    std::optional<ScreenGeometry> geometry_;
    std::vector<std::uint8_t> frame_;
    std::vector<std::uint8_t> cells_;
    std::array<std::uint32_t, 256> palette_{};
    int vx1_ = 0, vy1_ = 0, vx2_ = 0, vy2_ = 0;
    struct World {
        Point low;
        Point high;
        WindowKind kind;
    };
    std::optional<World> window_;
    Point last_;
    std::map<int, PsfFont> fonts_;
    std::uint64_t version_ = 0;
};

}  // namespace graph
