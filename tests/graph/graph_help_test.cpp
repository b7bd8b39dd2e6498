/*
 * Checks the help box and the error screen of the graph program, over text and over a chart. Each
 * help test writes page files, queues input in the script and calls ShowGraphHelp, which returns
 * once a key or click has closed the box. What the open box looks like can therefore only be
 * checked in a Then step queued ahead of the closing input; checks after Show see the restored
 * screen.
 */
#include <gtest/gtest.h>

#include "graph/program/error_screen.h"
#include "graph/program/graph_help.h"
#include "tests/graph/orvex_fixture.h"
#include "ui/dos_error.h"
#include "ui/text.h"

namespace {

// Adds to the shared fixture a writer for help pages and a short call that shows one with the
// fixture's screen and settings.
class GraphHelpTest : public testing_support::OrvexTest {
protected:
    void Page(int page, const std::string& text) { session.WriteFile("HELPDOC/HELP" + std::to_string(page) + ".SCR", text); }
    void Show(int page) { graph::ShowGraphHelp(ui(), screen, settings, page); }
};

// The box fills columns 9 to 70: two border columns around 60 of text. The page's three lines make
// four rows, since a comma splits a line into items.
TEST_F(GraphHelpTest, ABoxOfTheLinesAndTheClosingMessage) {
    Page(0, "First line\r\nSecond, after the comma\r\n" + std::string(70, 'x') + "\r\n");
    ui().console.Color(7, 1);
    ui().console.ClearScreen();
    script().Then([this] {
        EXPECT_EQ(At(4, 9, 62), "\xda" + std::string(60, '\xc4') + "\xbf");
        // The literals are split after \xb3 because a hex escape takes in every hex digit that
        // follows: the F of "First", or the a of "after", would become part of it.
        EXPECT_EQ(At(5, 9, 62), "\xb3" "First line" + std::string(50, ' ') + "\xb3");
        EXPECT_EQ(At(6, 9, 62), "\xb3" "Second" + std::string(54, ' ') + "\xb3");
        EXPECT_EQ(At(7, 9, 62), "\xb3" "after the comma" + std::string(45, ' ') + "\xb3");
        // Seventy characters were written to the page; the box keeps the first 60.
        EXPECT_EQ(At(8, 9, 62), "\xb3" + std::string(60, 'x') + "\xb3");
        EXPECT_EQ(ui::RightTrimmed(At(9, 10, 60)), "Use PgUp/PgDn to scroll the screen. Press 'Esc' to continue");
        EXPECT_EQ(At(10, 9, 62), "\xc0" + std::string(60, '\xc4') + "\xd9");
        EXPECT_EQ(At(11, 9, 1), " ");
        EXPECT_EQ(session.AttrAt(5, 10), 1 + 16 * 7) << "mainBackground 1 on mainForeground 7";
    });
    // The q alone closes the box, so Enter must still be in the queue afterwards.
    script().Type("q").Keys({"Enter"});
    Show(0);
    EXPECT_EQ(At(4, 9, 62), std::string(62, ' '));
    EXPECT_FALSE(script().QueueEmpty()) << "the key that closed the box is used up, no other";
}

// Page 10 has its top border on row 18, over the text printed there, and its closing message
// speaks of the menu. Closing the box brings the characters back, but not each cell's own colours:
// row 19 was 14 on 4 and returns as 11 on 1.
TEST_F(GraphHelpTest, PageTenOpensBelowTheMenuAndRestoresInTheTopLeftColours) {
    Page(10, "Choose a line with the arrows\r\n");
    ui().console.Color(11, 1);
    ui().console.ClearScreen();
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
    EXPECT_EQ(session.AttrAt(19, 20), 11 + 16 * 1) << "every restored cell takes the top-left cell's colours";
    EXPECT_EQ(script().pointerChanges, (std::vector<bool>{true, false}));
}

// On a graphics screen both the pixels and the record of characters have to come back, so the
// whole picture is compared and a cell is read again.
TEST_F(GraphHelpTest, OverAChartThePictureComesBack) {
    Page(0, "About the chart\r\n");
    screen.EnterMode(13);  // 40 columns: the box is cut at the last column
    screen.Line({10, 10}, {300, 190}, 5, graph::Shape::FILLED_BOX);
    const std::vector<std::uint8_t> before = screen.Rgb();
    script().Then([this] {
        EXPECT_EQ(screen.ReadCell(4, 9), 0xda);
        EXPECT_EQ(screen.ReadCell(5, 10), 'A');
        // Column 40 shows the horizontal line and not a corner, as the right border would lie at
        // column 70.
        EXPECT_EQ(screen.ReadCell(4, 40), 0xc4);
    });
    script().Keys({"Esc"});
    Show(0);
    EXPECT_EQ(screen.Rgb(), before);
    EXPECT_EQ(screen.ReadCell(4, 9), ' ');
}

// The two errors tell a missing folder from a missing file: 76 is path not found, 53 is file not
// found.
TEST_F(GraphHelpTest, AMissingPageIsAFileError) {
    try {
        Show(0);
        FAIL() << "no HELPDOC folder";
    } catch (const ui::DosError& error) {
        EXPECT_EQ(error.number(), 76);
    }
    // Writing page 10 creates the folder, so the next attempt gets as far as looking for page 0.
    Page(10, "x\r\n");
    try {
        Show(0);
        FAIL() << "no page 0";
    } catch (const ui::DosError& error) {
        EXPECT_EQ(error.number(), 53);
    }
}

// Error 5 has a message of its own; 53 takes the general one with the number in it. The second
// call replaces the first one's text on row 5.
TEST_F(GraphHelpTest, TheErrorScreen) {
    graph::ShowErrorScreen(ui(), screen, settings, 5);
    EXPECT_EQ(ui::RightTrimmed(Line(5)), "Not enough valid data to create Bar Graph");
    EXPECT_EQ(ui::RightTrimmed(Line(6)), "Press 'Esc' to continue. . .");
    EXPECT_EQ(session.AttrAt(5, 1), 7 + 16 * 1);
    graph::ShowErrorScreen(ui(), screen, settings, 53);
    EXPECT_EQ(ui::RightTrimmed(Line(5)), "An Error was detected. Error number  53");
}

}  // namespace
