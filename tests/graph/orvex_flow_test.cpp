/*
 * Runs the whole graph program against the script: menus, charts, help, the mode list and the
 * error screen, in the order a user would meet them. The keys and checks are queued first and must
 * end by leaving the program, by Quit, by 0 in the mode list or by Alt-Q. Run then returns how it
 * ended, and the checks inside the steps see the screen at that point of the session.
 */
#include <gtest/gtest.h>

#include "graph/program/main_loop.h"
#include "graph/png_writer.h"
#include "tests/graph/orvex_fixture.h"
#include "ui/dos_error.h"
#include "ui/text.h"

namespace {

class OrvexFlowTest : public testing_support::OrvexTest {
protected:
    // The display is a parameter so that a test can offer fewer modes than the fixture's screen.
    // PrepareToolkit comes before RunOrvex.
    int Run(graph::GraphicsScreen& display) {
        graph::GraphProgram program{ui(), display, settings, {}, {}};
        graph::PrepareToolkit(program);
        try {
            return graph::RunOrvex(program);
        } catch (const ui::EndProgram& end) {
            // Adding 100 keeps an end by EndProgram apart from RunOrvex's own results, 0 for Quit
            // and 1 for no graphics.
            return 100 + end.exitCode;
        }
    }
    int Run() { return Run(screen); }
    // Page 0 is shown over a chart and page 10 over the menus. A test that leaves this out gets
    // error 76 for Alt-H.
    void HelpPages() {
        session.WriteFile("HELPDOC/HELP0.SCR", "\"Chart help\"\r\n");
        session.WriteFile("HELPDOC/HELP10.SCR", "\"Menu help\"\r\n");
    }
};

TEST_F(OrvexFlowTest, TheDemoChartTheHelpOverItAndQuit) {
    HelpPages();
    // Show demo is line 12: eleven times Down from line 1.
    for (int i = 0; i < 11; ++i) script().Keys({"Down"});
    script().Keys({"Enter"}).Then([this] {
        ASSERT_TRUE(screen.inGraphics());
        EXPECT_EQ(screen.geometry().mode, 12) << "the best mode at the first pass";
    });
    // The C begins "Chart help": the box's frame starts at row 4, column 9, and the quotes are not
    // shown.
    script().Keys({"Alt-H"}).Then([this] { EXPECT_EQ(screen.ReadCell(5, 10), 'C'); });
    script().Keys({"Esc"}).Then([this] { EXPECT_EQ(screen.ReadCell(5, 10), ' ') << "the chart is back"; });
    script().Keys({"Enter"}).Then([this] {
        EXPECT_FALSE(screen.inGraphics()) << "back in the menus";
        EXPECT_EQ(At(7, 3, 20), "Screen Mode    : VGA");
    });
    script().Keys({"Down", "Enter"});  // line 13: Quit
    EXPECT_EQ(Run(), 0);
}

TEST_F(OrvexFlowTest, ScreenModeListsTheModesAgain) {
    graph::GraphicsScreen display({1, 2, 11, 13});
    script().Keys({"Esc", "Up", "Enter"}).Then([this] {
        EXPECT_EQ(ui::RightTrimmed(Line(5)), " 1 ) CGA......................4 COLORS");
        EXPECT_EQ(ui::RightTrimmed(Line(8)), " 4 ) MCGA LOW RESOLUTION....256 COLORS");
        EXPECT_EQ(ui::RightTrimmed(Line(9)), " 0 ) QUIT");
    });
    // The list for this display is "12BD", so reply 4 means D, mode 13.
    script().Type("4\r").Then([this] { EXPECT_EQ(At(7, 3, 25), "Screen Mode    : MCGA LOW"); });
    script().Keys({"Esc", "Up", "Enter"}).Type("0\r");
    EXPECT_EQ(Run(display), 0);
}

TEST_F(OrvexFlowTest, AFailureShowsTheErrorScreenAndTheMenusComeBack) {
    // No help pages: Alt-H in the menu is a file error.
    script().Keys({"Alt-H"}).Then([this] {
        EXPECT_EQ(ui::RightTrimmed(Line(5)), "An Error was detected. Error number  76");
        EXPECT_EQ(ui::RightTrimmed(Line(6)), "Press 'Esc' to continue. . .");
        EXPECT_EQ(ui::RightTrimmed(Line(8)), "HELPDOC\\HELP10.SCR: cannot be opened");
    });
    script().Keys({"Esc"}).Then([this] { EXPECT_EQ(At(3, 51, 10), "O R V E X "); });
    script().Keys({"Up", "Enter"});
    EXPECT_EQ(Run(), 0);
}

TEST_F(OrvexFlowTest, AChartOfBooksThatDoNotExistNamesThem) {
    // DFILE.DAT names DATA\, which was never made.
    script().Keys({"Down", "Enter"}).Then([this] {  // Net Worth
        EXPECT_FALSE(screen.inGraphics());
        EXPECT_EQ(ui::RightTrimmed(Line(5)), "An Error was detected. Error number  76");
        EXPECT_EQ(ui::RightTrimmed(Line(6)), "Press 'Esc' to continue. . .");
        EXPECT_EQ(ui::RightTrimmed(Line(7)), "");
        EXPECT_EQ(ui::RightTrimmed(Line(8)), "The books DATA\\ do not exist: there is no folder");
        // The session's directory differs from run to run, so the expected path is built from it.
        // It has to fit in one row of the screen to match.
        EXPECT_EQ(ui::RightTrimmed(Line(9)), (session.directory() / "DATA").string());
        EXPECT_EQ(ui::RightTrimmed(Line(10)), "meridola makes them with Alt-C, Create File, and opens others with Utilities,");
        EXPECT_EQ(ui::RightTrimmed(Line(11)), "Select new File.");
    });
    script().Keys({"Esc"}).Then([this] { EXPECT_EQ(At(3, 51, 10), "O R V E X "); });
    script().Keys({"Up", "Up", "Enter"});  // from Net Worth up to Quit
    EXPECT_EQ(Run(), 0);
}

TEST_F(OrvexFlowTest, WithoutGraphicsTheProgramSaysSoAndEnds) {
    graph::GraphicsScreen none(std::set<int>{});
    // No key is queued, because the program ends before it waits for one.
    EXPECT_EQ(Run(none), 1);
    EXPECT_EQ(ui::RightTrimmed(Line(1)), "Sorry. Graphics not available. Can't run ORVEX.");
}

TEST_F(OrvexFlowTest, AltQEndsTheProgramFromAnyWait) {
    script().Keys({"Alt-Q"});
    // 100 is exit code 0 by way of EndProgram, where Quit in the menu would give a plain 0.
    EXPECT_EQ(Run(), 100);
}

}  // namespace
