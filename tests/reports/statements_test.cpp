/*
 * Writes small December and November books, opens the net worth and the income and expense
 * statements through the menus, and compares the list entries and parts of the screen with fixed
 * text. The fixture writes the data files and queues the opening keys; the helpers queue menu
 * choices, and the checks run between keys once RunMeridola plays the script. Expected lines are
 * put together from shared names, gaps and rules, so that column positions stay the same
 * throughout. The last two tests skip the menus and call the report functions directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/entry_points.h"
#include "common/menu_bar.h"
#include "reports/income_expense.h"
#include "store/counted_file.h"
#include "store/fields.h"
#include "store/records.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"

namespace {

using namespace testing_support;

const std::string kBlank(78, ' ');
// As wide as a printed amount, so a rule sits exactly under its 11-character column.
const std::string kRule(11, '\xc4');
const std::string kDoubleRule(11, '\xcd');
const std::string kGap(4, ' ');

// An account line's name part: two blanks and the stored 24-character name.
std::string Named(const std::string& name) { return "  " + store::TextField(name, 24); }

// December and November books. The two bank accounts show 10.00 and 20.00 though they
// hold a fraction of a cent more; their total must be 30.00, not 30.01.
class StatementsTest : public ::testing::Test {
protected:
    StatementsTest() {
        session.MakeDataDirectory("12-01-2026");
        // {name, code, balance, budget, monthTotal}
        WriteKind("DEC", "BAN", {{"Checking", "CH", 10.004}, {"Savings", "SV", 20.004}});
        WriteKind("DEC", "CRC", {{"Visa", "VI", 2500}});
        WriteKind("DEC", "LIA", {{"Car Loan", "CL", 0.5}});
        WriteKind("DEC", "EXP", {{"Groceries", "GR", 1200.5, 150, 100.25}, {"Rent", "RE", 9000, 750, 750}});
        // Both balances carry a hidden 0.004. Added raw they give 30045.008, shown as 30045.01;
        // the expected total of 30045.00 holds only if each amount is rounded before it is added.
        WriteKind("DEC", "INC", {{"Salary", "SA", 30000.004, 2400, 2500}, {"Interest", "IN", 45.004, 20, 5.004}});
        WriteKind("NOV", "BAN", {{"Checking", "CH", 500}});
        // November gets no credit card, liability or income entries, so its statements also cover
        // sections with nothing to list.
        WriteKind("NOV", "EXP", {{"Groceries", "GR", 1100.25, 150, 200}});
        // Four fields of 24 characters each; the first is the owner's name, which becomes entry 1
        // of each statement.
        session.WriteFile("DATA/PERSON.DAT", store::TextField("Ann Example", 24) + store::TextField("1 Elm St", 24) +
                                                 store::TextField("Springfield", 24) + store::TextField("IL", 24));
        script().Keys({"Esc", "Esc"});  // the welcome text and the date entry
    }
    ui::ScriptBackend& script() { return session.script(); }
    const ui::ListBuffer& list() { return session.toolkit().list; }
    // Entries 2 to listCount: entry 1 is the owner's name.
    std::vector<std::string> Entries() {
        std::vector<std::string> entries;
        for (int entry = 2; entry <= list().count; ++entry) entries.push_back(list().Line(entry));
        return entries;
    }
    void NetWorth() { script().Keys({"Alt-R", "Down", "Down", "Enter"}); }
    void IncomeExpenses() { script().Keys({"Alt-R", "Down", "Enter"}); }
    void ProfitBudget() { script().Keys({"Alt-B", "Down", "Enter"}); }
    // One Up reaches November from where the menu opens while December is in view, so call this
    // only from December.
    void ViewNovember() { script().Keys({"Alt-V", "Up", "Enter"}); }
    ScriptSession session;
};

// These are entries 2 to 37, so index 0 here is entry 2. A section without accounts, such as Other
// Assets, still gets its heading, rule and a total of 0.00. Keep the blank after each \xc4 run:
// the B of Bank and the C of Credit are hex digits and would be read as part of the escape.
const std::vector<std::string> kDecemberNetWorth = {
    "Personal Net Worth",
    "As of 12-23-2026",
    kBlank,
    "ASSETS",
    kBlank,
    "  \xc4\xc4\xc4 Bank Accounts",
    Named("Checking") + kGap + "      10.00",
    Named("Savings") + kGap + "      20.00",
    std::string(30, ' ') + kRule,
    "  Total Bank Accounts               30.00",
    kBlank,
    "  \xc4\xc4\xc4 Other Assets",
    std::string(30, ' ') + kRule,
    "  Total Other Assets                 0.00",
    std::string(30, ' ') + kRule,
    "  Total Assets                      30.00",
    std::string(30, ' ') + kDoubleRule,
    kBlank,
    "LIABILITIES",
    kBlank,
    "  \xc4\xc4\xc4 Credit Cards",
    Named("Visa") + kGap + "    2500.00",
    std::string(30, ' ') + kRule,
    "  Total Credit Cards              2500.00",
    kBlank,
    "  \xc4\xc4\xc4 Other Liabilities",
    Named("Car Loan") + kGap + "       0.50",
    std::string(30, ' ') + kRule,
    "  Total Other Liabilities            0.50",
    std::string(30, ' ') + kRule,
    "  Total Liabilities               2500.50",
    std::string(30, ' ') + kDoubleRule,
    kBlank,
    kBlank,
    "  NET WORTH                      -2470.50",
    std::string(30, ' ') + kDoubleRule,
};

TEST_F(StatementsTest, NetWorthListsEveryLineUnderTheAmountColumn) {
    NetWorth();
    script().Then([&] {
        // The title is padded to the end of row 2, so remains of a longer earlier title would fail
        // here.
        EXPECT_EQ(session.TextAt(2, 2, 79), "Personal Net Worth" + std::string(61, ' '));
        EXPECT_EQ(list().Line(1), store::TextField("Ann Example", 24));
        EXPECT_EQ(Entries(), kDecemberNetWorth);
        // The owner's name and the 36 lines above.
        EXPECT_EQ(list().count, 37);
        // Entry 9 (Savings) on row 12; the entry's columns 31-41 are screen columns 32-42.
        EXPECT_EQ(session.TextAt(12, 32, 11), "      20.00");
        EXPECT_EQ(session.TextAt(13, 32, 11), kRule);
        // With the list at its top, entry n is on row n + 3, and an entry's first column is screen
        // column 2.
        EXPECT_EQ(session.TextAt(5, 2, 78), "Personal Net Worth" + std::string(60, ' '));
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(StatementsTest, NetWorthOfAnotherMonthKeepsTheSystemDate) {
    NetWorth();
    // Only the month is changed; the statement on screen must be rebuilt without being chosen
    // again.
    ViewNovember();
    script().Then([&] {
        EXPECT_EQ(session.Utf8At(1, 67, 13), "View:November");
        // Three fewer than December's 37: Savings, Visa and Car Loan have no November entry. The
        // entries checked below move up accordingly, NET WORTH from 36 to 33.
        ASSERT_EQ(list().count, 34) << "one bank account, the other kinds empty";
        EXPECT_EQ(list().Line(3), "As of 12-23-2026");
        EXPECT_EQ(list().Line(8), Named("Checking") + kGap + "     500.00");
        EXPECT_EQ(list().Line(23), "  Total Credit Cards                 0.00");
        EXPECT_EQ(list().Line(33), "  NET WORTH                        500.00");
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

// The category line: name, a in columns 35-45, b in 50-60, the variance in 65-77.
std::string Category(const std::string& name, const std::string& a, const std::string& b, const std::string& c = {}) {
    // 26 characters of name and 8 blanks put `a` at column 35. The gap after `b` is added even
    // when `c` is empty, so a line without a variance ends in four blanks, as the Total and Net
    // lines of that form do.
    return Named(name) + std::string(8, ' ') + a + kGap + b + kGap + c;
}
const std::string kActualRule = std::string(34, ' ') + kRule + kGap + kRule;
// The third rule covers the 11 characters of the variance amount, not the blank and the F or U
// after it.
const std::string kBudgetRule = kActualRule + kGap + kRule;

// Year-to-date comes from the stored balance and Month from monthTotal: Groceries has 1200.5 and
// 100.25. Net Income is income less expenses, 30045.00 - 10200.50 = 19844.50.
TEST_F(StatementsTest, IncomeAndExpensesShowYearToDateAndMonth) {
    IncomeExpenses();
    script().Then([&] {
        EXPECT_EQ(session.TextAt(2, 2, 78),
                  "Income and Expenses              Year-to-date          Month                  ");
        const std::vector<std::string> expected = {
            "Income and Expenses",
            "Period Ending 12-23-2026",
            kBlank,
            "EXPENSES",
            kBlank,
            Category("Groceries", "    1200.50", "     100.25"),
            Category("Rent", "    9000.00", "     750.00"),
            kActualRule,
            "  Total Expenses                     10200.50         850.25    ",
            kBlank,
            "INCOME",
            kBlank,
            Category("Salary", "   30000.00", "    2500.00"),
            Category("Interest", "      45.00", "       5.00"),
            kActualRule,
            "  Total Income                       30045.00        2505.00    ",
            kActualRule,
            "  Net Income                         19844.50        1654.75    ",
            std::string(34, ' ') + kDoubleRule + kGap + kDoubleRule,
        };
        EXPECT_EQ(Entries(), expected);
        // Entry 7 (Groceries) on row 10: a at screen columns 36-46, b at 51-61.
        EXPECT_EQ(session.TextAt(10, 36, 11), "    1200.50");
        EXPECT_EQ(session.TextAt(10, 51, 11), "     100.25");
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(StatementsTest, ProfitBudgetShowsActualBudgetAndVariance) {
    ProfitBudget();
    script().Then([&] {
        EXPECT_EQ(session.TextAt(2, 2, 78),
                  "Budgeted Income and Expenses           Actual         Budget       Variance   ");
        const std::vector<std::string> expected = {
            "Budgeted Income and Expenses",
            "Period Ending 12-23-2026",
            kBlank,
            "EXPENSES",
            kBlank,
            Category("Groceries", "     100.25", "     150.00", "      49.75 F"),
            Category("Rent", "     750.00", "     750.00", "       0.00 F"),
            kBudgetRule,
            "  Total Expenses                       850.25         900.00          49.75 F",
            kBlank,
            "INCOME",
            kBlank,
            Category("Salary", "    2500.00", "    2400.00", "     100.00 F"),
            Category("Interest", "       5.00", "      20.00", "      15.00 U"),
            kBudgetRule,
            "  Total Income                        2505.00        2420.00          85.00 F",
            kBudgetRule,
            "  Net Income                          1654.75        1520.00         134.75 F",
            std::string(34, ' ') + kDoubleRule + kGap + kDoubleRule + kGap + kDoubleRule,
        };
        EXPECT_EQ(Entries(), expected);
        EXPECT_EQ(session.TextAt(17, 66, 13), "     100.00 F") << "entry 14 on row 17, columns 65-77";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

// The month change must keep the budget form, not fall back to the actual one. Net Income is
// negative on both sides: -200.00 less -150.00 is -50.00, shown without its sign as 50.00 U.
TEST_F(StatementsTest, AMonthChangeRebuildsTheFormLastUsed) {
    ProfitBudget();
    ViewNovember();
    script().Then([&] {
        const std::vector<std::string> expected = {
            "Budgeted Income and Expenses",
            "Period Ending 12-23-2026",
            kBlank,
            "EXPENSES",
            kBlank,
            Category("Groceries", "     200.00", "     150.00", "      50.00 U"),
            kBudgetRule,
            "  Total Expenses                       200.00         150.00          50.00 U",
            kBlank,
            "INCOME",
            kBlank,
            kBudgetRule,
            "  Total Income                           0.00           0.00           0.00 F",
            kBudgetRule,
            "  Net Income                          -200.00        -150.00          50.00 U",
            std::string(34, ' ') + kDoubleRule + kGap + kDoubleRule + kGap + kDoubleRule,
        };
        EXPECT_EQ(Entries(), expected);
        EXPECT_EQ(session.TextAt(2, 2, 28), "Budgeted Income and Expenses");
    });
    // Choosing the other form switches the layout but leaves November in view.
    IncomeExpenses();
    script().Then([&] {
        EXPECT_EQ(list().Line(7), Category("Groceries", "    1100.25", "     200.00")) << "November, actual form";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

// Chosen again, a statement keeps the first shown line; another kind of window starts at
// the top. Both forms of the income and expense statement are one kind.
TEST_F(StatementsTest, TheSameStatementChosenAgainKeepsItsPlace) {
    NetWorth();
    // Each PgDn moves the list by one entry, so five of them take the first shown entry from 1 to
    // 6.
    script().Keys({"PgDn", "PgDn", "PgDn", "PgDn", "PgDn"});
    NetWorth();
    script().Then([&] {
        EXPECT_EQ(list().top, 6);
        EXPECT_EQ(session.TextAt(4, 2, 78), kBlank) << "entry 6";
        EXPECT_EQ(session.TextAt(5, 2, 19), "  \xc4\xc4\xc4 Bank Accounts");
    });
    IncomeExpenses();
    script().Then([&] { EXPECT_EQ(list().top, 1); });
    script().Keys({"PgDn", "PgDn"});
    // The other form replaces the text but keeps the place, so entry 3, the period line, is now on
    // row 4.
    ProfitBudget();
    script().Then([&] {
        EXPECT_EQ(list().top, 3);
        EXPECT_EQ(list().Line(2), "Budgeted Income and Expenses");
        EXPECT_EQ(session.TextAt(4, 2, 24), "Period Ending 12-23-2026");
    });
    IncomeExpenses();
    script().Then([&] {
        EXPECT_EQ(list().top, 3);
        EXPECT_EQ(list().Line(2), "Income and Expenses");
    });
    // The place kept is that of the window being replaced only; the 6 reached earlier in this
    // statement is not remembered.
    NetWorth();
    script().Then([&] { EXPECT_EQ(list().top, 1); });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

// 0.30 - 0.10 - 0.20 in binary64 is a hair below zero; shown as 0.00 it is no shortfall.
TEST_F(StatementsTest, AVarianceThatShowsZeroIsFavourable) {
    // These replace the December files of the constructor before the program runs. The variances
    // are 0.3, -0.1 and -0.2, and with income empty the same tiny remainder reaches Net Income as
    // well.
    WriteKind("DEC", "EXP", {{"Books", "BO", 0, 0.3, 0}, {"Films", "FI", 0, 0, 0.1}, {"Games", "GA", 0, 0, 0.2}});
    WriteKind("DEC", "INC", {});
    ProfitBudget();
    script().Then([&] {
        EXPECT_EQ(list().Line(7), Category("Books", "       0.00", "       0.30", "       0.30 F"));
        EXPECT_EQ(list().Line(8), Category("Films", "       0.10", "       0.00", "       0.10 U"));
        EXPECT_EQ(list().Line(11), "  Total Expenses                         0.30           0.30           0.00 F");
        EXPECT_EQ(list().Line(18), "  Net Income                            -0.30          -0.30           0.00 F");
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST(VarianceTextTest, TheMarkGoesByTheShownAmount) {
    // The amount is shown without a sign, so the mark alone tells the direction. -0.004 shows as
    // 0.00 and is F, while -0.006 shows as 0.01 and is U. The second value is what 0.3 - 0.1 - 0.2
    // leaves in binary64.
    const std::pair<double, const char*> cases[] = {
        {0, "       0.00 F"},      {-2.7755575615628914e-17, "       0.00 F"},
        {-0.004, "       0.00 F"}, {-0.006, "       0.01 U"},
        {12.5, "      12.50 F"},   {-7.05, "       7.05 U"},
        {-14.996, "      15.00 U"},
    };
    for (const auto& [variance, text] : cases) EXPECT_EQ(reports::VarianceText(variance), text) << variance;
}

// The owner's name heads both statements, as the program state holds it.
TEST(StatementOwnerTest, TheOwnersNameIsTheFirstEntry) {
    ScriptSession session;
    session.MakeDataDirectory("12-01-2026");
    // No program run here: the state is filled by hand before the statements are called, and the
    // screen is read straight after each call.
    common::ProgramState state(session.toolkit());
    state.dataDirectory = "DATA\\";
    state.dataPresent = true;
    common::SetViewMonth(state, 12);
    // The name is padded to 24 characters as in the data file, so 54 more blanks complete the 78
    // columns of its row.
    state.ownerName = store::TextField("Ann Example", 24);

    common::NetWorthStatement(state);
    EXPECT_EQ(state.screenKind, common::ScreenKind::NetWorth);
    EXPECT_EQ(session.toolkit().list.Line(1), state.ownerName);
    EXPECT_EQ(session.TextAt(4, 2, 78), state.ownerName + std::string(54, ' '));
    for (const auto form : {common::StatementForm::Actual, common::StatementForm::Budget}) {
        state.statementForm = form;
        common::IncomeExpenseStatement(state);
        // Both forms report the same kind, which lets a switch between them keep the place in the
        // list.
        EXPECT_EQ(state.screenKind, common::ScreenKind::IncomeExpense);
        EXPECT_EQ(session.toolkit().list.Line(1), state.ownerName);
        // Without any categories INCOME is entry 10; in the December books the two expense lines
        // push it to 12.
        EXPECT_EQ(session.toolkit().list.Line(10), "INCOME");
    }
}

}  // namespace
