/*
 * Drives the whole program through its menu bar with scripted keys and clicks and reads the
 * resulting screen cells. A test first queues input and checks on the session's script, in the
 * order they are to happen, and then plays them with RunMeridola, so a check runs at its place in
 * the script and not where it is written. For that reason the checks copy loop variables that are
 * gone by then. Both starts are covered, with books made and with an empty data folder.
 */
#include <gtest/gtest.h>

#include "tests/harness/script_session.h"

namespace {

using testing_support::Outcome;
using testing_support::ScriptSession;

class MenusTest : public ::testing::Test {
protected:
    // Gives help text 20 a known wording, which the test without a data file looks for on the
    // screen.
    MenusTest() {
        session.WriteFile("HELP.20", "NO DATA FILE\r\n");
        session.console().MouseReset();
    }
    // Has to come before any other input of a test, since these two keys answer the first two
    // things the program shows. It only queues them; the program is not running yet.
    void StartWithBooks() {
        session.MakeBooks("12-01-2026");
        script().Keys({"Esc", "Esc"});  // the welcome text and the date entry
    }
    ui::ScriptBackend& script() { return session.script(); }
    ScriptSession session;
};

TEST_F(MenusTest, EachMenuHangsUnderItsWordWithItsItems) {
    StartWithBooks();
    // lines are padded to the full width of the menu, so the comparison also proves that the cells
    // after a short item are blank.
    struct Menu {
        const char* key;
        int menuColumn;  // the click on the word
        int column;
        std::vector<std::string> lines;
    };
    const Menu menus[] = {
        {"Alt-T", 3, 4, {"CHECKING ACCOUNT     ", "\xc4\xc4\xc4\xc4\xc4", "Reconcile Accounts..."}},
        {"Alt-R", 17, 18, {"TRANSACTION LIST    ", "Income & Expenses   ", "Personal Net Worth  ",
                           "Account Balances    ", "Tax Items           ", "Payment Reminders   ",
                           "Loan Amortization   ", "Find Transactions..."}},
        {"Alt-B", 26, 27, {"COST BUDGETS. . .", "Profit Budget    ", "Cash Budget      "}},
        {"Alt-C", 35, 35, {"BANK ACCOUNT", "Credit Card ", "Liabilities ", "Asset       ", "Expense     ",
                           "Income      ", "\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4\xc4", "Create File "}},
        {"Alt-U", 43, 43, {"SELECT NEW FILE...", "File Transfer     ", "File Backup       ", "Name & Address    ",
                           "Screen Colors     ", "Bar Graphs        ", "Print Screen      ", "Import Statement  "}},
    };
    for (const Menu& menu : menus) {
        for (bool byMouse : {false, true}) {
            if (byMouse) script().Click(1, menu.menuColumn);
            else script().Keys({menu.key});
            // byMouse is copied because the check runs after the loop has ended; menu may stay a
            // reference, as the menus array lives until the run is over.
            script().Then([&, byMouse] {
                for (std::size_t i = 0; i < menu.lines.size(); ++i) {
                    const auto& line = menu.lines[i];
                    // Items start on row 3, under the frame: item 8 of Alt-R is i = 7, read from
                    // row 10, column 18, over 20 cells.
                    EXPECT_EQ(session.TextAt(3 + static_cast<int>(i), menu.column, static_cast<int>(line.size())), line)
                        << menu.key << (byMouse ? " by mouse" : "") << " line " << i + 1;
                }
                EXPECT_EQ(session.Utf8At(2, menu.column - 1, 1), "╔");
            });
            // Closes the menu, so that the next one opens from the same bare screen.
            script().Keys({"Esc"});
        }
    }
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(MenusTest, CreateAndBudgetsDrawTheMessagePanelFirst) {
    StartWithBooks();
    for (const char* key : {"Alt-C", "Alt-B"}) {
        // Puts text where the panel will be drawn; only if the menu paints over it do the eight
        // cells read as blanks afterwards.
        script().Then([&] { session.console().PrintAt(21, 41, "leftover"); });
        script().Keys({key}).Then([&, key] { EXPECT_EQ(session.TextAt(21, 41, 8), std::string(8, ' ')) << key; });
        script().Keys({"Esc"});
    }
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(MenusTest, WithoutADataFileTheMenusShowHelpTwenty) {
    // The folder exists but holds no files, which brings up the help text once at start-up
    // already, hence the third Esc.
    std::filesystem::create_directories(session.directory() / "DATA");
    script().Keys({"Esc", "Esc", "Esc"});  // welcome, date entry, help text 20 of start-up
    // Queues the check together with the Esc that closes the help text; without that key the next
    // input would go to the help window.
    auto expectHelp = [&](const char* what) {
        script().Then([&, what] { EXPECT_EQ(session.TextAt(3, 33, 12), "NO DATA FILE") << what; }).Keys({"Esc"});
    };
    script().Keys({"Alt-T"});
    expectHelp("Transactions");
    for (int item = 1; item <= 8; ++item) {
        // The sixth item, Payment Reminders, has its own check at the end of the test.
        if (item == 6) continue;
        script().Keys({"Alt-R"});
        // The menu opens on its first item, so item 3 needs two Downs.
        for (int i = 1; i < item; ++i) script().Keys({"Down"});
        script().Keys({"Enter"});
        expectHelp("Reports item");
    }
    // Leaving Reports with Esc brings the help text too, whereas leaving Budgets with Esc, further
    // down, must not.
    script().Keys({"Alt-R", "Esc"});
    expectHelp("Esc in Reports");
    script().Keys({"Alt-B", "Down", "Enter"});
    expectHelp("Budgets item");
    script().Keys({"Alt-B", "Esc"}).Then([&] { EXPECT_NE(session.TextAt(3, 33, 12), "NO DATA FILE"); });
    // Up from the first item goes round to the last: 1, 8, 7, 6, which is Payment Reminders.
    script().Keys({"Alt-R", "Up", "Up", "Up", "Enter"}).Then([&] {
        EXPECT_EQ(session.TextAt(3, 33, 12), "NO DATA FILE") << "Payment Reminders runs and tells of it itself";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(MenusTest, AltVChangesTheViewedMonth) {
    StartWithBooks();
    script().Keys({"Alt-V"}).Then([&] {
        EXPECT_EQ(session.TextAt(3, 70, 9), "January  ");
        // The selected entry is shown in capitals; December is the twelfth, on row 3 + 11 = 14.
        EXPECT_EQ(session.TextAt(14, 70, 9), "DECEMBER ") << "the month of the system date";
    });
    script().Keys({"Esc"}).Then([&] { EXPECT_EQ(session.Utf8At(1, 67, 13), "View:December"); });
    script().Keys({"Alt-V", "Home"});
    // The nine Ups count from December, 12 - 9 = 3, which is March. Home must therefore leave the
    // selection where it was; counted from January they would end elsewhere.
    for (int i = 0; i < 9; ++i) script().Keys({"Up"});
    script().Keys({"Enter"}).Then([&] {
        EXPECT_EQ(session.Utf8At(1, 70, 10), "View:March");
        // "View:" takes columns 70 to 74, so 75 is the first letter of the month, and only the
        // month blinks.
        EXPECT_TRUE(session.console().CellAt(1, 75).blink) << "another month than the system date's";
        EXPECT_FALSE(session.console().CellAt(1, 70).blink);
    });
    script().Keys({"Alt-T"}).Then([&] {
        EXPECT_EQ(session.Utf8At(1, 70, 10), "View:March") << "an earlier month stays for Transactions";
    });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(MenusTest, TransactionsSetsALaterViewedMonthBackToTheCurrentOne) {
    session.MakeBooks("06-01-2026");
    // Types a date here instead of leaving the entry with Esc, so June is the current month. Three
    // Downs then lead from June to September, 6 + 3 = 9.
    script().Keys({"Esc"}).Type("06152026").Keys({"F9", "Alt-V", "Down", "Down", "Down", "Enter"}).Then([&] {
        EXPECT_EQ(session.Utf8At(1, 66, 14), "View:September");
    });
    script().Keys({"Alt-T"}).Then([&] {
        // The text ends at column 79 whatever the month: nine characters start at 71, and the
        // month at 76.
        EXPECT_EQ(session.Utf8At(1, 71, 9), "View:June");
        EXPECT_FALSE(session.console().CellAt(1, 76).blink);
    });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

}  // namespace
