/*
 * Plays queued keys into the program and checks the cash budget it shows: a bank account is
 * picked, then one or more incomes, and a statement of up to four months follows. The fixture
 * writes small books for the year, and the tests add keys with Keys and checks with Then. The
 * script is played only when RunMeridola is called, after everything is queued, so whatever a
 * check captures by reference must live until then. Checks read the list by entry, counted from 1,
 * or the screen by row and column. The expected amounts are worked out from the fixture's figures,
 * so changing a figure there means reworking the totals here.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/counted_file.h"
#include "store/fields.h"
#include "store/records.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"
#include "ui/script_backend.h"
#include "ui/text.h"

namespace {

using namespace testing_support;

// Entries are compared as whole strings, so an empty line of the list is 78 blanks and not an
// empty string.
const std::string kBlank(78, ' ');
// Eleven characters is the width of one amount, as in "    1000.00", so a rule covers its column
// exactly.
const std::string kRule(11, '\xc4');
const std::string kDoubleRule(11, '\xcd');
const std::string kLabelGap(26, ' ');
const ui::RecordedTone kRefusal{349, 0.7};

// Two blanks and a 24-character name make 26, the label width in Columns, so amounts start at the
// same place on both sorts of line.
std::string Named(const std::string& name) { return "  " + store::TextField(name, 24); }

// Amount columns after a 26-character label: the first month's, then two blanks before each.
std::string Columns(const std::string& label, const std::vector<std::string>& amounts) {
    std::string line = store::TextField(label, 26);
    for (std::size_t i = 0; i < amounts.size(); ++i) line += (i ? "  " : "") + amounts[i];
    return line;
}
// Rules(2, kRule) is 26 blanks, 11 rule characters, 2 blanks and 11 more, 50 in total. The first
// rule is placed before the loop, which therefore starts at 1.
std::string Rules(int months, const std::string& rule) {
    std::string line = kLabelGap + rule;
    for (int i = 1; i < months; ++i) line += "  " + rule;
    return line;
}

// Books viewed in March and the months after it; {name, code, balance, budget, monthTotal}.
// Food and Fuel show 150.00 each but hold a fraction of a cent more: the outflows they are
// part of total 1800.00 as shown, not 1800.01.
class CashBudgetTest : public ::testing::Test {
protected:
    CashBudgetTest() {
        session.MakeDataDirectory("12-01-2026");
        for (const char* month : kMonths) {
            const std::string code = month;
            // Checking holds 1000.00 in March and 9999.00 in the other months. A statement that
            // read April's stored balance, instead of carrying March's ending balance forward,
            // would show 9999.00 where 1700.00 is expected.
            WriteKind(code, "BAN", {{"Checking", "CH", code == "MAR" ? 1000.0 : 9999.0, 100}, {"Savings", "SV", 5000, 0}});
            WriteKind(code, "EXP", {{"Rent", "RE", 0, 1250}, {"Food", "FO", 0, 150.004}, {"Fuel", "FU", 0, 150.004}});
            // Card and loan budgets reach the statement with their sign turned: -200 here is an
            // outflow of 200.00, and the Car Loan's 50 becomes -50.00.
            WriteKind(code, "CRC", {{"Visa", "VI", 0, -200}});  // paying the card down
            WriteKind(code, "LIA", {{"Car Loan", "CL", 0, 50}});
            // House stands in no expected statement line. Counting its 777 as an outflow would
            // lift the monthly total from 1800.00 to 2577.00.
            WriteKind(code, "AST", {{"House", "HO", 90000, 777}});
            // April's higher salary makes one column differ from its neighbours, so an amount
            // taken from the wrong month shows up.
            WriteKind(code, "INC", {{"Salary", "SA", 0, code == "APR" ? 2600.0 : 2500.0}, {"Bonus", "BO", 0, 300},
                                    {"Interest", "IN", 0, 10.004}});
        }
        // Four fields of 24 characters, end to end; the first is the name that heads the
        // statement.
        session.WriteFile("DATA/PERSON.DAT", store::TextField("Ann Example", 24) + store::TextField("1 Elm St", 24) +
                                                 store::TextField("Springfield", 24) + store::TextField("IL", 24));
        script().Keys({"Esc", "Esc"});  // the welcome text and the date entry
    }
    ui::ScriptBackend& script() { return session.script(); }
    const ui::ListBuffer& list() { return session.toolkit().list; }
    // Copies the list into a vector so that a whole statement can be compared at once; Line counts
    // from 1.
    std::vector<std::string> Entries() {
        std::vector<std::string> entries;
        for (int entry = 1; entry <= list().count; ++entry) entries.push_back(list().Line(entry));
        return entries;
    }
    // Alt-V opens on December; each Up is a month earlier.
    void View(int ups) {
        // The month reached is 12 - ups: View(9) gives March, View(1) November and View(0)
        // December. Because Alt-V starts from December again, a loop can call this repeatedly
        // without allowing for the month viewed before.
        script().Keys({"Alt-V"});
        for (int i = 0; i < ups; ++i) script().Keys({"Up"});
        script().Keys({"Enter"});
    }
    void OpenCashBudget() { script().Keys({"Alt-B", "Down", "Down", "Enter"}); }
    // The row on which the pick list shows `text` at column 27 (in capitals where highlighted),
    // 0 when it does not.
    int PickRow(const std::string& text) {
        // Both sides are put in capitals, so the result does not tell whether the row is
        // highlighted; tests that care read the row again with TextAt. The first matching row
        // wins.
        for (int row = 2; row <= 25; ++row)
            if (ui::UpperCased(session.TextAt(row, 27, static_cast<int>(text.size()))) == ui::UpperCased(text)) return row;
        return 0;
    }
    // Each test gets a fresh fixture, and with it its own session and script.
    ScriptSession session;
};

TEST_F(CashBudgetTest, ChoicesShowTheirTextsAndTheChosenAccounts) {
    View(9);
    OpenCashBudget();
    // An ASSERT inside a check leaves only that lambda. The rest of this step is skipped, but the
    // keys and checks queued after it are still played.
    script().Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 37), "Select Cash Account. The Cash Account");
        EXPECT_EQ(session.TextAt(20, 2, 31), "is the Bank Account which will ");
        EXPECT_EQ(session.TextAt(21, 2, 30), "provide for the source of cash");
        EXPECT_EQ(session.TextAt(22, 2, 10), "Outflows. ");
        const int row = PickRow("Checking");
        ASSERT_NE(row, 0) << session.Screen();
        EXPECT_EQ(session.TextAt(row, 27, 8), "CHECKING") << "the first account is highlighted";
        EXPECT_EQ(session.TextAt(row + 1, 27, 7), "Savings");
        EXPECT_EQ(PickRow("Salary"), 0) << "only bank accounts are offered";
    });
    // Enter takes the highlighted Checking. The seven entries now listed are the headings and the
    // chosen account, so the first income will be entry 8.
    script().Keys({"Enter"}).Then([&] {
        EXPECT_EQ(Entries(), (std::vector<std::string>{kBlank, "Account for Cash Outflows", kBlank, Named("Checking"),
                                                       kBlank, "Accounts for Cash Inflows", kBlank}));
        EXPECT_EQ(session.TextAt(19, 2, 34), "Select Account for Sources of Cash");
        EXPECT_EQ(session.TextAt(20, 2, 37), "Inflows. This is usually the account ");
        EXPECT_EQ(session.TextAt(21, 2, 31), "which provides for the regular ");
        EXPECT_EQ(session.TextAt(22, 2, 15), "monthly income.");
        const int row = PickRow("Salary");
        ASSERT_NE(row, 0) << session.Screen();
        EXPECT_EQ(session.TextAt(row, 27, 6), "SALARY") << "the first category is preselected";
        EXPECT_EQ(session.TextAt(row + 2, 27, 8), "Interest");
        EXPECT_EQ(PickRow("Checking"), 0) << "only income categories are offered";
    });
    // One Down moves from Salary to Bonus, which shows that the entry added is the one highlighted
    // and not simply the first.
    script().Keys({"Down", "Enter"}).Then([&] {
        EXPECT_EQ(list().count, 8);
        EXPECT_EQ(list().Line(8), Named("Bonus"));
        EXPECT_EQ(session.TextAt(19, 2, 30), "Other Sources of Cash Inflows?");
        EXPECT_EQ(session.TextAt(24, 28, 6), "F9:YES");
        EXPECT_EQ(session.TextAt(21, 2, 31), std::string(31, ' ')) << "the panel is redrawn before the question";
    });
    // The next choice offers the first category again, whatever was chosen before.
    script().Keys({"F9", "Enter"}).Then([&] {
        EXPECT_EQ(list().count, 9);
        EXPECT_EQ(list().Line(9), Named("Salary"));
    });
    // Esc answers the question about further sources with no, and that is what brings up the
    // statement.
    script().Keys({"Esc"}).Then([&] { EXPECT_EQ(session.TextAt(2, 2, 11), "Cash Budget"); });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

// March: the viewed month and three more. Totals are those of the amounts shown.
TEST_F(CashBudgetTest, StatementOfFourMonthsCarriesTheEndingBalance) {
    View(9);
    OpenCashBudget();
    // Salary is the only income chosen, so Bonus and Interest must not count. Each month's
    // outflows are 100 + 0 + 1250 + 150 + 150 + 200 - 50 = 1800. March ends at 1000 + 2500 - 1800
    // = 1700, which opens April, and April ends at 1700 + 2600 - 1800 = 2500.
    script().Keys({"Enter", "Enter", "Esc"}).Then([&] {
        // The title is 11 + 13 characters, then 13 for each month with its name set to the right,
        // then 3 blanks: 79 in all.
        EXPECT_EQ(session.TextAt(2, 2, 79), "Cash Budget" + std::string(13, ' ') + "        March" + "        April" +
                                                "          May" + "         June" + "   ");
        const std::vector<std::string> expected = {
            store::TextField("Ann Example", 24),
            "For the Month Ended June 2026",
            kBlank,
            Columns("Beginning Cash Balance", {"    1000.00", "    1700.00", "    2500.00", "    3200.00"}),
            kBlank,
            "Expected Cash Inflows   ",
            kBlank,
            Named("Salary") + "    2500.00" + "      2600.00" + "      2500.00" + "      2500.00",
            Rules(4, kRule),
            Columns("Cash Available for Needs", {"    3500.00", "    4300.00", "    5000.00", "    5700.00"}),
            Rules(4, kRule),
            kBlank,
            "Expected Cash Outflows",
            kBlank,
            Named("Checking") + "     100.00" + "       100.00" + "       100.00" + "       100.00",
            Named("Savings") + "       0.00" + "         0.00" + "         0.00" + "         0.00",
            Named("Rent") + "    1250.00" + "      1250.00" + "      1250.00" + "      1250.00",
            Named("Food") + "     150.00" + "       150.00" + "       150.00" + "       150.00",
            Named("Fuel") + "     150.00" + "       150.00" + "       150.00" + "       150.00",
            Named("Visa") + "     200.00" + "       200.00" + "       200.00" + "       200.00",
            Named("Car Loan") + "     -50.00" + "       -50.00" + "       -50.00" + "       -50.00",
            Rules(4, kRule),
            Columns("Total Cash Outflows", {"    1800.00", "    1800.00", "    1800.00", "    1800.00"}),
            Rules(4, kRule),
            kBlank,
            Columns("Ending Cash Balance", {"    1700.00", "    2500.00", "    3200.00", "    3900.00"}),
            Rules(4, kDoubleRule),
        };
        EXPECT_EQ(Entries(), expected);
        // Entry 4 on row 7: each month's amount stands under its name.
        EXPECT_EQ(session.TextAt(2, 28, 11), "      March");
        EXPECT_EQ(session.TextAt(7, 28, 11), "    1000.00");
        EXPECT_EQ(session.TextAt(2, 67, 11), "       June");
        EXPECT_EQ(session.TextAt(7, 67, 11), "    3200.00");
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

// The months shown run from the viewed month, up to three more, never past December.
TEST_F(CashBudgetTest, MonthsShownStopAtDecember) {
    struct Case {
        int ups;
        std::string months;  // the title after "Cash Budget" and 13 blanks
        std::string ended;
        int columns;
    };
    // The number of columns is ups + 1, but no more than 4: three Ups reach September, which just
    // fits four months.
    const std::vector<Case> cases = {
        {0, "     December", "December", 1},
        {1, "     November     December", "December", 2},
        {3, "    September      October     November     December", "December", 4},
    };
    for (const Case& c : cases) {
        View(c.ups);
        OpenCashBudget();
        // The check reads c when the script is played, after this loop has ended. It refers to an
        // element of cases, which lives to the end of the test.
        script().Keys({"Enter", "Enter", "Esc"}).Then([&] {
            std::string title = "Cash Budget" + std::string(13, ' ') + c.months + " ";
            // Pads the shorter titles to the full 79 columns, so month names left over to the
            // right would fail the comparison.
            title.resize(79, ' ');
            EXPECT_EQ(session.TextAt(2, 2, 79), title) << c.ups;
            EXPECT_EQ(list().Line(2), "For the Month Ended " + c.ended + " 2026") << c.ups;
            EXPECT_EQ(list().Line(list().count), Rules(c.columns, kDoubleRule)) << c.ups;
        });
    }
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

// Chosen Interest, Salary and Salary again: listed in the order of the books, Salary
// counted once, and the line the repeat would have taken left empty.
TEST_F(CashBudgetTest, IncomeChosenTwiceIsListedAndCountedOnce) {
    View(1);  // November
    OpenCashBudget();
    // The first choice goes two down to Interest. Each F9 asks for another, and the Enter after it
    // takes Salary, where the pick list starts again. Esc then ends the choosing.
    script().Keys({"Enter", "Down", "Down", "Enter", "F9", "Enter", "F9", "Enter", "Esc"}).Then([&] {
        // Guards the fixed entries read below, the last of them being 12.
        ASSERT_GE(list().count, 12);
        EXPECT_EQ(list().Line(8), Named("Salary") + "    2500.00" + "      2500.00");
        EXPECT_EQ(list().Line(9), Named("Interest") + "      10.00" + "        10.00");
        EXPECT_EQ(list().Line(10), kBlank);
        EXPECT_EQ(list().Line(11), Rules(2, kRule)) << "the underline is line inflowCount + 8";
        // 9999.00 + 2500.00 + 10.00 = 12509.00. Less 1800.00 that leaves 10709.00, and December
        // adds 2510.00 to reach 13219.00. Counting Salary twice would make the first amount
        // 15009.00.
        EXPECT_EQ(list().Line(12), Columns("Cash Available for Needs", {"   12509.00", "   13219.00"}));
        EXPECT_EQ(list().Line(list().count - 1), Columns("Ending Cash Balance", {"   10709.00", "   11419.00"}))
            << "November starts from Checking's November balance, 9999.00";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

// Esc in either pick list goes back without a statement; what was chosen stays listed.
TEST_F(CashBudgetTest, EscInAChoiceReturnsWithoutAStatement) {
    struct Case {
        std::vector<std::string> keys;
        int listCount;
    };
    // Leaving at the first pick list adds nothing. After the account is chosen 7 entries stand,
    // and after one income 8.
    const std::vector<Case> cases = {
        {{"Esc"}, 0},
        {{"Enter", "Esc"}, 7},
        {{"Enter", "Enter", "F9", "Esc"}, 8},
    };
    for (const Case& c : cases) {
        View(9);
        OpenCashBudget();
        for (const std::string& key : c.keys) script().Keys({key});
        script().Then([&] {
            EXPECT_EQ(list().count, c.listCount) << c.keys.size();
            EXPECT_NE(session.TextAt(2, 2, 11), "Cash Budget") << c.keys.size();
            EXPECT_EQ(PickRow("Checking"), 0) << "no pick list is left open";
        });
        // Back in the main loop: the menus open again.
        script().Keys({"Alt-B"}).Then([&] { EXPECT_EQ(session.TextAt(3, 27, 17), "COST BUDGETS. . ."); });
        // Closes the menu just opened, so that the next case starts from the main loop.
        script().Keys({"Esc"});
    }
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

// A pick list needs a line: no bank account or no income category refuses and returns.
TEST(CashBudget, NothingToChooseGivesTheRefusalTone) {
    for (const char* kind : {"BAN", "INC"}) {
        // The books differ for each kind, so each pass has its own session, and its checks are
        // played before the pass ends.
        ScriptSession books;
        books.MakeDataDirectory("12-01-2026");
        WriteKind("DEC", "BAN", {{"Checking", "CH", 1000, 100}});
        WriteKind("DEC", "INC", {{"Salary", "SA", 0, 2500}});
        // Written last, so that the kind under test ends up with no accounts while the other keeps
        // its one.
        WriteKind("DEC", kind, {});
        books.script().Keys({"Esc", "Esc", "Alt-B", "Down", "Down", "Enter"});
        // Without incomes the bank account can still be chosen, so one more Enter is needed to get
        // as far as the refusal.
        if (std::string(kind) == "INC") books.script().Keys({"Enter"});
        books.script().Then([&] {
            EXPECT_EQ(books.script().tones.back(), kRefusal) << kind;
            EXPECT_NE(books.TextAt(19, 2, 34), "Select Account for Sources of Cash") << kind;
            EXPECT_NE(books.TextAt(19, 2, 19), "Select Cash Account") << kind;
            EXPECT_NE(books.TextAt(2, 2, 11), "Cash Budget") << kind;
        });
        // The menu opening again shows that the refusal returned to the main loop.
        books.script().Keys({"Alt-B"}).Then([&] { EXPECT_EQ(books.TextAt(3, 27, 17), "COST BUDGETS. . ."); });
        EXPECT_EQ(books.RunMeridola(), Outcome::ScriptEnded) << kind;
    }
}

}  // namespace
