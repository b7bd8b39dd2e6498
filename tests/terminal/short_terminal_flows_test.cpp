// The main flows as a terminal of 80x24 shows them: the screen of the script console painted
// by the terminal's painter, at each check only what changed since the one before. Every
// field, list, message and the status line must be there.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/harness/books.h"
#include "tests/harness/script_session.h"
#include "tests/harness/terminal_view.h"

namespace {

using namespace testing_support;

// Takes a string, not a char, because a box-drawing character such as ═ is several bytes in UTF-8,
// which std::string(count, char) cannot repeat. Zero or negative times give an empty string.
std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Must fill all 80 columns: 8 + 11 + 1 + 17 + 2 + 40 + 1. The ╩ falls in column 39, under the ╦ of
// kPanelTop (1 + 37 + 1).
const std::string kStatusLine = "╚═ DATA\\" + std::string(11, ' ') + "│    12-23-26     ═╩" + Repeat("═", 40) + "╝";
const std::string kPanelTop = "╠" + Repeat("═", 37) + "╦" + Repeat("═", 40) + "╣";

// Keys and checks are only queued in a test's body; they take effect inside RunMeridola, so a test
// must call it after queuing them.
class ShortTerminalTest : public ::testing::Test {
protected:
    ShortTerminalTest() { session.MakeBooks("12-01-2026"); }
    ui::ScriptBackend& script() { return session.script(); }

    // What the 80x24 terminal shows now. A cursor the program shows is shown there too.
    TerminalView Shown() {
        // The cursor comes from the backend's last record and the cells from the console, so both
        // describe the same moment of the script.
        const ui::Cursor& cursor = script().lastCursor;
        TerminalView view = terminal.Show(session.console().screen(), cursor);
        // A view's cursorRow of 0 stands for no cursor on the terminal, as when the program puts
        // it in the screen row that 24 rows leave out.
        if (cursor.visible) {
            EXPECT_NE(view.cursorRow, 0) << "the cursor of row " << cursor.row << " is hidden";
        }
        return view;
    }
    // Checks, as the terminal shows them, when the program gets this far.
    void Check(std::function<void(const TerminalView&)> check) {
        // The check is captured by value, since it runs long after this call has returned.
        script().Then([this, check] {
            const TerminalView view = Shown();
            // Adds the whole view to the message of any expectation that fails inside the check.
            SCOPED_TRACE(view.All());
            check(view);
        });
    }
    ScriptSession session;
    // Kept for the whole test, because each Show builds on what the earlier ones left on the
    // terminal.
    ShownTerminal terminal{24};
};

TEST_F(ShortTerminalTest, APaymentFromStartToTheListedLine) {
    Check([](const TerminalView& view) {
        // At takes row, column and width, counted from 1 in terminal cells rather than bytes: this
        // text is 42 cells wide.
        EXPECT_EQ(view.At(8, 22, 42), "│  │         M E R I D O L A          │  │") << "the welcome box";
        EXPECT_EQ(view.At(13, 11, 24), "Press PgDn for more. . .");
        EXPECT_EQ(view.Line(24), kStatusLine);
    });
    script().Keys({"Esc"});
    Check([](const TerminalView& view) {
        EXPECT_EQ(view.Line(1), "  Transactions  Reports  Budgets  Create  Utilities  Help  Quit   View:December ");
        EXPECT_EQ(view.Line(2), " M E R I D O L A  v1.02" + std::string(57, ' ')) << "the title row is kept";
        // Screen row 3 is the one left out, so from here down a terminal row shows the screen row
        // one below: terminal row 3 is screen row 4, and row 24 is row 25.
        EXPECT_EQ(view.Line(3), "║" + std::string(78, ' ') + "↑") << "the frame's top line is left out";
        EXPECT_EQ(view.Line(17), kPanelTop);
        EXPECT_EQ(view.At(19, 40, 40), " Current Date is : 12-23-2026           ");
        EXPECT_EQ(view.At(23, 28, 9), "F9:RECORD");
        EXPECT_EQ(view.cursorRow, 19) << "in the date field";
        // The label from column 40 is 19 characters long, so the date starts at 40 + 19 = 59.
        EXPECT_EQ(view.cursorColumn, 59);
    });
    script().Keys({"Esc", "Alt-T"});
    Check([](const TerminalView& view) {
        EXPECT_EQ(view.At(2, 3, 23), "║CHECKING ACCOUNT     ║") << "the menu's first line, marked";
        EXPECT_EQ(view.At(4, 3, 23), "║Reconcile Accounts...║");
        EXPECT_EQ(view.At(5, 3, 23), "╚═════════════════════╝");
    });
    script().Keys({"Enter"});
    Check([](const TerminalView& view) {
        EXPECT_EQ(view.At(2, 2, 78),
                  "C T Dt Fr To Info Description                 Expense      Income    Transfer ")
            << "the list's headings";
        EXPECT_EQ(view.At(18, 40, 40), " Account : Checking Account         0.00");
        EXPECT_EQ(view.At(19, 40, 23), " Date    : 23   Clr :  ");
        EXPECT_EQ(view.At(21, 40, 22), " Amount  : " + std::string(11, ' '));
        EXPECT_EQ(view.At(23, 8, 29), "F1:EDIT   F5:AUTO   F9:RECORD");
        EXPECT_EQ(view.At(23, 40, 13), " To/From :   ");
        EXPECT_EQ(view.Line(24), kStatusLine);
        EXPECT_EQ(view.cursorRow, 20) << "on Check #";
        EXPECT_EQ(view.cursorColumn, 51);
    });
    // Enter leaves Check # empty and goes on to the amount, whose field starts in column 51; four
    // typed characters put the cursor in 55.
    script().Keys({"Enter"}).Type("42.5");
    Check([](const TerminalView& view) {
        EXPECT_EQ(view.At(21, 51, 11), "42.5       ");
        EXPECT_EQ(view.cursorRow, 21);
        EXPECT_EQ(view.cursorColumn, 55);
    });
    // This F9 only raises the question; the next one answers it.
    script().Keys({"Enter"}).Type("Groceries").Keys({"Enter"}).Type("me").Keys({"F9"});
    Check([](const TerminalView& view) {
        EXPECT_EQ(view.At(18, 2, 25), "RECORD Transaction entry?");
        EXPECT_EQ(view.At(23, 2, 35), "'Esc' to cancel...        F9:YES   ");
        EXPECT_EQ(view.At(23, 51, 16), "ME  Misc Expense");
    });
    script().Keys({"F9", "Esc"});
    Check([](const TerminalView& view) {
        // The empty check number is shown as no-break spaces, which would not compare equal to
        // plain ones.
        EXPECT_EQ(view.At(3, 2, 53), "    23 CH ME \u00a0\u00a0\u00a0\u00a0 Groceries                     42.50")
            << "the listed payment";
        EXPECT_EQ(view.At(18, 40, 40), " Account : Checking Account       -42.50");
        EXPECT_EQ(view.cursorRow, 20);
    });
    // A refusal is told on the bottom row, beside the status.
    script().Keys({"Enter"}).Type("0").Keys({"Enter"}).Type("x").Keys({"Enter"}).Type("me").Keys({"F9", "F9"});
    Check([](const TerminalView& view) {
        EXPECT_EQ(view.At(24, 41, 14), "INVALID AMOUNT");
        EXPECT_EQ(view.At(24, 1, 8), "╚═ DATA\\");
    });
    // Nothing in the script quits, so the run ends when the keys run out.
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    // Only the first payment was stored.
    EXPECT_EQ(DayItems("DEC").size(), 1u);
}

TEST_F(ShortTerminalTest, AStatementWithItsTitleScrollsInTheRowsLeft) {
    // The two Escs pass the welcome box and the date field.
    script().Keys({"Esc", "Esc", "Alt-R", "Down", "Down", "Enter"});
    Check([](const TerminalView& view) {
        EXPECT_EQ(view.At(2, 2, 20), "Personal Net Worth  ");
        EXPECT_EQ(view.At(4, 2, 18), "Personal Net Worth");
        EXPECT_EQ(view.At(10, 2, 41), "  Checking Account                   0.00");
        EXPECT_EQ(view.At(16, 2, 41), "  Total Other Assets                 0.00") << "the list's last row";
        EXPECT_EQ(view.Line(17), kPanelTop);
    });
    script().Keys({"PgDn"});
    Check([](const TerminalView& view) {
        // PgDn moves the list by just one line here, not a full page: the heading goes from row 4
        // to 3 and the last line from 16 to 15.
        EXPECT_EQ(view.At(3, 2, 18), "Personal Net Worth") << "a line up";
        EXPECT_EQ(view.At(15, 2, 41), "  Total Other Assets                 0.00");
        EXPECT_EQ(view.Line(24), kStatusLine);
    });
    script().Keys({"Alt-Q"});
    Check([](const TerminalView& view) {
        EXPECT_EQ(view.At(18, 2, 27), "Do you really want to QUIT?");
        EXPECT_EQ(view.At(23, 2, 35), "'Esc' to cancel...        F9:YES   ");
    });
    script().Keys({"F9"});
    EXPECT_EQ(session.RunMeridola(), Outcome::Quit);
}

}  // namespace
