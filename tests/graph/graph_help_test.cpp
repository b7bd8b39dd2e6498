/*
 * Checks the help box drawn over the menus and over a chart, the pair of colours chosen for it,
 * and the error screen. A box test writes a page file, queues a script step holding the
 * expectations for the open box, queues the key or click that closes it, and calls Show last. The
 * script runs while Show waits for input, so the queue has to be filled before the call.
 * Expectations placed after Show look at what the closed box left behind: restored text, restored
 * pixels or keys still in the queue.
 */
#include <gtest/gtest.h>

#include "graph/program/chart_drawing.h"
#include "graph/program/error_screen.h"
#include "graph/program/graph_help.h"
#include "graph/program/help_colours.h"
#include "tests/graph/orvex_fixture.h"
#include "ui/dos_error.h"
#include "ui/text.h"

namespace {

// Show passes the fixture's own screen and settings, so a test picks the box's colours through
// settings.colours and puts the box over a chart by entering a graphics mode first.
class GraphHelpTest : public testing_support::OrvexTest {
protected:
    // The number goes into the name unpadded: page 10 is HELPDOC/HELP10.SCR. Writing a page also
    // makes the HELPDOC folder, on which the test of missing pages relies.
    void Page(int page, const std::string& text) { session.WriteFile("HELPDOC/HELP" + std::to_string(page) + ".SCR", text); }
    void Show(int page) { graph::ShowGraphHelp(ui(), screen, settings, page); }
};

TEST_F(GraphHelpTest, ABoxOfTheLinesAndTheClosingMessage) {
    // Three lines in the file become four rows in the box: the unquoted comma splits the second
    // line and the blank after it is dropped, while the 70 x are cut to the 60 that fit inside the
    // frame.
    Page(0, "First line\r\nSecond, after the comma\r\n" + std::string(70, 'x') + "\r\n");
    ui().console.Color(7, 1);
    ui().console.ClearScreen();
    script().Then([this] {
        // The frame takes columns 9 to 70, 1 + 60 + 1 = 62 cells. Below the top edge in row 4 come
        // four text rows, the closing message in row 9 and the bottom edge in row 10.
        EXPECT_EQ(At(4, 9, 62), "\xda" + std::string(60, '\xc4') + "\xbf");
        EXPECT_EQ(At(5, 9, 62), "\xb3" "First line" + std::string(50, ' ') + "\xb3");
        EXPECT_EQ(At(6, 9, 62), "\xb3" "Second" + std::string(54, ' ') + "\xb3");
        EXPECT_EQ(At(7, 9, 62), "\xb3" "after the comma" + std::string(45, ' ') + "\xb3");
        EXPECT_EQ(At(8, 9, 62), "\xb3" + std::string(60, 'x') + "\xb3");
        EXPECT_EQ(ui::RightTrimmed(At(9, 10, 60)), "Use PgUp/PgDn to scroll the screen. Press 'Esc' to continue");
        EXPECT_EQ(At(10, 9, 62), "\xc0" + std::string(60, '\xc4') + "\xd9");
        EXPECT_EQ(At(11, 9, 1), " ");
        // An attribute is the text colour plus 16 times the background, here 113. The screen
        // underneath was cleared to 7 on 1, which is 23, so the two cannot be confused.
        EXPECT_EQ(session.AttrAt(5, 10), 1 + 16 * 7) << "mainBackground 1 on mainForeground 7";
    });
    // The q is enough to close the box. Enter is there to stay in the queue, which shows that Show
    // read one key and not two.
    script().Type("q").Keys({"Enter"});
    Show(0);
    EXPECT_EQ(At(4, 9, 62), std::string(62, ' '));
    EXPECT_FALSE(script().QueueEmpty()) << "the key that closed the box is used up, no other";
}

TEST_F(GraphHelpTest, PageTenOpensBelowTheMenuAndRestoresInTheTopLeftColours) {
    Page(10, "Choose a line with the arrows\r\n");
    ui().console.Color(11, 1);
    ui().console.ClearScreen();
    // Both texts lie under the box, whose top left corner is at row 18, column 9, so they are
    // overwritten and must be put back.
    ui().console.PrintAt(18, 9, "menu text");
    ui().console.Color(14, 4);
    ui().console.PrintAt(19, 20, "other colours");
    script().Then([this] {
        EXPECT_EQ(ui::RightTrimmed(At(19, 10, 60)), "Choose a line with the arrows");
        EXPECT_EQ(ui::RightTrimmed(At(20, 10, 60)), "Use PgUp/PgDn to scroll the menu. Press 'Esc' to continue");
    });
    script().Click(12, 40, 1).Click(12, 40, 2);  // the left button does nothing, the right one closes
    Show(10);
    EXPECT_EQ(At(18, 9, 9), "menu text");
    EXPECT_EQ(At(19, 20, 13), "other colours");
    // The characters return but their colours do not: this cell was 14 on 4, or 78, and comes back
    // as 11 on 1, or 27.
    EXPECT_EQ(session.AttrAt(19, 20), 11 + 16 * 1) << "every restored cell takes the top-left cell's colours";
    EXPECT_EQ(script().pointerChanges, (std::vector<bool>{true, false}));
}

TEST_F(GraphHelpTest, ATallPageStartsHigherAndWhatStillDoesNotFitIsCut) {
    ui().console.Color(11, 1);
    ui().console.ClearScreen();
    struct Case {
        int lines;
        int top;
        int shown;  // lines of the page, before the closing message
    };
    // A page of n lines needs n + 3 rows, for the frame's two edges and the closing message. Eight
    // lines take 11 rows, so the box must start at row 15 to end at 25. Thirty would take 33, so
    // the box starts at row 1 and 25 - 3 = 22 lines are shown.
    for (const Case c : {Case{8, 15, 8}, Case{30, 1, 22}}) {
        std::string page;
        for (int i = 1; i <= c.lines; ++i) page += "Line " + std::to_string(i) + "\r\n";
        Page(10, page);
        // Capturing c by reference works because Show runs this step before the iteration ends.
        script().Then([&] {
            EXPECT_EQ(At(c.top, 9, 1), "\xda") << c.lines;
            EXPECT_EQ(ui::RightTrimmed(At(c.top + c.shown, 10, 60)), "Line " + std::to_string(c.shown)) << c.lines;
            EXPECT_EQ(ui::RightTrimmed(At(c.top + c.shown + 1, 10, 60)),
                      "Use PgUp/PgDn to scroll the menu. Press 'Esc' to continue");
            EXPECT_EQ(At(25, 9, 1), "\xc0") << "the frame ends on the last row";
        });
        script().Keys({"Esc"});
        Show(10);
    }
}

TEST_F(GraphHelpTest, OverAChartThePictureComesBack) {
    Page(0, "About the chart\r\n");
    screen.EnterMode(12);
    // The fill spans x 10 to 600 and the help box covers x 64 to 559, so the frame lies on painted
    // pixels. A restore that merely cleared the area would fail the comparison.
    screen.Line({10, 10}, {600, 400}, 5, graph::Shape::FILLED_BOX);
    const std::vector<std::uint8_t> before = screen.Rgb();
    script().Then([this] {
        EXPECT_EQ(screen.ReadCell(4, 9), 0xda);
        EXPECT_EQ(screen.ReadCell(5, 10), 'A');
        EXPECT_EQ(screen.ReadCell(4, 70), 0xbf);
    });
    script().Keys({"Esc"});
    Show(0);
    EXPECT_EQ(screen.Rgb(), before);
    EXPECT_EQ(screen.ReadCell(4, 9), ' ');
}

// The chart's help page as it is delivered: eleven lines, up to 57 characters.
const char* const kChartPage =
    "\"THE BAR CHART\"\r\n"
    "\"Bars show each month from Starting Month to Ending Month;\"\r\n"
    "\"read their height on the value scale at the left.\"\r\n"
    "\"The legend above the chart names each series of bars:\"\r\n"
    "\"MONTH is the month's own total; Y-T-D the running total\"\r\n"
    "\"from the first month charted; BUDGET the month's budget.\"\r\n"
    "\"Single bars are drawn in 3D unless a value is negative\"\r\n"
    "\"or 3D Bars is set to OFF in the parameter menu.\"\r\n"
    "\"Two-colour screen modes tell the bars apart by patterns.\"\r\n"
    "\"\"\r\n"
    "\"Press Enter or Esc to go back to the menus.\"\r\n";

// What the box holds, row by row, without its frame and trailing blanks.
std::vector<std::string> BoxLines(const graph::GraphicsScreen& screen, int top, int column, int width) {
    std::vector<std::string> lines;
    // The height need not be known: the loop ends at the first row without a vertical edge, which
    // is the bottom left corner. The closing message is therefore among the lines returned, and a
    // box that is not at this place gives an empty list.
    for (int row = top + 1; screen.ReadCell(row, column) == 0xb3; ++row) {
        std::string line;
        for (int c = column + 1; c <= column + width; ++c) line += static_cast<char>(screen.ReadCell(row, c));
        lines.push_back(ui::RightTrimmed(line));
    }
    return lines;
}

TEST_F(GraphHelpTest, OverAChartEveryModeShowsTheWholePageInColoursItCanTellApart) {
    // The colours of the delivered MXSCRN.DAT: the box is 1 on 15 where the mode shows that well.
    settings.colours = {0, 1, 14, 15};
    Page(0, kChartPage);
    struct Case {
        int mode;
        int column;      // of the frame's left edge
        // In 80 columns the frame runs from 9 to 70. In the 40 columns of modes 1, 7 and 13, 38
        // characters and two edges fill the whole row.
        int width;       // inside the frame
        int foreground;  // colour numbers of the text and of the box
        int background;
    };
    // The two-colour modes have only 0 and 1; CGA's 1 is cyan, too near its white (3) to read.
    const Case cases[] = {{1, 1, 38, 0, 3},   {2, 9, 60, 0, 1},   {7, 1, 38, 1, 15},
                          {8, 9, 60, 1, 15},  {9, 9, 60, 1, 15},  {10, 9, 60, 0, 1},
                          {11, 9, 60, 0, 1},  {12, 9, 60, 1, 15}, {13, 1, 38, 1, 15}};
    // The quotes of the file are gone and its empty item keeps a row of its own.
    const std::vector<std::string> wide = {
        "THE BAR CHART",
        "Bars show each month from Starting Month to Ending Month;",
        "read their height on the value scale at the left.",
        "The legend above the chart names each series of bars:",
        "MONTH is the month's own total; Y-T-D the running total",
        "from the first month charted; BUDGET the month's budget.",
        "Single bars are drawn in 3D unless a value is negative",
        "or 3D Bars is set to OFF in the parameter menu.",
        "Two-colour screen modes tell the bars apart by patterns.",
        "",
        "Press Enter or Esc to go back to the menus.",
        "Use PgUp/PgDn to scroll the screen. Press 'Esc' to continue"};
    // In 40 columns the lines that go on from the one before are joined and wrapped anew.
    const std::vector<std::string> narrow = {
        "THE BAR CHART",
        "Bars show each month from Starting",
        "Month to Ending Month; read their",
        "height on the value scale at the left.",
        "The legend above the chart names each",
        "series of bars:",
        "MONTH is the month's own total; Y-T-D",
        "the running total from the first month",
        "charted; BUDGET the month's budget.",
        "Single bars are drawn in 3D unless a",
        "value is negative or 3D Bars is set to",
        "OFF in the parameter menu.",
        "Two-colour screen modes tell the bars",
        "apart by patterns.",
        "",
        "Press Enter or Esc to go back to the",
        "menus.",
        "Use PgUp/PgDn to scroll the screen.",
        "Press 'Esc' to continue"};
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        graph::ChartData data;
        data.pointCount = 12;
        for (int i = 1; i <= 12; ++i) {
            // Point numbers and series numbers start at 1, while the labels start at 0. The values
            // run from 1300 to 12900, so all three series have bars to draw.
            for (int k = 1; k <= 3; ++k) data.Value(k, i) = 1000.0 * i + 300.0 * k;
            data.labels.at(static_cast<std::size_t>(i - 1)) = "Jan";
        }
        data.title = "BAR GRAPH DEMO";
        settings.barsPerMonth = 3;
        // The result of FindDisplayMode is dereferenced, so a mode added to the table must be one
        // it knows.
        graph::DrawChart(screen, data, settings, *graph::FindDisplayMode(c.mode));
        const std::vector<std::uint8_t> chart = screen.Rgb();
        script().Then([&] {
            const graph::ScreenGeometry& g = screen.geometry();
            // A failed ASSERT leaves this lambda but not the test: the checks that depend on the
            // frame are skipped, and Show still goes on to read Esc.
            ASSERT_EQ(screen.ReadCell(4, c.column), 0xda);
            ASSERT_LE(c.column + c.width + 1, g.columns);
            EXPECT_EQ(screen.ReadCell(4, c.column + c.width + 1), 0xbf);
            EXPECT_EQ(BoxLines(screen, 4, c.column, c.width), c.width == 60 ? wide : narrow);
            // The wide text has 12 rows, which puts the bottom edge in row 17; the narrow one has
            // 19, which puts it in row 24.
            const int bottom = 4 + static_cast<int>((c.width == 60 ? wide : narrow).size()) + 1;
            EXPECT_EQ(screen.ReadCell(bottom, c.column), 0xc0);
            EXPECT_EQ(screen.ReadCell(bottom, c.column + c.width + 1), 0xd9);

            // The "T" of row 5: its pixels are the text colour and the box colour, and the mode
            // shows the two apart.
            const int x = c.column * 8;
            // Cells count from 1 and pixels from 0. With the frame at column 9 the text starts in
            // column 10, whose first pixel is x 72, and row 5 starts four cell heights down.
            const int y = 4 * g.cellHeight;
            int text = 0;
            int box = 0;
            for (int dy = 0; dy < g.cellHeight; ++dy) {
                for (int dx = 0; dx < 8; ++dx) {
                    const int pixel = screen.Pixel(x + dx, y + dy);
                    // A third colour here would mean that the chart shows through the box.
                    ASSERT_TRUE(pixel == c.foreground || pixel == c.background) << pixel;
                    (pixel == c.foreground ? text : box) += 1;
                }
            }
            EXPECT_GT(text, 0);
            EXPECT_GT(box, 0);
            // Different colour numbers may still look the same on a display, so the colours
            // actually shown are compared as well.
            EXPECT_NE(screen.ShownColour(c.foreground), screen.ShownColour(c.background));
        });
        script().Keys({"Esc"});
        Show(0);
        EXPECT_EQ(screen.Rgb(), chart) << "the chart is back";
    }
}

// The second and fourth settings are the main screen's background and foreground; the box swaps
// them, which gives 1 on 15 here.
TEST(HelpColours, TheMainScreenInverseWhereItReadsWellElseTheModesExtremes) {
    graph::GraphicsScreen screen(testing_support::kEveryMode);
    screen.EnterMode(12);
    EXPECT_EQ(graph::ChooseHelpColours(screen, {0, 1, 14, 15}).foreground, 1);
    EXPECT_EQ(graph::ChooseHelpColours(screen, {0, 1, 14, 15}).background, 15);
    // Blue on red is two colours of the mode, but hard to read.
    const graph::HelpColours poor = graph::ChooseHelpColours(screen, {0, 1, 14, 4});
    EXPECT_EQ(poor.foreground, 0);
    EXPECT_EQ(poor.background, 15);
    // MCGA HIGH's chart palette: its two colours, the darker on the lighter.
    screen.EnterMode(11);
    screen.PaletteEntry(0, 30 * 65536 + 28 * 256 + 8);
    screen.PaletteEntry(1, 47 * 65536 + 36 * 256 + 8);
    // The parts of entry 0 are 30, 28 and 8 against 47, 36 and 8 in entry 1, so 0 is the darker
    // and becomes the text. The palette is set after EnterMode so that it belongs to mode 11.
    const graph::HelpColours two = graph::ChooseHelpColours(screen, {0, 1, 14, 15});
    EXPECT_EQ(two.foreground, 0);
    EXPECT_EQ(two.background, 1);
    // The ratio is (lighter + 0.05) / (darker + 0.05) in relative luminance: 1.05 / 0.05 = 21 for
    // white and black, the largest possible, and 1 for equal colours.
    EXPECT_DOUBLE_EQ(graph::ContrastRatio(0xFF000000u, 0xFFFFFFFFu), 21.0);
    EXPECT_DOUBLE_EQ(graph::ContrastRatio(0xFF123456u, 0xFF123456u), 1.0);
}

TEST_F(GraphHelpTest, AMissingPageIsAFileError) {
    try {
        Show(0);
        // Without this line the test would pass if Show raised nothing at all.
        FAIL() << "no HELPDOC folder";
    } catch (const ui::DosError& error) {
        EXPECT_EQ(error.number(), 76);
    }
    // Page 10 brings the folder into being, so the second failure is a missing file (53) and no
    // longer a missing path (76).
    Page(10, "x\r\n");
    try {
        Show(0);
        FAIL() << "no page 0";
    } catch (const ui::DosError& error) {
        EXPECT_EQ(error.number(), 53);
    }
}

TEST_F(GraphHelpTest, TheErrorScreen) {
    // Number 5 has a sentence of its own; 53, further down, gets the general one with the number
    // in it. The colours are the main screen's 7 on 1, not the inverse that the help box uses.
    graph::ShowErrorScreen(ui(), screen, settings, 5);
    EXPECT_EQ(ui::RightTrimmed(Line(5)), "Not enough valid data to create Bar Graph");
    EXPECT_EQ(ui::RightTrimmed(Line(6)), "Press 'Esc' to continue. . .");
    EXPECT_EQ(session.AttrAt(5, 1), 7 + 16 * 1);
    graph::ShowErrorScreen(ui(), screen, settings, 53);
    EXPECT_EQ(ui::RightTrimmed(Line(5)), "An Error was detected. Error number  53");
}

}  // namespace
