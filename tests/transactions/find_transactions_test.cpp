// Find Transactions through the script console: the form, the found list of three months
// with its exact rows, a change and a deletion made from it in their own month, the books
// and balances after them, what cannot be opened, more than the list holds, Print Screen.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "store/fields.h"
#include "store/records.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"

namespace {

using namespace testing_support;

// An attribute is the foreground colour plus 16 times the background, so this is 23; kReverse
// swaps the two numbers and gives 113, which is how the tests recognise a field or the bar.
constexpr int kOrdinary = 7 + 16 * 1;
constexpr int kReverse = 1 + 16 * 7;
constexpr int kHighlight = 14 + 16 * 1;
const ui::RecordedTone kRefusalTone{349, 0.7};
// Info can hold four \xff characters instead of four blanks. One July record uses this filling, so
// the searches also run over a check number of that kind.
const std::string kEmptyInfo(4, '\xff');

// The parts add up to 78 characters, 33 + 16 + 29, the full width of a row. Expense ends at
// character 56, Income at 67 and Transfer at 78, the same ends that Shown gives its amounts.
const std::string kFoundHeading =
    "Mon C T Dt Fr To Info Description" + std::string(16, ' ') + "Expense     Income   Transfer";
// The register has no month column. Both headings stand in row 2, so comparing that row tells
// which of the two lists is on the screen.
const std::string kRegisterHeading =
    "C T Dt Fr To Info Description                 Expense      Income    Transfer ";

store::TransactionRecord Paid(const char* day, const std::string& memo, double amount,
                              const std::string& info = "    ", const char* cleared = " ", const char* tax = " ") {
    // The record is filled by position: the two flags come first here although they are the last
    // parameters. The amount stays positive; that it is an expense follows from the codes, CH
    // paying ME.
    return {cleared, tax, day, "CH", "ME", info, store::TextField(memo, 24), "37", " 1", " 0", amount};
}

store::TransactionRecord Received(const char* day, const std::string& memo, double amount) {
    // The codes run the other way, from CP into CH, so the found list shows the amount in the
    // Income column, still without a sign.
    return {" ", " ", day, "CP", "CH", "    ", store::TextField(memo, 24), "49", " 0", " 0", amount};
}

// A found line as the window shows it: the month, characters 1-42 of the register's line,
// then the amount in the Expense (0), Income (1) or Transfer (2) column, ten wide.
std::string Shown(const std::string& month, const std::string& front, const std::string& memo,
                  const std::string& amount, int column = 0) {
    // Three columns of ten with a blank between them make 32 characters; with the month, a blank,
    // 18 characters of front and 24 of memo, the line is 78 wide.
    std::string amounts(32, ' ');
    // Right-aligns the amount in its column: "120.00" in column 0 starts at 0 + 10 - 6 = 4,
    // "20.00" in column 1 at 11 + 10 - 5 = 16. An amount may have ten characters at most; a longer
    // one in column 0 would wrap the unsigned position, and replace would throw.
    amounts.replace(static_cast<std::size_t>(column) * 11 + 10 - amount.size(), amount.size(), amount);
    return month + " " + front + store::TextField(memo, 24) + amounts;
}

// Filled up to the whole row, so a comparison also fails on characters left over behind the text.
std::string Padded(const std::string& text) { return store::TextField(text, 78); }

// New books on 12-23-2026 with transactions in March, July and November, none posted:
// every balance is 0 before a change, so what a change posts is what the books hold after it.
class FindTransactionsTest : public ::testing::Test {
protected:
    FindTransactionsTest() {
        // The order matters: the books are made first and the day files are then put into them.
        // The keys at the end are only queued and are played by RunMeridola, which each test calls
        // after adding its own steps.
        session.MakeBooks("12-01-2026");
        session.WriteFile("HELP.23", "FINDING TRANSACTIONS\r\n");
        WriteDay("MAR", {Paid("04", "Rent", 900), Paid("12", "The Plumber", 120, "1001")});
        WriteDay("JUL", {Paid("02", "Groceries", 45.5), Paid("19", "PLUMBER, sink", 120),
                         Received("25", "plumber refund", 20), Paid("28", "Caf\x82 Luna", 30, kEmptyInfo)});
        WriteDay("NOV", {Paid("08", "Plumbing supplies", 75), Paid("30", "plumber", 60, "    ", "C", "T")});
        script().Keys({"Esc", "Esc"});  // the welcome text and the date entry
    }
    ui::ScriptBackend& script() { return session.script(); }

    // Reports, Find Transactions..., the text, the amount, F9.
    void Find(const std::string& text, const std::string& amount = {}) {
        // Enter takes the cursor from the text to the amount, and an empty amount types nothing.
        // The found list stays open afterwards, and another Find may follow straight from it.
        script().Keys({"Alt-R", "Up", "Enter"}).Type(text).Keys({"Enter"}).Type(amount).Keys({"F9"});
    }
    std::string Row(int row) const { return session.TextAt(row, 2, 78); }
    // The month and the day of a found line on the screen.
    std::string MonthAndDay(int row) const { return session.TextAt(row, 2, 3) + " " + session.TextAt(row, 10, 2); }
    // The mode is read from the key line. The ten blanks matter: in change mode nothing stands
    // where a new entry offers F1:EDIT.
    bool InChangeMode() const { return session.TextAt(24, 8, 30) == "          F5:DELETE F9:MODIFY "; }
    bool InNewMode() const { return session.TextAt(24, 8, 30) == "F1:EDIT   F5:AUTO   F9:RECORD "; }
    // The month is right-aligned to column 79, so it starts at 80 minus its length:
    // "View:December" has 13 characters and starts at 67. Shorter names start further right, and
    // the tests read them directly, such as "View:July" from 71.
    std::string ViewedMonth() const { return session.Utf8At(1, 67, 13); }

    ScriptSession session;
};

TEST_F(FindTransactionsTest, TheFoundListShowsTheMatchesOfEveryMonthWithTheirCountAndSum) {
    // "Plumbing supplies" does not contain the word and must stay out. The sum takes amounts
    // without regard to direction: 120 + 120 + 20 + 60 = 320, with the refund added rather than
    // subtracted.
    Find("plumber");
    script().Then([&] {
        EXPECT_EQ(session.TextAt(2, 2, 78), kFoundHeading);
        EXPECT_EQ(Row(4), Shown("MAR", "    12 CH ME 1001 ", "The Plumber", "120.00"));
        EXPECT_EQ(Row(5), Shown("JUL", "    19 CH ME      ", "PLUMBER, sink", "120.00"));
        EXPECT_EQ(Row(6), Shown("JUL", "    25 CP CH      ", "plumber refund", "20.00", 1));
        EXPECT_EQ(Row(7), Shown("NOV", "C T 30 CH ME      ", "plumber", "60.00"));
        EXPECT_EQ(Row(8), std::string(78, ' '));
        EXPECT_EQ(Row(9), Padded("    4 found, sum 320.00"));
        EXPECT_EQ(Row(10), std::string(78, ' '));
        EXPECT_EQ(session.AttrAt(4, 2), kOrdinary);
        EXPECT_EQ(session.TextAt(19, 2, 37), store::TextField("4 found, sum 320.00", 37));
        EXPECT_EQ(session.TextAt(20, 40, 20), std::string(20, ' ')) << "the form is gone";
        EXPECT_EQ(session.TextAt(24, 8, 7), "F1:EDIT");
        EXPECT_EQ(ViewedMonth(), "View:December") << "finding changes no month";
    });
    // The month menu opens on December, so nine Ups lead to month 12 - 9 = 3. The found list stays
    // up when the viewed month changes.
    script().Keys({"Alt-V", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Enter"}).Then([&] {
        EXPECT_EQ(session.Utf8At(1, 70, 10), "View:March");
        EXPECT_EQ(Row(4), Shown("MAR", "    12 CH ME 1001 ", "The Plumber", "120.00")) << "found again";
        EXPECT_EQ(Row(9), Padded("    4 found, sum 320.00"));
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(FindTransactionsTest, ATextIsFoundInTheMemoOrCheckNumberWhateverItsCaseOrTheAmountIs) {
    // A case names the month and day of the expected lines in list order. Text and amount are
    // alternatives: "rent" or 45.5 gives the rent of 900 and the groceries of 45.50, together
    // 945.50.
    struct Case {
        std::string text, amount;
        std::vector<std::string> found;
        std::string summary;
    };
    const Case cases[] = {
        {"plumber", "", {"MAR 12", "JUL 19", "JUL 25", "NOV 30"}, "4 found, sum 320.00"},
        {"PLUMB", "", {"MAR 12", "JUL 19", "JUL 25", "NOV 08", "NOV 30"}, "5 found, sum 395.00"},
        {"  er, s", "", {"JUL 19"}, "1 found, sum 120.00"},  // blanks inside are kept
        {"100", "", {"MAR 12"}, "1 found, sum 120.00"},      // the Check # 1001
        {"", "120", {"MAR 12", "JUL 19"}, "2 found, sum 240.00"},
        {"", "-45.50", {"JUL 02"}, "1 found, sum 45.50"},    // by its size
        {"rent", "45.5", {"MAR 04", "JUL 02"}, "2 found, sum 945.50"},
        {"CAF\x90", "", {"JUL 28"}, "1 found, sum 30.00"},   // CAFÉ finds Café
        {"nobody", "", {}, "Nothing found"},
    };
    // The steps run later, inside RunMeridola, and hold c by reference. This works because cases
    // is a local of the test and outlives the run.
    for (const Case& c : cases) {
        Find(c.text, c.amount);
        script().Then([&] {
            const std::string what = "'" + c.text + "' or " + c.amount;
            for (std::size_t i = 0; i < c.found.size(); ++i)
                EXPECT_EQ(MonthAndDay(4 + static_cast<int>(i)), c.found[i]) << what;
            // The matches start in row 4 and a blank row comes before the summary: four matches
            // put it in row 4 + 4 + 1 = 9. Without a match there is no blank row, and "Nothing
            // found" stands in row 4 itself.
            const int summaryRow = 4 + static_cast<int>(c.found.size()) + (c.found.empty() ? 0 : 1);
            EXPECT_EQ(Row(summaryRow), Padded("    " + c.summary)) << what;
            // The searches follow one another on the same screen. After five matches the next case
            // finds one and ends in row 6; row 7, which held a November line before, has to be
            // blank again.
            EXPECT_EQ(Row(summaryRow + 1), std::string(78, ' ')) << what;
        });
    }
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(FindTransactionsTest, TheFormAsksInTheMessagePanelAndABlankTextFindsNothing) {
    script().Keys({"Alt-R", "Up", "Enter"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 32), "Find in every month and account:");
        EXPECT_EQ(session.AttrAt(19, 2), kHighlight);
        EXPECT_EQ(session.TextAt(20, 2, 30), "a text of the memo or Check #,");
        EXPECT_EQ(session.TextAt(21, 2, 13), "or an amount.");
        // The label takes columns 40 to 50, so the text field covers 51 to 74 and the amount field
        // 51 to 61. The attribute checks below test these edges.
        EXPECT_EQ(session.TextAt(20, 40, 35), " Text    : " + std::string(24, ' '));
        EXPECT_EQ(session.TextAt(21, 40, 22), " Amount  : " + std::string(11, ' '));
        EXPECT_EQ(session.AttrAt(20, 50), kOrdinary);
        EXPECT_EQ(session.AttrAt(20, 51), kReverse);
        EXPECT_EQ(session.AttrAt(20, 74), kReverse);
        EXPECT_EQ(session.AttrAt(21, 61), kReverse);
        EXPECT_EQ(session.TextAt(24, 2, 36), std::string(26, ' ') + "F9:FIND   ");
        EXPECT_EQ(session.script().lastCursor.row, 20);
        EXPECT_EQ(session.script().lastCursor.column, 51);
    });
    script().Keys({"Alt-H", "Enter"}).Then([&] {
        EXPECT_NE(session.Screen().find("FINDING TRANSACTIONS"), std::string::npos) << "its own help topic";
    });
    // Esc closes the help and leaves the form open, so the three blanks go into the text field.
    // Blanks alone count as no text; they must not match every memo.
    script().Keys({"Esc"}).Type("   ").Keys({"F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(25, 41, 34), "Nothing to find: the text is blank");
        EXPECT_EQ(session.script().tones.back(), kRefusalTone);
        EXPECT_EQ(session.toolkit().list.count, 0) << "nothing is listed";
        EXPECT_EQ(Row(4), std::string(78, ' '));
        EXPECT_EQ(session.script().lastCursor.row, 20) << "the form stays";
    });
    // The text is still blank here, yet the message is about the amount, and the cursor stays in
    // that field for the correction.
    script().Keys({"Down"}).Type("abc").Keys({"F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(25, 41, 14), "INVALID AMOUNT");
        EXPECT_EQ(session.script().lastCursor.row, 21);
    });
    // Leaving the form also restores the window's border, the \xcd characters in row 25, where the
    // message stood. No search has succeeded yet, so F1:EDIT is not offered.
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(20, 40, 35), std::string(35, ' '));
        EXPECT_EQ(session.TextAt(25, 41, 14), std::string(14, '\xcd'));
        EXPECT_EQ(session.TextAt(24, 8, 7), "       ") << "nothing to edit";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(FindTransactionsTest, AChangeFromTheFoundListIsMadeInTheTransactionsOwnMonth) {
    // The bytes of the two other months with matches are kept before the run and compared after
    // it, to show that a change in July rewrites neither file.
    const std::string march = session.ReadFile("DATA/MAR/DAY.DAT");
    const std::string november = session.ReadFile("DATA/NOV/DAY.DAT");
    Find("plumber");
    // F1 puts the bar on the first found line and Down moves it to the July one; F9 opens that.
    // The line is the second of July's four, and the register is scrolled so that it stands in row
    // 4, with the groceries above the window.
    script().Keys({"F1", "Down", "F9"}).Then([&] {
        EXPECT_EQ(session.Utf8At(1, 71, 9), "View:July") << "the register records into its month";
        // "View:" fills columns 71 to 75, so 76 is the first letter of the month. For December the
        // same letter is in column 72, which is checked once the blinking has to be over.
        EXPECT_TRUE(session.console().CellAt(1, 76).blink);
        EXPECT_EQ(session.TextAt(2, 2, 78), kRegisterHeading);
        EXPECT_EQ(session.TextAt(4, 2, 42), "    19 CH ME      " + store::TextField("PLUMBER, sink", 24));
        EXPECT_EQ(session.AttrAt(4, 2), kReverse) << "under the bar";
        EXPECT_EQ(session.TextAt(5, 2, 42), "    25 CP CH      " + store::TextField("plumber refund", 24));
        EXPECT_EQ(session.AttrAt(5, 2), kOrdinary);
        EXPECT_TRUE(InChangeMode());
        EXPECT_EQ(session.TextAt(20, 51, 2), "19");
        EXPECT_EQ(session.TextAt(22, 51, 11), "     120.00");
        EXPECT_EQ(session.TextAt(23, 51, 24), store::TextField("PLUMBER, sink", 24));
        EXPECT_EQ(session.TextAt(24, 40, 13), " To/From : ME");
        EXPECT_EQ(session.TextAt(19, 40, 21), " Account : Checking A");
    });
    // Two Enters lead to Amount. The five blanks fill the field to its 11 characters, so nothing
    // of the old 120.00 can remain.
    script().Keys({"Enter", "Enter"}).Type("     150.00").Keys({"F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 19), "MODIFY Transaction?");
    });
    script().Keys({"F9"}).Then([&] { EXPECT_EQ(session.TextAt(19, 2, 12), "Print Check?"); });
    // Esc declines only the cheque. The change has already been stored under July's second record,
    // and its place in the file is kept.
    script().Keys({"Esc"}).Then([&] {
        EXPECT_TRUE(InNewMode()) << "the register goes on, as after F1 on the Transaction List";
        EXPECT_EQ(session.Utf8At(1, 71, 9), "View:July");
        const auto july = DayItems("JUL");
        ASSERT_EQ(july.size(), 4u);
        EXPECT_EQ(july[1].description, store::TextField("PLUMBER, sink", 24));
        EXPECT_EQ(july[1].amount, 150.0);
    });
    // Leaving the register searches again: the line now shows the new amount, and the sum goes
    // from 320 to 320 - 120 + 150 = 350.
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(ViewedMonth(), "View:December") << "the month viewed before";
        EXPECT_FALSE(session.console().CellAt(1, 72).blink);
        EXPECT_EQ(session.TextAt(2, 2, 78), kFoundHeading);
        EXPECT_EQ(Row(4), Shown("MAR", "    12 CH ME 1001 ", "The Plumber", "120.00"));
        EXPECT_EQ(Row(5), Shown("JUL", "    19 CH ME      ", "PLUMBER, sink", "150.00"));
        EXPECT_EQ(Row(9), Padded("    4 found, sum 350.00"));
        EXPECT_EQ(session.TextAt(24, 8, 7), "F1:EDIT");
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);

    // 120.00 reversed and 150.00 posted in July and every later month up to December.
    for (int month = 1; month <= 12; ++month) {
        const std::string code = kMonths[static_cast<std::size_t>(month - 1)];
        // Balances are carried forward, so from month 7 on they differ by 150 - 120 = 30. The
        // month total belongs to July alone and must stay 0 in August.
        const double moved = month >= 7 ? 30 : 0;
        const double ofTheMonth = month == 7 ? 30 : 0;
        // The bank account goes down by what the expense goes up. Before July -moved is negative
        // zero, which compares equal to 0.
        EXPECT_EQ(MonthItem(code, "BAN", 1).balance, -moved) << code;
        EXPECT_EQ(MonthItem(code, "EXP", 1).balance, moved) << code;
        EXPECT_EQ(MonthItem(code, "BAN", 1).monthTotal, -ofTheMonth) << code;
        EXPECT_EQ(MonthItem(code, "EXP", 1).monthTotal, ofTheMonth) << code;
        EXPECT_EQ(MonthItem(code, "INC", 1).balance, 0) << code;
    }
    EXPECT_EQ(session.ReadFile("DATA/MAR/DAY.DAT"), march);
    EXPECT_EQ(session.ReadFile("DATA/NOV/DAY.DAT"), november);
}

TEST_F(FindTransactionsTest, ADeletionFromTheFoundListAndEscInTheRegisterGoBackToIt) {
    std::map<std::string, std::string> before;
    // Taken as a step of the run, after the welcome text and the date entry, so that anything
    // written at the start is already part of the picture.
    script().Then([&] { before = BooksSnapshot(session.directory()); });
    Find("plumber");
    script().Keys({"F1", "F9"}).Then([&] {
        EXPECT_EQ(session.Utf8At(1, 70, 10), "View:March");
        EXPECT_EQ(session.TextAt(23, 51, 24), store::TextField("The Plumber", 24));
    });
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(ViewedMonth(), "View:December");
        EXPECT_EQ(Row(9), Padded("    4 found, sum 320.00"));
        EXPECT_TRUE(BooksSnapshot(session.directory()) == before) << "Esc changes nothing";
    });
    // Three Downs go from the March line past the two July ones to November, the fourth found
    // line.
    script().Keys({"F1", "Down", "Down", "Down", "F9"}).Then([&] {
        EXPECT_EQ(session.Utf8At(1, 67, 13), "View:November");
        EXPECT_EQ(session.TextAt(5, 2, 42), "C T 30 CH ME      " + store::TextField("plumber", 24));
        EXPECT_EQ(session.AttrAt(5, 2), kReverse) << "the last of two lines stays on the second row";
    });
    script().Keys({"F5"}).Then([&] { EXPECT_EQ(session.TextAt(19, 2, 29), "Do you really want to DELETE?"); });
    // F9 confirms the deletion and Esc then leaves the register. The list is searched anew: three
    // lines in rows 4 to 6, a blank row, and the sum 320 - 60 = 260 in row 8.
    script().Keys({"F9", "Esc"}).Then([&] {
        EXPECT_EQ(ViewedMonth(), "View:December");
        EXPECT_EQ(Row(6), Shown("JUL", "    25 CP CH      ", "plumber refund", "20.00", 1));
        EXPECT_EQ(Row(7), std::string(78, ' '));
        EXPECT_EQ(Row(8), Padded("    3 found, sum 260.00"));
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    const auto november = DayItems("NOV");
    ASSERT_EQ(november.size(), 1u);
    EXPECT_EQ(november[0].description, store::TextField("Plumbing supplies", 24));
    // The deletion reverses an expense that was never posted to these books, so the bank ends 60
    // above zero and the expense 60 below. It is carried into December, while October, before it,
    // stays at 0.
    for (const char* month : {"NOV", "DEC"}) {
        EXPECT_EQ(MonthItem(month, "BAN", 1).balance, 60) << month;
        EXPECT_EQ(MonthItem(month, "EXP", 1).balance, -60) << month;
    }
    EXPECT_EQ(MonthItem("OCT", "BAN", 1).balance, 0);
}

TEST_F(FindTransactionsTest, WhatCannotBeOpenedIsRefusedAndAMovedLineIsFollowed) {
    Find("plumber");
    // Five Downs go past the four transactions and the blank line to the summary in row 9. F9
    // there ends the selection with the tone: the bar is gone and F1:EDIT is offered again.
    script().Keys({"F1", "Down", "Down", "Down", "Down", "Down", "F9"}).Then([&] {
        EXPECT_EQ(session.script().tones.back(), kRefusalTone) << "the summary is no transaction";
        EXPECT_EQ(session.AttrAt(9, 2), kOrdinary);
        EXPECT_EQ(session.TextAt(24, 8, 7), "F1:EDIT");
    });
    // Another program changes July meanwhile: first the groceries go, so the sink moves up.
    script().Then([&] { WriteDay("JUL", {Paid("19", "PLUMBER, sink", 120), Received("25", "plumber refund", 20)}); });
    // The list on the screen was found before July was rewritten, when the sink was July's second
    // line. Opening it has to find the same transaction in its new place, not whatever is second
    // now, which is the refund.
    script().Keys({"F1", "Down", "F9"}).Then([&] {
        EXPECT_TRUE(InChangeMode());
        EXPECT_EQ(session.TextAt(23, 51, 24), store::TextField("PLUMBER, sink", 24));
        EXPECT_EQ(session.AttrAt(4, 2), kReverse) << "July's first line now";
    });
    // Then the sink is no longer the plumber's.
    script().Keys({"Esc"}).Then([&] {
        // Written after Esc, because going back to the list searches again. The list then still
        // shows "PLUMBER, sink" although the file no longer has it, which is the situation to be
        // refused.
        WriteDay("JUL", {Paid("19", "Sink", 120), Received("25", "plumber refund", 20)});
    });
    script().Keys({"F1", "Down", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(25, 41, 26), "Changed since it was found");
        EXPECT_EQ(ViewedMonth(), "View:December");
        EXPECT_EQ(session.TextAt(19, 41, 30), std::string(30, ' ')) << "no register";
        EXPECT_EQ(Row(5), Shown("JUL", "    25 CP CH      ", "plumber refund", "20.00", 1)) << "found again";
        EXPECT_EQ(Row(8), Padded("    3 found, sum 200.00"));
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST(FindTransactionsLaterMonthTest, AMonthAfterTheCurrentOneIsNotOpened) {
    ScriptSession session;
    using namespace std::chrono;
    // This test does without the fixture because June has to be the current month. The two Escs
    // pass the welcome text and the date entry, and the date of the host is kept.
    session.script().SetHostDate(year{2026} / June / 15);
    session.MakeBooks("06-01-2026");
    WriteDay("NOV", {Paid("30", "plumber", 60)});
    session.script().Keys({"Esc", "Esc", "Alt-R", "Up", "Enter"}).Type("plumber").Keys({"F9", "F1", "F9"});
    // The November line is found and listed like any other; the refusal comes only when it is
    // opened. The viewed month stays June and the list stays on the screen.
    session.script().Then([&] {
        EXPECT_EQ(session.TextAt(25, 41, 38), "After the current month: cannot change");
        EXPECT_EQ(session.Utf8At(1, 71, 9), "View:June");
        EXPECT_EQ(session.TextAt(4, 2, 3), "NOV");
        EXPECT_EQ(session.TextAt(19, 41, 30), std::string(30, ' ')) << "no register";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(FindTransactionsTest, MoreThanTheListHoldsIsSummedAndSaid) {
    // Both months count in the summary: 380 + 20 = 400 lines and 380 * 1 + 20 * 2 = 420. The limit
    // of 378 is reached within January, so February is summed without being listed.
    std::vector<store::TransactionRecord> january(380, Paid("05", "Item", 1));
    WriteDay("JAN", january);
    WriteDay("FEB", std::vector<store::TransactionRecord>(20, Paid("06", "Item", 2)));
    Find("item");
    script().Keys({"End"}).Then([&] {
        EXPECT_EQ(Row(4), Shown("JAN", "    05 CH ME      ", "Item", "1.00"));
        EXPECT_EQ(Row(5), std::string(78, ' '));
        EXPECT_EQ(Row(6), Padded("    400 found, sum 420.00; only the first 378 are listed"));
        // The 378 transactions, the blank line and the summary fill 380 entries.
        EXPECT_EQ(session.toolkit().list.count, 380);
        EXPECT_EQ(session.TextAt(19, 2, 21), "400 found, sum 420.00");
        EXPECT_EQ(session.TextAt(20, 2, 30), "Only the first 378 are listed.");
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(FindTransactionsTest, PrintScreenPrintsTheFoundList) {
    Find("plumber");
    script().Keys({"Alt-U", "Up", "Up", "Enter", "F9"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    // The page is headed by the viewed month, December, and not by a month of the found lines. The
    // heading gets a trailing blank, and the rule below it is 77 characters long.
    std::string expected = "\x1bt1December" + std::string(58, ' ') + "Page  1 \r\n\r\n" + kFoundHeading + " \r\n" +
                           std::string(77, '\xcd') + "\r\n";
    for (const std::string& line :
         {Shown("MAR", "    12 CH ME 1001 ", "The Plumber", "120.00"),
          Shown("JUL", "    19 CH ME      ", "PLUMBER, sink", "120.00"),
          Shown("JUL", "    25 CP CH      ", "plumber refund", "20.00", 1),
          Shown("NOV", "C T 30 CH ME      ", "plumber", "60.00"), std::string(78, ' '),
          Padded("    4 found, sum 320.00")})
        expected += line + "\r\n";
    // The whole output is compared, so the print has to end with the summary: the empty rows of
    // the window below it are not printed, and a form feed closes the page.
    EXPECT_EQ(session.script().printed, expected + "\f\r\n");
}

}  // namespace
