/*
 * Checks the emulated graphics screen pixel by pixel: modes, viewport, window, lines and boxes,
 * pattern fills, palette and text. A mode has to be entered before anything is drawn, and entering
 * one resets the screen, so tests reuse a single screen for several modes. Drawing coordinates
 * pass through the window, if one is set, and then the viewport, while Pixel always takes absolute
 * screen positions. The expected numbers are therefore worked out by hand from the viewport's
 * corners. Refusals surface as ui::DosError, of which the tests compare the number.
 */
#include "graph/graphics_screen.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "ui/dos_error.h"

namespace graph {
namespace {

// Modes 3 to 6 are not among them, which lets a test use 3 as a mode that does not exist here.
const std::set<int> kAllModes = {1, 2, 7, 8, 9, 10, 11, 12, 13};

// Returns the number of the DosError a call raises, or 0 if it raises none, so a call that wrongly
// succeeds fails the comparison with 5. Other exceptions pass through.
int RefusalNumber(auto&& request) {
    try {
        request();
    } catch (const ui::DosError& e) {
        return e.number();
    }
    return 0;
}

// The cell height is the pixel height divided by the text rows: 200 / 25 = 8, 350 / 25 = 14 and
// 480 / 30 = 16. Pixels count from 0 and text cells from 1, hence the different limits tested at
// the far corner.
TEST(GraphicsScreenModes, EveryModeHasItsPixelsAndTextGrid) {
    struct Case {
        int mode, width, height, columns, rows, cellHeight;
    };
    const std::array<Case, 9> cases = {{{1, 320, 200, 40, 25, 8},
                                        {2, 640, 200, 80, 25, 8},
                                        {7, 320, 200, 40, 25, 8},
                                        {8, 640, 200, 80, 25, 8},
                                        {9, 640, 350, 80, 25, 14},
                                        {10, 640, 350, 80, 25, 14},
                                        {11, 640, 480, 80, 30, 16},
                                        {12, 640, 480, 80, 30, 16},
                                        {13, 320, 200, 40, 25, 8}}};
    GraphicsScreen screen(kAllModes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        screen.EnterMode(c.mode);
        const ScreenGeometry& g = screen.geometry();
        EXPECT_EQ(g.width, c.width);
        EXPECT_EQ(g.height, c.height);
        EXPECT_EQ(g.columns, c.columns);
        EXPECT_EQ(g.rows, c.rows);
        EXPECT_EQ(g.cellHeight, c.cellHeight);
        // The far corner pixel exists, one beyond it does not.
        screen.Line({0, 0}, {static_cast<float>(c.width - 1), static_cast<float>(c.height - 1)}, 1);
        EXPECT_EQ(screen.Pixel(c.width - 1, c.height - 1), 1);
        EXPECT_EQ(RefusalNumber([&] { screen.Pixel(c.width, 0); }), 5);
        // The last text cell is usable; one row further is refused.
        screen.WriteText(c.rows, c.columns, "Z", 1);
        EXPECT_EQ(screen.ReadCell(c.rows, c.columns), 'Z');
        EXPECT_EQ(RefusalNumber([&] { screen.WriteText(c.rows + 1, 1, "Z", 1); }), 5);
    }
}

// Mode 12 is refused because this display was built with 2 and 11 only. A refused request leaves
// the screen in text, and drawing is refused again once TextScreen has been called.
TEST(GraphicsScreenModes, RefusesModesTheDisplayCannotShow) {
    GraphicsScreen screen({2, 11});
    EXPECT_EQ(RefusalNumber([&] { screen.EnterMode(12); }), 5);
    EXPECT_EQ(RefusalNumber([&] { screen.EnterMode(3); }), 5);
    EXPECT_FALSE(screen.inGraphics());
    screen.EnterMode(11);
    EXPECT_TRUE(screen.inGraphics());
    screen.TextScreen();
    EXPECT_EQ(RefusalNumber([&] { screen.Line({0, 0}, {1, 1}, 1); }), 5);
}

TEST(GraphicsScreenModes, EnteringAModeClearsTheScreen) {
    GraphicsScreen screen(kAllModes);
    screen.EnterMode(12);
    screen.Viewport(10, 10, 20, 20, 4);
    screen.WriteText(3, 3, "X", 15);
    // Entering the mode that is already active has to clear as thoroughly as changing to another
    // one: pixels, characters and viewport.
    screen.EnterMode(12);
    EXPECT_EQ(screen.Pixel(15, 15), 0);
    EXPECT_EQ(screen.ReadCell(3, 3), ' ');
    // The viewport is the whole screen again.
    screen.Line({0, 0}, {5, 0}, 2);
    EXPECT_EQ(screen.Pixel(0, 0), 2);
}

// Both corners belong to the viewport. The frame is one pixel wide and lies around it, at 133 and
// 596 across and at 56 and 437 down; the pixels beyond keep the background.
TEST(GraphicsScreenViewport, FillsInsideAndFramesJustOutside) {
    GraphicsScreen screen(kAllModes);
    screen.EnterMode(12);
    screen.Viewport(134, 57, 595, 436, 5, 14);
    EXPECT_EQ(screen.Pixel(134, 57), 5);
    EXPECT_EQ(screen.Pixel(595, 436), 5);
    EXPECT_EQ(screen.Pixel(133, 56), 14);
    EXPECT_EQ(screen.Pixel(596, 437), 14);
    EXPECT_EQ(screen.Pixel(133, 200), 14);
    EXPECT_EQ(screen.Pixel(300, 437), 14);
    EXPECT_EQ(screen.Pixel(132, 200), 0);
    EXPECT_EQ(screen.Pixel(300, 438), 0);
}

TEST(GraphicsScreenViewport, PlacesAndClipsDrawing) {
    GraphicsScreen screen(kAllModes);
    screen.EnterMode(7);
    screen.Viewport(100, 50, 149, 99);
    // Pixel coordinates count from the viewport's corner.
    screen.Line({0, 0}, {0, 0}, 3);
    EXPECT_EQ(screen.Pixel(100, 50), 3);
    // A line across the whole screen stays inside the viewport.
    screen.Line({-500, 10}, {500, 10}, 2);
    EXPECT_EQ(screen.Pixel(100, 60), 2);
    EXPECT_EQ(screen.Pixel(149, 60), 2);
    EXPECT_EQ(screen.Pixel(99, 60), 0);
    EXPECT_EQ(screen.Pixel(150, 60), 0);
    // Mode 7 is 320 pixels wide, so column 319 is the last that a viewport may include.
    EXPECT_EQ(RefusalNumber([&] { screen.Viewport(0, 0, 320, 10); }), 5);
}

// The window is stretched over the viewport, so 0 and 11.75 fall on columns 134 and 595. UPWARD
// puts the smaller y at the bottom, row 436; SCREEN_WISE puts it at the top, row 57.
TEST(GraphicsScreenWindow, UpwardAndScreenWiseCorners) {
    GraphicsScreen screen(kAllModes);
    screen.EnterMode(12);
    screen.Viewport(134, 57, 595, 436);
    // Corners given in either order mean the same window.
    screen.Window({11.75f, 100}, {0, 0}, WindowKind::UPWARD);
    screen.Line({0, 0}, {0, 0}, 9);
    screen.Line({11.75f, 100}, {11.75f, 100}, 10);
    EXPECT_EQ(screen.Pixel(134, 436), 9);
    EXPECT_EQ(screen.Pixel(595, 57), 10);

    screen.Window({0, 0}, {11.75f, 100}, WindowKind::SCREEN_WISE);
    screen.Line({0, 0}, {0, 0}, 11);
    screen.Line({0, 50}, {0, 50}, 12);
    EXPECT_EQ(screen.Pixel(134, 57), 11);
    EXPECT_EQ(screen.Pixel(134, 57 + 190), 12);  // 379 / 2 = 189.5, rounded up
    // Two corners with the same x leave no width to scale by.
    EXPECT_EQ(RefusalNumber([&] { screen.Window({1, 0}, {1, 5}, WindowKind::UPWARD); }), 5);
}

// A RELATIVE end point is an offset from the start: (10, 10) and (5, 0) end at (15, 10). LineOn
// starts where the last line ended, so the two calls go on to (15, 20) and from there back to (10,
// 20).
TEST(GraphicsScreenLines, RelativeAndContinuedLines) {
    GraphicsScreen screen(kAllModes);
    screen.EnterMode(8);
    screen.Line({10, 10}, {5, 0}, 1, Shape::LINE, Step::RELATIVE);
    EXPECT_EQ(screen.Pixel(15, 10), 1);
    EXPECT_EQ(screen.Pixel(16, 10), 0);
    screen.LineOn({15, 20}, 2);
    EXPECT_EQ(screen.Pixel(15, 15), 2);
    EXPECT_EQ(screen.Pixel(15, 20), 2);
    screen.LineOn({-5, 0}, 3, Step::RELATIVE);
    EXPECT_EQ(screen.Pixel(10, 20), 3);
    EXPECT_EQ(screen.Pixel(9, 20), 0);
    // A diagonal touches one pixel per column.
    screen.Line({100, 100}, {110, 110}, 4);
    for (int i = 0; i <= 10; ++i) EXPECT_EQ(screen.Pixel(100 + i, 100 + i), 4);
    EXPECT_EQ(screen.Pixel(101, 100), 0);
}

// The box ends at 67 + 0.75 * 230 / 1.75 = 165.57, drawn in column 166. Its top, 179 - 79.5 =
// 99.5, is drawn in row 100, so row 99 stays clear.
TEST(GraphicsScreenBoxes, OutlineAndFilledBoxInAChartWindow) {
    GraphicsScreen screen(kAllModes);
    screen.EnterMode(1);
    screen.Viewport(67, 20, 297, 179, 0);
    screen.Window({0, 0}, {1.75f, 100}, WindowKind::UPWARD);
    // x: 230 pixels over 1.75 units; y: 159 pixels over 100 units.
    screen.Line({0, 0}, {0.75f, 50}, 2, Shape::FILLED_BOX);  // right edge 67 + 98.57, top 179 - 79.5
    EXPECT_EQ(screen.Pixel(67, 179), 2);
    EXPECT_EQ(screen.Pixel(166, 100), 2);
    EXPECT_EQ(screen.Pixel(167, 100), 0);
    EXPECT_EQ(screen.Pixel(120, 99), 0);

    // The second box runs from 67 + 131.43 = 198.43, column 198, to the viewport's last column,
    // 297. Its top is row 100 as before.
    screen.Line({1, 0}, {1.75f, 50}, 3, Shape::BOX);
    EXPECT_EQ(screen.Pixel(198, 179), 3);
    EXPECT_EQ(screen.Pixel(297, 100), 3);
    EXPECT_EQ(screen.Pixel(250, 100), 3);
    EXPECT_EQ(screen.Pixel(250, 140), 0);  // hollow
}

// Each tile byte is one row of eight pixels, the highest bit leftmost. The pattern is anchored to
// the screen and not to the figure, so neighbouring fills line up.
TEST(GraphicsScreenFill, TilesTheInsideOfAnOutline) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> tile;
    };
    const std::array<Case, 3> cases = {{{"diagonal A", {kDiagonalA.begin(), kDiagonalA.end()}},
                                        {"diagonal B", {kDiagonalB.begin(), kDiagonalB.end()}},
                                        {"checker", {kChecker.begin(), kChecker.end()}}}};
    GraphicsScreen screen(kAllModes);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        screen.EnterMode(2);
        screen.Line({100, 50}, {140, 80}, 1, Shape::BOX);
        screen.PatternFill({120, 65}, c.tile, 1, 1);
        // The scan reaches ten pixels beyond the box on every side, so paint that leaks through
        // the outline is found as well.
        for (int y = 40; y <= 90; ++y) {
            for (int x = 90; x <= 150; ++x) {
                const bool edge = ((x == 100 || x == 140) && y >= 50 && y <= 80) ||
                                  ((y == 50 || y == 80) && x >= 100 && x <= 140);
                const bool inside = x > 100 && x < 140 && y > 50 && y < 80;
                // Row y uses byte y modulo the tile's length, and column x the bit 0x80 >> (x %
                // 8): for x = 101 that is 0x80 >> 5 = 0x04.
                const bool bit = (c.tile[static_cast<std::size_t>(y) % c.tile.size()] & (0x80 >> (x % 8))) != 0;
                const int expected = edge ? 1 : inside && bit ? 1 : 0;
                ASSERT_EQ(screen.Pixel(x, y), expected) << x << "," << y;
            }
        }
    }
}

TEST(GraphicsScreenFill, FillsABarOutlineGivenInWorldUnits) {
    GraphicsScreen screen(kAllModes);
    screen.EnterMode(10);
    screen.Viewport(134, 35, 595, 314, 0);
    screen.Window({0, 0}, {2.75f, 100}, WindowKind::UPWARD);
    // The bar spans x 134 to 194 (0.36 of 461 / 2.75) and y 175 to 314 (50 of 279 / 100).
    screen.Line({0, 0}, {0.36f, 50}, 2, Shape::BOX);
    // The starting point is given in window units like the bar and has to lie inside it. Here it
    // falls near column 164, row 244.
    screen.PatternFill({0.18f, 25}, kChecker, 2, 2);
    EXPECT_EQ(screen.Pixel(134, 250), 2);
    EXPECT_EQ(screen.Pixel(194, 250), 2);
    EXPECT_EQ(screen.Pixel(160, 175), 2);
    EXPECT_EQ(screen.Pixel(160, 250), 0);  // checker row 85 leaves pixel 0 of each 8 clear
    EXPECT_EQ(screen.Pixel(161, 250), 2);
    EXPECT_EQ(screen.Pixel(160, 251), 2);
    EXPECT_EQ(screen.Pixel(161, 174), 0);  // above the bar
    EXPECT_EQ(screen.Pixel(197, 251), 0);  // beside it
}

// Only the border colour, 14 here, stops a fill. None is on the screen at first, so the paint
// covers the line in colour 3 and ends at the edges of the viewport.
TEST(GraphicsScreenFill, StopsAtTheViewportAndNotOnOtherColours) {
    GraphicsScreen screen(kAllModes);
    screen.EnterMode(12);
    screen.Viewport(10, 10, 29, 29);
    screen.Line({5, 0}, {5, 19}, 3);  // a line of another colour does not bound the fill
    // One row with all eight bits set paints every pixel, leaving no gaps that could be taken for
    // a boundary.
    const std::array<std::uint8_t, 1> solid = {255};
    screen.PatternFill({1, 1}, solid, 9, 14);
    EXPECT_EQ(screen.Pixel(10, 10), 9);
    EXPECT_EQ(screen.Pixel(29, 29), 9);
    EXPECT_EQ(screen.Pixel(15, 15), 9);
    EXPECT_EQ(screen.Pixel(9, 9), 0);
    EXPECT_EQ(screen.Pixel(30, 15), 0);
    // Starting on the border colour fills nothing.
    screen.Line({2, 2}, {2, 2}, 14);
    screen.PatternFill({2, 2}, solid, 4, 14);
    EXPECT_EQ(screen.Pixel(12, 12), 14);
    EXPECT_EQ(screen.Pixel(13, 12), 9);
}

TEST(GraphicsScreenPalette, EntriesHoldBlueGreenRedAndRefuseBadValues) {
    GraphicsScreen screen(kAllModes);
    screen.EnterMode(11);
    // The value is blue * 65536 + green * 256 + red, each from 0 to 63: here blue 30, green 28 and
    // red 8.
    const std::int64_t value = 30 * 65536 + 28 * 256 + 8;
    screen.PaletteEntry(0, value);
    EXPECT_EQ(screen.paletteValue(0), value);
    // After EnterMode every pixel has colour 0, so the first one shows the new entry. Rgb gives
    // red first and widens 0 to 63 into 0 to 255 with whole-number division: 8 * 255 / 63 = 32.
    const std::vector<std::uint8_t> rgb = screen.Rgb();
    EXPECT_EQ(rgb.at(0), 8 * 255 / 63);
    EXPECT_EQ(rgb.at(1), 28 * 255 / 63);
    EXPECT_EQ(rgb.at(2), 30 * 255 / 63);
    // 64 is one more than the red part may hold.
    EXPECT_EQ(RefusalNumber([&] { screen.PaletteEntry(1, 64); }), 5);
    EXPECT_EQ(RefusalNumber([&] { screen.PaletteEntry(2, 0); }), 5);  // two colours only
    EXPECT_EQ(RefusalNumber([&] { screen.PaletteEntry(1, -1); }), 5);
}

// Row 2, column 3 covers x from 16 to 23 and y from h to 2h - 1. The loops take one pixel more on
// each side, which shows a glyph that is too large or misplaced.
TEST(GraphicsScreenText, GlyphsFillTheModesCells) {
    // CP437 219 is the full block: every pixel of the cell takes the text colour.
    GraphicsScreen screen(kAllModes);
    for (int mode : {1, 9, 12}) {
        SCOPED_TRACE(mode);
        screen.EnterMode(mode);
        const int h = screen.geometry().cellHeight;
        screen.WriteText(2, 3, "\xDB", 14);
        for (int y = h - 1; y <= 2 * h; ++y) {
            for (int x = 15; x <= 24; ++x) {
                const bool inCell = x >= 16 && x < 24 && y >= h && y < 2 * h;
                ASSERT_EQ(screen.Pixel(x, y), inCell ? 14 : 0) << x << "," << y;
            }
        }
        EXPECT_EQ(screen.ReadCell(2, 3), 0xDB);
        EXPECT_EQ(screen.ReadCell(2, 4), ' ');
    }
}

TEST(GraphicsScreenText, LettersDrawInTextAndBackgroundColours) {
    GraphicsScreen screen(kAllModes);
    screen.EnterMode(12);
    // The viewport is filled with a third colour, so a pixel the letter leaves unpainted is
    // neither 15 nor 1 and is missing from the count.
    screen.Viewport(0, 0, 639, 479, 5);
    screen.WriteText(1, 1, "A", 15, 1);
    int text = 0;
    int background = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int p = screen.Pixel(x, y);
            text += p == 15;
            background += p == 1;
        }
    }
    EXPECT_GT(text, 10);
    // Text and background together have to account for all 128 pixels of the cell.
    EXPECT_EQ(text + background, 8 * 16);
    EXPECT_EQ(screen.Pixel(8, 0), 5);
}

// Positions start at 1, so row 0 and column 0 are refused, as is column 41 in a mode with 40. Text
// that merely runs past the last column is no error: the C is dropped and does not wrap to row 2.
TEST(GraphicsScreenText, CellsOutsideTheGridAndTextPastTheRowEnd) {
    GraphicsScreen screen(kAllModes);
    screen.EnterMode(13);
    EXPECT_EQ(RefusalNumber([&] { screen.WriteText(5, 0, "-1,234", 1); }), 5);
    EXPECT_EQ(RefusalNumber([&] { screen.WriteText(0, 5, "x", 1); }), 5);
    EXPECT_EQ(RefusalNumber([&] { screen.ReadCell(1, 41); }), 5);
    screen.WriteText(1, 39, "ABC", 1);
    EXPECT_EQ(screen.ReadCell(1, 39), 'A');
    EXPECT_EQ(screen.ReadCell(1, 40), 'B');
    EXPECT_EQ(screen.ReadCell(2, 1), ' ');
}

TEST(GraphicsScreenText, MissingGlyphsDrawTheFallback) {
    // The 8-line font has no glyphs for CP437 158 and 169; both show the same visible fallback.
    GraphicsScreen screen(kAllModes);
    screen.EnterMode(7);
    screen.WriteText(1, 1, "\x9E\xA9", 1);
    int lit = 0;
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // The second character sits one cell, eight pixels, to the right, so equal pixels mean
            // the same glyph was drawn twice.
            ASSERT_EQ(screen.Pixel(x, y), screen.Pixel(x + 8, y)) << x << "," << y;
            lit += screen.Pixel(x, y);
        }
    }
    EXPECT_GT(lit, 0);
    // The cell remembers the code that was written and not that of the glyph shown in its place.
    EXPECT_EQ(screen.ReadCell(1, 1), 0x9E);
}

}  // namespace
}  // namespace graph
