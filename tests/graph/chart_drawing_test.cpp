/*
 * Draws charts on an in-memory screen and checks them by single pixels, counted areas, text cells
 * and whole pictures. Chart builds the data, Draw puts the bar count and 3D flag into the settings
 * and calls DrawChart, and the tests then read the screen. LayOutChart and ScaleChart are also
 * tested alone, as the pixel positions expected elsewhere follow from their results. The snapshot
 * tests compare a drawn chart with a stored PNG, which an environment variable can have rewritten.
 */
#include "graph/program/chart_drawing.h"

#include <gtest/gtest.h>
#include <png.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "graph/png_writer.h"
#include "graph/program/chart_layout.h"
#include "graph/program/chart_months.h"
#include "graph/program/chart_scale.h"
#include "ui/dos_error.h"

namespace graph {
namespace {

const std::set<int> kAllModes = {1, 2, 7, 8, 9, 10, 11, 12, 13};

// A chart of one point per value of the first series, labelled Jan, Feb, ...
ChartData Chart(std::initializer_list<std::vector<double>> series) {
    // Series and points both count from 1. The last series sets pointCount, so the series given
    // should be equally long: a shorter last one would hide the later points of the others.
    ChartData data;
    int k = 1;
    for (const std::vector<double>& values : series) {
        data.pointCount = static_cast<int>(values.size());
        for (int i = 1; i <= data.pointCount; ++i) data.Value(k, i) = values.at(static_cast<std::size_t>(i - 1));
        ++k;
    }
    for (int i = 1; i <= data.pointCount; ++i) data.labels.at(static_cast<std::size_t>(i - 1)) = ChartMonth(i);
    data.legends = {"MONTH", "BUDGET", "Y-T-D"};
    data.title = "BAR GRAPH DEMO";
    return data;
}

class ChartDrawing : public ::testing::Test {
protected:
    GraphicsScreen screen{kAllModes};
    ChartSettings settings;

    // Both settings are overwritten at each call, so nothing carries over from an earlier Draw in
    // the same test. The mode must be one FindDisplayMode knows, since its result is dereferenced.
    void Draw(const ChartData& data, int mode, int bars = 1, int threeD = 1) {
        settings.barsPerMonth = bars;
        settings.threeD = threeD;
        DrawChart(screen, data, settings, *FindDisplayMode(mode));
    }
    std::string Cells(int row, int column, int length) const {
        std::string text;
        for (int c = column; c < column + length; ++c) text += static_cast<char>(screen.ReadCell(row, c));
        return text;
    }
    std::string Row(int row) const { return Cells(row, 1, screen.geometry().columns); }
    // Both corners belong to the rectangle, so x 320 to 396 counts 77 columns, not 76.
    int Count(int colour, int x1, int y1, int x2, int y2) const {
        int count = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) count += screen.Pixel(x, y) == colour;
        return count;
    }
    // Every pixel of the rectangle shows `tile` in `colour` on colour 0.
    void ExpectTiled(int x1, int y1, int x2, int y2, std::span<const std::uint8_t> tile, int colour) const {
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) {
                // A tile has one byte a row, its high bit leftmost. The pattern is anchored to the
                // screen and not to the bar: pixel x = 136 takes bit 0x80 because 136 % 8 is 0,
                // wherever the bar begins.
                const bool set = (tile[static_cast<std::size_t>(y) % tile.size()] & (0x80 >> (x % 8))) != 0;
                ASSERT_EQ(screen.Pixel(x, y), set ? colour : 0) << x << "," << y;
            }
        }
    }
    // Gives 0 when the chart was drawn, otherwise the number of the DosError. Other exceptions
    // pass through and fail the test.
    int Refusal(const ChartData& data, int mode, int bars = 1) {
        try {
            Draw(data, mode, bars);
        } catch (const ui::DosError& e) {
            return e.number();
        }
        return 0;
    }
};

TEST(ChartLayoutTable, PixelsOfPlotStripsAndLegendForEverySize) {
    struct Case {
        int mode, px1, px2, py1, py2, scaleX1, scaleX2, monthY1, monthY2, legendHeight;
    };
    // The strips lie against the plot: the value scale ends one pixel left of it (133 and 134),
    // and the month strip starts one or two rows below it (179 and 180, or 436 and 438).
    const std::array<Case, 4> cases = {{
        {7, 67, 297, 20, 179, 64, 66, 180, 183, 198},
        {8, 134, 595, 20, 179, 129, 133, 180, 183, 198},
        {9, 134, 595, 35, 314, 129, 133, 316, 320, 348},
        {12, 134, 595, 57, 436, 129, 133, 438, 445, 479},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const ChartLayout l = LayOutChart(*FindScreenGeometry(c.mode));
        EXPECT_EQ(l.px1, c.px1);
        EXPECT_EQ(l.px2, c.px2);
        EXPECT_EQ(l.py1, c.py1);
        EXPECT_EQ(l.py2, c.py2);
        EXPECT_EQ(l.scaleX1, c.scaleX1);
        EXPECT_EQ(l.scaleX2, c.scaleX2);
        EXPECT_EQ(l.monthY1, c.monthY1);
        EXPECT_EQ(l.monthY2, c.monthY2);
        EXPECT_EQ(l.legendHeight, c.legendHeight);
    }
    // Halves go to the even neighbour, so 2.5 goes down and 3.5 goes up. Rounding halves away from
    // zero would shift some edges by a pixel.
    EXPECT_EQ(Nearest(2.5), 2);
    EXPECT_EQ(Nearest(3.5), 4);
    EXPECT_EQ(Nearest(-2.5), -2);
}

TEST(ChartScaleRule, ExtentOfTheValues) {
    // The factors are floats widened to double, as 1.2f is about 1.20000005. The plain double 1.2
    // would differ by far more than EXPECT_DOUBLE_EQ allows.
    const double headroom = static_cast<double>(1.2f);
    const double footroom = static_cast<double>(1.05f);
    struct Case {
        const char* name;
        ChartData data;
        int bars;
        double yMin, yMax;
    };
    // The top is the highest value x 1.2 and the bottom the lowest x 1.05, with 0 always in range.
    // When all values are equal the top is taken from 100 above them, so 50 gives 150 x 1.2 and a
    // chart of zeros still has a height. For -500 that is still below 0, so the base line remains
    // the top.
    const std::vector<Case> cases = {
        {"all 50", Chart({{50, 50, 50}}), 1, 0, 150 * headroom},
        {"all 0", Chart({{0, 0}}), 1, 0, 100 * headroom},
        {"-200 to 300", Chart({{-200, 300}}), 1, -200 * footroom, 300 * headroom},
        {"all negative keeps the base line", Chart({{-50, -80}}), 1, -80 * footroom, 0},
        {"all equal and negative", Chart({{-500, -500}}), 1, -500 * footroom, 0},
        {"series beyond barsPerMonth ignored", Chart({{10, 20}, {1000, 1000}, {-5, -5}}), 1, 0, 20 * headroom},
        {"every series counts", Chart({{10, 20}, {1000, 1000}, {-5, -5}}), 3, -5 * footroom, 1000 * headroom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChartScale scale = ScaleChart(c.data, c.bars);
        EXPECT_DOUBLE_EQ(scale.yMin, c.yMin);
        EXPECT_DOUBLE_EQ(scale.yMax, c.yMax);
    }
}

TEST_F(ChartDrawing, PlotAreaIsFilledAndFramedInEveryMode) {
    for (const DisplayMode& mode : kDisplayModes) {
        SCOPED_TRACE(mode.mode);
        Draw(Chart({{10, 20}}), mode.mode);
        const ChartLayout l = LayOutChart(screen.geometry());
        // The top corners lie above every bar.
        EXPECT_EQ(screen.Pixel(l.px1, l.py1), mode.plotFill);
        EXPECT_EQ(screen.Pixel(l.px2, l.py1), mode.plotFill);
        EXPECT_EQ(screen.Pixel(l.px1 - 1, l.py1 - 1), mode.axisColour);
        EXPECT_EQ(screen.Pixel(l.px2 + 1, l.py1 + 3), mode.axisColour);
        EXPECT_EQ(screen.Pixel(l.px2 + 1, l.py2 + 1), mode.axisColour);
        // The frame is one pixel thick: the column just outside it keeps the background.
        EXPECT_EQ(screen.Pixel(l.px2 + 2, l.py1 + 3), 0);
        EXPECT_EQ(screen.Pixel(0, 0), 0);
    }
    // Mode 11 shows its two colours as set for the chart.
    Draw(Chart({{10, 20}}), 11);
    EXPECT_EQ(screen.paletteValue(0), 30u * 65536 + 28 * 256 + 8);
    EXPECT_EQ(screen.paletteValue(1), 47u * 65536 + 36 * 256 + 8);
}

TEST_F(ChartDrawing, ThreeDBarsAndASmallBarThinningTheDepthOfItselfAndLaterBars) {
    // VGA: x 0 to 2.75 over 134-595, y 0 to 120 over 436-57; depth 0.15 x 120 / 2.75 = 6.5.
    Draw(Chart({{100, 4, 100}}), 12);
    // One unit across is 461 / 2.75 = 167.6 pixels, so a face 0.45 wide ends at 134 + 75 = 209.
    // Column 230 lies beyond it.
    EXPECT_EQ(screen.Pixel(170, 300), 11);  // front face, 0.45 wide: 134 to 209
    EXPECT_EQ(screen.Pixel(230, 300), 5);
    EXPECT_EQ(screen.Pixel(280, 415), 14);  // floor behind bar 1 at depth 6.5
    EXPECT_EQ(screen.Pixel(280, 430), 5);
    // Bar 2 (4) cuts the depth to 2: its floor and bar 3's top edge sit lower.
    EXPECT_EQ(screen.Pixel(450, 430), 14);
    EXPECT_EQ(screen.Pixel(450, 415), 5);
    // One unit up is 379 / 120 = 3.16 pixels, so 102 falls on row 114. At the first depth of 6.5
    // the edge would be near row 100, so this pixel tells whether the thinning lasts beyond bar 2.
    EXPECT_EQ(screen.Pixel(528, 114), 11);  // bar 3's top edge at 100 + 2
    EXPECT_EQ(screen.Pixel(528, 117), 5);
    EXPECT_EQ(screen.Pixel(528, 121), 11);  // its front face, from 100 down
}

TEST_F(ChartDrawing, NegativeValuesAndThreeDOffGiveFlatBarsThreeQuartersWide) {
    // y -210 to 360 over 436-57: the base line 0 lies at 296, -200 at 429.
    Draw(Chart({{-200, 300}}), 12);
    EXPECT_EQ(screen.Pixel(300, 350), 11);  // hangs below the base line
    EXPECT_EQ(screen.Pixel(300, 290), 5);
    EXPECT_EQ(screen.Pixel(300, 433), 5);
    EXPECT_EQ(screen.Pixel(340, 350), 5);  // 0.75 wide: 134 to 332
    EXPECT_EQ(screen.Pixel(500, 200), 11);
    EXPECT_EQ(Count(14, 135, 58, 594, 435), 0);  // no floor lines
    EXPECT_EQ(Cells(28, 12, 4), "-210");
    EXPECT_EQ(Cells(4, 13, 3), "360");

    // The values of the 3D test again, with the flag off. Column 230 was background there, past
    // the face ending at 209; a flat bar 0.75 wide reaches about 260 and covers it.
    Draw(Chart({{100, 4, 100}}), 12, 1, 0);
    EXPECT_EQ(screen.Pixel(230, 300), 11);
    EXPECT_EQ(Count(14, 135, 58, 594, 435), 0);
}

TEST_F(ChartDrawing, EveryValueNegativeKeepsTheHighestBarInView) {
    // The top is the base line 0, so the bar of -50 shows from row 57 down.
    Draw(Chart({{-50, -100}}), 12);
    EXPECT_EQ(screen.Pixel(200, 60), 11);
    EXPECT_EQ(Cells(4, 15, 1), "0");
    EXPECT_EQ(Cells(28, 12, 4), "-105");
}

TEST_F(ChartDrawing, GroupedBarsInColourModes) {
    // EGA MED: x 0 to 1.75 over 134-595, y 0 to 120 over 179-20 (1.325 pixels a unit).
    const ChartData three = Chart({{50, 30}, {80, 40}, {90, 100}});
    // With three series the bars are 0.2 wide and start 0.25 apart, at 263 pixels a unit: the
    // second starts at 134 + 66 = 200. The columns after the third, from 0.7 to 1, stay empty up
    // to the next point.
    Draw(three, 8, 3);
    EXPECT_EQ(screen.Pixel(160, 150), 1);  // 0 to 0.2
    EXPECT_EQ(screen.Pixel(226, 100), 2);  // 0.25 to 0.45, up to 73
    EXPECT_EQ(screen.Pixel(292, 70), 3);   // 0.5 to 0.7, up to 60
    EXPECT_EQ(screen.Pixel(160, 110), 5);  // above bar 1 (113)
    EXPECT_EQ(screen.Pixel(193, 150), 5);  // between the bars
    EXPECT_EQ(screen.Pixel(358, 150), 5);

    // VGA with two series: y 0 to 96 over 436-57; the third series does not count.
    Draw(three, 12, 2);
    EXPECT_EQ(screen.Pixel(180, 300), 9);  // 0 to 0.36, up to 239
    EXPECT_EQ(screen.Pixel(180, 230), 5);
    EXPECT_EQ(screen.Pixel(280, 200), 11);  // 0.4 to 0.76, up to 120
    EXPECT_EQ(screen.Pixel(234, 300), 5);
    // The top comes from the series drawn: 80 x 1.2 = 96. Had the third series counted, its 100
    // would have made it 120.
    EXPECT_EQ(Cells(4, 14, 2), "96");
}

TEST_F(ChartDrawing, PatternModesTellTheSeriesApartByFills) {
    const ChartData three = Chart({{50, 30}, {80, 40}, {90, 100}});
    Draw(three, 2, 3);
    // Outlines in the series colours, the insides tiled; nothing leaks into the gaps.
    EXPECT_EQ(screen.Pixel(134, 150), 1);
    EXPECT_EQ(screen.Pixel(200, 150), 2);
    EXPECT_EQ(screen.Pixel(266, 150), 3);
    // The rectangles stay inside the outlines, which have the plain series colour and would break
    // the pattern.
    ExpectTiled(136, 115, 184, 177, kDiagonalA, 1);
    ExpectTiled(202, 75, 251, 177, kDiagonalB, 2);
    ExpectTiled(268, 62, 316, 177, kChecker, 3);
    // The gap between the third bar of point 1, ending near 318, and the first bar of point 2,
    // starting near 397. All 77 x 158 pixels must be background; a fill escaping its outline would
    // show here.
    EXPECT_EQ(Count(0, 320, 21, 396, 178), 77 * 158);
    // The legend's boxes show the same fills; the third is outlined in the second colour.
    ExpectTiled(150, 11, 157, 15, kDiagonalA, 1);
    ExpectTiled(287, 11, 294, 15, kDiagonalB, 2);
    ExpectTiled(446, 11, 453, 15, kChecker, 2);
    EXPECT_EQ(Cells(2, 22, 5), "MONTH");
    EXPECT_EQ(Cells(2, 40, 6), "BUDGET");
    EXPECT_EQ(Cells(2, 60, 5), "Y-T-D");

    // Two series: the first filled solid, the second checkered.
    Draw(three, 11, 2);
    EXPECT_EQ(screen.Pixel(180, 300), 1);
    EXPECT_EQ(screen.Pixel(181, 301), 1);
    ExpectTiled(241, 130, 332, 430, kChecker, 2);
}

TEST_F(ChartDrawing, LegendBoxesInColourModes) {
    Draw(Chart({{50, 30}, {80, 40}, {90, 100}}), 8, 3);
    EXPECT_EQ(screen.Pixel(153, 13), 1);
    EXPECT_EQ(screen.Pixel(290, 13), 2);
    EXPECT_EQ(screen.Pixel(449, 13), 3);

    // One series: legend 1 with a box in colour 2, in the 40-column layout.
    Draw(Chart({{50, 30}}), 7);
    EXPECT_EQ(Cells(2, 13, 5), "MONTH");
    EXPECT_EQ(screen.Pixel(79, 13), 2);
    // Only the legends of series drawn are written, although the data holds three.
    EXPECT_EQ(Cells(2, 22, 6), "      ");

    // VGA: row 3, window 30 rows over 1-478.
    Draw(Chart({{50, 30}}), 12);
    EXPECT_EQ(Cells(3, 22, 5), "MONTH");
    EXPECT_EQ(screen.Pixel(153, 40), 11);
}

TEST_F(ChartDrawing, TitleCentredAndModeNameEndingBeforeTheLastColumn) {
    struct Case {
        int mode, row, column;
    };
    // The columns fit a centre at 48 on 80-column screens and at 24 on 40-column ones: 48 - 14 / 2
    // = 41 and 24 - 7 = 17. In modes 11 and 12 the title goes to row 2, while the mode name stays
    // on row 1.
    const std::array<Case, 4> cases = {{{12, 2, 41}, {11, 2, 41}, {9, 1, 41}, {1, 1, 17}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        Draw(Chart({{10, 20}}), c.mode);
        EXPECT_EQ(Cells(c.row, c.column, 14), "BAR GRAPH DEMO");
        const std::string_view name = FindDisplayMode(c.mode)->name;
        const int columns = screen.geometry().columns;
        EXPECT_EQ(Cells(1, columns - static_cast<int>(name.size()), static_cast<int>(name.size())), name);
        EXPECT_EQ(Cells(1, columns, 1), " ");
    }
    // Centred by the trimmed title, written as it is.
    ChartData padded = Chart({{10, 20}});
    padded.title = "  NET WORTH  ";
    Draw(padded, 8);
    // The trimmed title has 9 characters, so it starts at 48 - 4 = 44 with its blanks still in
    // front. Centring by all 13 would start it at 42.
    EXPECT_EQ(Cells(1, 44, 13), "  NET WORTH  ");
}

TEST_F(ChartDrawing, ModeNameWinsWhereALongTitleReachesIt) {
    ChartData data = Chart({{10, 20}});
    data.title = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    Draw(data, 7);
    // The 25 letters start at column 12 and would end at 36. The mode name takes 33 to 39, so V to
    // Y are lost and column 40 stays blank.
    EXPECT_EQ(Row(1), std::string(11, ' ') + "ABCDEFGHIJKLMNOPQRSTU" + "EGA LOW ");
}

TEST_F(ChartDrawing, ValueScaleHasALabelAndATickOnEverySecondLabelRow) {
    // 0 to 120: labels step by 10 over 13 rows in the 640x480 modes, by 12 over 11 rows elsewhere.
    Draw(Chart({{0, 100}}), 12);
    for (int r = 28; r >= 4; r -= 2) {
        // Two rows make one step of 120 / 12 = 10, hence 5 a row: row 26 reads 10 and row 4 reads
        // 120. Labels are set flush right, ending in column 15 with a blank after them.
        const std::string label = std::to_string((28 - r) * 5);
        EXPECT_EQ(Cells(r, 16 - static_cast<int>(label.size()), static_cast<int>(label.size()) + 1), label + " ");
    }
    EXPECT_EQ(Row(27), std::string(80, ' '));
    // Column 131 runs through the scale strip, so each one-pixel tick counts once: 13 labels, 13
    // ticks. Column 128 lies just left of the strip and must be empty.
    EXPECT_EQ(Count(14, 131, 57, 131, 436), 13);
    EXPECT_EQ(Count(14, 128, 57, 128, 436), 0);

    Draw(Chart({{0, 100}}), 9);
    EXPECT_EQ(Cells(23, 15, 1), "0");
    EXPECT_EQ(Cells(21, 14, 2), "12");
    EXPECT_EQ(Cells(3, 13, 3), "120");
    EXPECT_EQ(Count(14, 131, 35, 131, 314), 11);
}

TEST_F(ChartDrawing, FortyColumnLabelsOfSevenOrMoreCharactersLoseTheirLastThree) {
    // 0 to 1,481,480 (1,234,567 x 1.2).
    Draw(Chart({{0, 1234567}}), 13);
    // The full label would be 1,481,480. Its last three digits go but the comma before them stays,
    // and what is left ends in column 7.
    EXPECT_EQ(Cells(3, 1, 8), " 1,481, ");
    // One step up is 148,148, exactly seven characters and so the shortest label that is cut.
    EXPECT_EQ(Cells(21, 1, 8), "   148, ");
    EXPECT_EQ(Cells(23, 1, 8), "      0 ");
    // The same chart in 80 columns keeps every digit.
    Draw(Chart({{0, 1234567}}), 8);
    EXPECT_EQ(Cells(3, 7, 10), "1,481,480 ");
}

TEST_F(ChartDrawing, MonthLabelsUnderEveryPointOrEverySecondInFortyColumns) {
    const std::vector<double> year(12, 10);
    Draw(Chart({year}), 12);
    // A month is 461 / 11.75 = 39.2 pixels or 4.9 columns wide, so the rounded starts are five
    // columns apart except once, from 53 to 57.
    const std::array<int, 12> columns = {18, 23, 28, 33, 38, 43, 48, 53, 57, 62, 67, 72};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Cells(30, columns.at(static_cast<std::size_t>(i)), 3), ChartMonth(i + 1));
    }
    EXPECT_EQ(Count(14, 134, 441, 595, 441), 12);  // one tick a month in the strip 438-445

    Draw(Chart({year}), 7);
    // At 40 columns twelve names would run into each other, so every second month is named, and
    // only the named ones get a tick.
    EXPECT_EQ(Row(25), std::string(8, ' ') + "Jan  Mar  May  Jul  Sep  Nov    ");
    EXPECT_EQ(Count(14, 67, 181, 297, 181), 6);

    // A single point is labelled at the strip's start.
    Draw(Chart({{10}}), 8);
    EXPECT_EQ(Cells(25, 18, 4), "Jan ");
}

TEST_F(ChartDrawing, ChartsThatCannotBeDrawnAreRefused) {
    struct Case {
        const char* name;
        ChartData data;
        int mode, bars;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // A label has to fit left of the scale: 7 characters in 40 columns, 15 in 80. The 40-column
    // case gives 148,148,152, which is still 8 characters after losing its last three digits. The
    // values must be finite and within single precision, and the bars 1 to 3.
    const std::vector<Case> cases = {
        {"no point", Chart({{}}), 12, 1},
        {"40-column label of 8 characters", Chart({{0, 123456789}}), 7, 1},
        {"80-column label of 16 characters", Chart({{0, 1e13}}), 8, 1},
        {"not a number", Chart({{10, std::nan("")}}), 12, 1},
        {"infinite", Chart({{10, inf}}), 12, 1},
        {"beyond single precision", Chart({{10, 1e39}}), 12, 1},
        {"no bars", Chart({{10, 20}}), 12, 0},
        {"four bars", Chart({{10, 20}}), 12, 4},
    };
    for (const Case& c : cases) EXPECT_EQ(Refusal(c.data, c.mode, c.bars), 5) << c.name;
    // A label of 15 characters still fits in 80 columns (10^12 x 1.2f).
    EXPECT_EQ(Refusal(Chart({{0, 1e12}}), 8), 0);
    // Fills columns 1 to 15 completely. The digits after 1200000 come from 1.2f being slightly
    // more than 1.2.
    EXPECT_EQ(Cells(3, 1, 15), "1200000,047,683");
}

// Snapshots of whole charts; ORVEX_UPDATE_SNAPSHOTS=1 writes them anew.
class ChartSnapshot : public ChartDrawing {
protected:
    // Built from the path the compiler was given for this source file, so the snapshots are looked
    // for beside it in the source tree.
    static std::filesystem::path Folder() { return std::filesystem::path(__FILE__).parent_path() / "snapshots"; }

    void ExpectSnapshot(const std::string& name) {
        const std::filesystem::path path = Folder() / name;
        // The variable only has to exist; its value is not looked at. The comparison still runs
        // afterwards, against the picture just written.
        if (std::getenv("ORVEX_UPDATE_SNAPSHOTS")) WritePng(screen, path.string());
        png_image image;
        // libpng needs the structure zeroed and its version set before reading begins.
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << path;
        // Has to come before PNG_IMAGE_SIZE, which computes the buffer from the format. RGB gives
        // three bytes a pixel, the step used in the comparison below.
        image.format = PNG_FORMAT_RGB;
        std::vector<png_byte> expected(PNG_IMAGE_SIZE(image));
        ASSERT_TRUE(png_image_finish_read(&image, nullptr, expected.data(), 0, nullptr));
        const ScreenGeometry& g = screen.geometry();
        // Checked before the pixels, because another size would make the loop read past the
        // expected data or pair up the wrong pixels.
        ASSERT_EQ(image.width, static_cast<png_uint_32>(g.width));
        ASSERT_EQ(image.height, static_cast<png_uint_32>(g.height));
        const std::vector<std::uint8_t> actual = screen.Rgb();
        std::size_t differing = 0;
        std::size_t first = 0;
        for (std::size_t i = 0; i < actual.size(); i += 3) {
            // The increment runs only for a pixel that differs, and its old value is 0 only once,
            // so first keeps the index of the first such pixel. Dividing it by the width gives the
            // row, the remainder the column.
            if (std::memcmp(&actual[i], &expected[i], 3) != 0 && differing++ == 0) first = i / 3;
        }
        if (differing > 0) {
            // The picture drawn goes to the temporary directory under another name, so a failed
            // run leaves the stored snapshot as it was.
            const std::filesystem::path seen = std::filesystem::temp_directory_path() / ("actual_" + name);
            WritePng(screen, seen.string());
            ADD_FAILURE() << name << ": " << differing << " pixels differ, first at (" << first % g.width << ","
                          << first / g.width << "); the chart drawn is in " << seen;
        }
    }
};

TEST_F(ChartSnapshot, ThreeDYearInVga) {
    ChartData data = Chart({{1200, 1850, 1700, 2300, 2950, 2600, 3100, 3400, 2100, 3900, 4200, 4650}});
    data.title = "NET WORTH";
    // A single series takes the first legend, so the text for this chart goes there.
    data.legends = {"Y-T-D", "", ""};
    Draw(data, 12);
    ExpectSnapshot("vga_3d_year.png");
}

TEST_F(ChartSnapshot, ThreeSeriesInHercules) {
    Draw(Chart({{5200, 3100, 6900, 1500, 4400, 7300},
                {8800, 2500, 9100, 6000, 3300, 9900},
                {12500, 19000, 4100, 15800, 9700, 17600}}),
         2, 3);
    ExpectSnapshot("hercules_three_series.png");
}

TEST_F(ChartSnapshot, NegativeYearInMcgaLow) {
    // Values of both signs give flat bars above and below the base line, here together with the
    // 40-column labels.
    ChartData data = Chart({{-200, 150, 300, -120, 80, 240, -60, 10, 190, -180, 270, 40}});
    data.title = "NET INCOME";
    Draw(data, 13);
    ExpectSnapshot("mcga_low_negative.png");
}

TEST_F(ChartSnapshot, TwoSeriesInMcgaHigh) {
    // Only the first series goes below zero, yet both are drawn on one scale, from -150 x 1.05 to
    // 2740 x 1.2.
    ChartData data = Chart({{420, -150, 610, 380}, {1900, 1750, 2360, 2740}});
    data.title = "TOTAL INCOME";
    Draw(data, 11, 2);
    ExpectSnapshot("mcga_high_two_series.png");
}

}  // namespace
}  // namespace graph
