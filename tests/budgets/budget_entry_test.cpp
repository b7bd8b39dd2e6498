/*
 * Plays queued keystrokes through the whole program and checks the budget grid on the scripted
 * screen and the month files on disk. The fixture makes new books for each test, fills in the
 * amounts and queues the keys that reach the main screen. A test adds its own keys and callbacks
 * to the same script, and nothing is played until RunMeridola is called. A callback sees the
 * screen as the keys queued before it left it. Whatever a test changes or snapshots in the files
 * beforehand must therefore be done before that call.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "store/counted_file.h"
#include "store/fields.h"
#include "store/file_faults.h"
#include "store/records.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"

namespace {

using namespace testing_support;

// The tone a refused budget gives. LargeBudgets compares it as a whole, so both numbers have to
// match.
const ui::RecordedTone kRefusal{349, 0.7};

// The separators are DOS backslashes: File("JUL", "CRC") gives DATA\JUL\CRC.DAT.
std::string File(const std::string& month, const std::string& kind) { return "DATA\\" + month + "\\" + kind + ".DAT"; }

// Gives item `item` of a month file its budget and month total; the other bytes stay.
void SetAmounts(const std::string& month, const std::string& kind, int item, double budget, double monthTotal) {
    // The whole record is decoded, changed and encoded again, so the fields not set here go back
    // with the values they had. Items count from 1.
    store::CountedFile file(File(month, kind), store::MonthAccount::kLength);
    store::MonthAccount account = store::MonthAccount::Decode(file.Item(item));
    account.budget = budget;
    account.monthTotal = monthTotal;
    file.WriteItem(item, account.Encode());
}

// A grid line from column 10: the label, then actual, budget and variance.
std::string GridLine(const std::string& label, const std::string& actual, const std::string& budget,
                     const std::string& variance) {
    // Right-aligns in 11 columns: "10.50" gets six spaces in front. The text must not be longer
    // than 11 characters, since the unsigned subtraction would wrap round to a huge count and the
    // string constructor would throw.
    auto amount = [](const std::string& text) { return std::string(11 - text.size(), ' ') + text; };
    return store::TextField(label, 9) + "  " + amount(actual) + " " + amount(budget) + " " + amount(variance);
}

// New books (Checking Account CH, Misc Expense ME, Misc Income CP) and a card Visa VI, so
// that the choice lists Checking Account, Misc Expense, Visa, Misc Income. The system
// date is in December.
class BudgetEntryTest : public ::testing::Test {
protected:
    // Amounts are written straight into the month files before the program starts, so it finds
    // them as stored data. The two Esc keys come first in the script, which lets each test begin
    // its own keys at the main screen.
    BudgetEntryTest() {
        session.MakeBooks("12-01-2026");
        AddAccount("Visa", "VI", "CRC", 300);
        for (int month = 1; month <= 12; ++month) {
            const std::string code = kMonths[static_cast<std::size_t>(month - 1)];
            // Both amounts grow with the month, so a row filled from the wrong month shows up:
            // March has 31.50 against 300.00. The months 1 to 12 add up to 78, which gives the
            // year 819.00 actual and 7800.00 budget.
            SetAmounts(code, "BAN", 1, 100.0 * month, 10.5 * month);  // Checking Account
            SetAmounts(code, "INC", 1, 2000, 1999.5);                  // Misc Income
        }
        script().Keys({"Esc", "Esc"});  // the welcome text and the date entry
    }
    ui::ScriptBackend& script() { return session.script(); }
    // Budgets, Cost Budgets, and the `line`-th account of the choice.
    void Open(int line) {
        script().Keys({"Alt-B", "Enter"});
        for (int i = 1; i < line; ++i) script().Keys({"Down"});
        script().Keys({"Enter"});
    }
    // The 46 columns are the label (9), two spaces, and three amounts of 11 with a space between
    // them, the same width GridLine builds. The budget therefore fills columns 33 to 43.
    std::string Row(int row) { return session.TextAt(row, 10, 46); }
    // Month m stands on row m + 3: January on 4, December on 15.
    int CursorRow() { return script().lastCursor.row; }
    ScriptSession session;
};

TEST_F(BudgetEntryTest, TheChoiceListsEveryKindInItsOrderAtColumn27) {
    script().Keys({"Alt-B", "Enter"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 27), "Select Account to Budget...");
        // The line the choice opens on is in capitals, while the others keep the spelling of the
        // account name.
        EXPECT_EQ(session.TextAt(3, 27, 16), "CHECKING ACCOUNT");
        EXPECT_EQ(session.TextAt(4, 27, 16), "Misc Expense    ");
        EXPECT_EQ(session.TextAt(5, 27, 16), "Visa            ");
        EXPECT_EQ(session.TextAt(6, 27, 16), "Misc Income     ");
        // The bottom border directly under the fourth account shows that the list ends there. It
        // is 18 wide: two corners and the 16 columns of the names.
        EXPECT_EQ(session.TextAt(7, 26, 18), "\xc8" + std::string(16, '\xcd') + "\xbc");
    });
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 27), std::string(27, ' ')) << "the panels are redrawn";
        EXPECT_EQ(session.TextAt(2, 2, 19), "M E R I D O L A  v1");
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(BudgetEntryTest, TheGridShowsTheYearOfTheFirstAccount) {
    Open(1);
    script().Then([&] {
        // The headings end where their columns end, at 31, 43 and 55, so they stand right-aligned
        // over the amounts.
        EXPECT_EQ(session.TextAt(2, 2, 78),
                  store::TextField("Checking Account", 24) + "Actual      Budget    Variance" + std::string(24, ' '));
        // Variance is budget less actual: 100.00 - 10.50 = 89.50.
        EXPECT_EQ(Row(4), GridLine("January", "10.50", "100.00", "89.50"));
        EXPECT_EQ(Row(6), GridLine("March", "31.50", "300.00", "268.50"));
        EXPECT_EQ(Row(12), GridLine("September", "94.50", "900.00", "805.50"));
        EXPECT_EQ(Row(15), GridLine("December", "126.00", "1200.00", "1074.00"));
        EXPECT_EQ(session.TextAt(16, 21, 35),
                  std::string(11, '\xc4') + " " + std::string(11, '\xc4') + " " + std::string(11, '\xc4'));
        EXPECT_EQ(Row(17), GridLine("Totals", "819.00", "7800.00", "6981.00"));
        // An attribute is the foreground plus 16 times the background, so the input colours are
        // the ordinary ones swapped. Columns 33 and 43 are the two ends of the field and 44 is the
        // gap after it, which must stay ordinary.
        EXPECT_EQ(session.AttrAt(4, 10), 7 + 16 * 1) << "the grid in ordinary colours";
        EXPECT_EQ(session.AttrAt(4, 33), 1 + 16 * 7) << "the budget being edited in the input colours";
        EXPECT_EQ(session.AttrAt(4, 43), 1 + 16 * 7);
        EXPECT_EQ(session.AttrAt(4, 44), 7 + 16 * 1);
        EXPECT_EQ(session.AttrAt(5, 33), 7 + 16 * 1);
        EXPECT_EQ(session.TextAt(24, 28, 9), "F9:RECORD");
        EXPECT_EQ(CursorRow(), 4);
        EXPECT_EQ(script().lastCursor.column, 33);
    });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(BudgetEntryTest, AnAccountWithNoPostingsShowsItsBudgetAsTheVariance) {
    // Only July gets a budget, so the same -200.00 has to appear in its own row and in the totals,
    // with its sign kept.
    SetAmounts("JUL", "CRC", 1, -200, 0);
    Open(3);
    script().Then([&] {
        EXPECT_EQ(session.TextAt(2, 2, 24), store::TextField("Visa", 24));
        EXPECT_EQ(Row(4), GridLine("January", "0.00", "0.00", "0.00"));
        EXPECT_EQ(Row(10), GridLine("July", "0.00", "-200.00", "-200.00"));
        EXPECT_EQ(Row(17), GridLine("Totals", "0.00", "-200.00", "-200.00"));
    });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

// The look-up of a month that lacks the account changes nothing it is given: the month
// must not show what the month before it held.
TEST_F(BudgetEntryTest, AMonthWhoseFileLacksTheAccountShowsZero) {
    // A count of zero makes June hold no accounts although its file is still there. The snapshot
    // is taken after this change, so it holds the state the recording must leave alone.
    store::CountedFile("DATA\\JUN\\BAN.DAT", store::MonthAccount::kLength).WriteCount(0);
    const std::string june = session.ReadFile("DATA/JUN/BAN.DAT");
    Open(1);
    script().Then([&] {
        EXPECT_EQ(Row(8), GridLine("May", "52.50", "500.00", "447.50"));
        EXPECT_EQ(Row(9), GridLine("June", "0.00", "0.00", "0.00"));
        EXPECT_EQ(Row(10), GridLine("July", "73.50", "700.00", "626.50"));
    });
    // Five Downs lead from January to June. A budget is typed there so that recording has a value
    // for June that it could wrongly write.
    script().Keys({"Down", "Down", "Down", "Down", "Down"}).Type("55").Keys({"Enter", "F9", "F9"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(session.ReadFile("DATA/JUN/BAN.DAT"), june) << "a month without the account is not written";
    EXPECT_EQ(MonthItem("JUL", "BAN", 1).budget, 700.0) << "the other months are";
}

TEST_F(BudgetEntryTest, EnterTakesTheTypedBudgetAndUpOrDownDropIt) {
    Open(1);
    script().Keys({"Down", "Down"}).Type("150").Then([&] {
        EXPECT_EQ(session.TextAt(6, 33, 11), "150        ") << "typing replaces the shown budget";
    });
    script().Keys({"Enter"}).Then([&] {
        EXPECT_EQ(Row(6), GridLine("March", "31.50", "150.00", "118.50"));
        // The total drops by the 150 taken off March: 7800 - 150 = 7650, and 7650 - 819 = 6831.
        EXPECT_EQ(Row(17), GridLine("Totals", "819.00", "7650.00", "6831.00"));
        EXPECT_EQ(CursorRow(), 7) << "on to April";
        EXPECT_EQ(session.AttrAt(6, 33), 7 + 16 * 1);
    });
    // The cursor is on April after the Enter, so Up returns to March. Each of the next steps also
    // begins by going back to March, where 150.00 is the value that has to survive.
    script().Keys({"Up"}).Type("99").Keys({"Down"}).Then([&] {
        EXPECT_EQ(Row(6), GridLine("March", "31.50", "150.00", "118.50")) << "Down drops what was typed";
        EXPECT_EQ(CursorRow(), 7);
    });
    script().Keys({"Up"}).Type("77").Keys({"Up"}).Then([&] {
        EXPECT_EQ(Row(6), GridLine("March", "31.50", "150.00", "118.50")) << "Up drops it too";
        EXPECT_EQ(CursorRow(), 5);
    });
    script().Keys({"Down"}).Type("4").Keys({"PgDn"}).Then([&] {
        EXPECT_EQ(session.TextAt(6, 33, 11), "     150.00") << "any other key shows the grid again";
        EXPECT_EQ(CursorRow(), 6);
    });
    script().Type("abc").Then([&] {
        EXPECT_EQ(session.TextAt(6, 33, 11), "     150.00") << "letters are refused as they are typed";
        // One tone for each of the three letters. The count runs from the start of the script, so
        // it also shows that dropping typed text with Up, Down or PgDn made no tone.
        EXPECT_EQ(script().tones.size(), 3u);
    });
    // Digits and a space pass while they are typed. The refusal comes at Enter, with a single
    // tone, and the cursor stays on March.
    script().Type("1 2").Keys({"Enter"}).Then([&] {
        EXPECT_EQ(Row(6), GridLine("March", "31.50", "150.00", "118.50")) << "two numbers are refused";
        EXPECT_EQ(script().tones.size(), 4u);
        EXPECT_EQ(CursorRow(), 6);
    });
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(6, 10, 46), std::string(46, ' ')) << "the list window is cleared";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(MonthItem("MAR", "BAN", 1).budget, 300.0) << "Esc writes nothing";
}

TEST_F(BudgetEntryTest, TheRowsWrapBetweenDecemberAndJanuary) {
    Open(1);
    script().Keys({"Up"}).Then([&] { EXPECT_EQ(CursorRow(), 15) << "Up on January goes to December"; });
    script().Keys({"Down"}).Then([&] { EXPECT_EQ(CursorRow(), 4) << "Down on December goes to January"; });
    script().Keys({"Up"}).Type("5").Keys({"Enter"}).Then([&] {
        EXPECT_EQ(CursorRow(), 4) << "Enter on December goes to January";
        // 5.00 - 126.00 = -121.00: the entry is stored in December's row before the cursor wraps.
        EXPECT_EQ(Row(15), GridLine("December", "126.00", "5.00", "-121.00"));
    });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(BudgetEntryTest, RecordingWritesOnlyTheBudgetOfAllTwelveMonths) {
    // Snapshots from before the run: the twelve files that recording may change, and two that it
    // must not touch.
    std::vector<std::string> before;
    for (const char* month : kMonths) before.push_back(session.ReadFile(std::string("DATA/") + month + "/INC.DAT"));
    const std::string catalogue = session.ReadFile("DATA/CAT.DAT");
    const std::string bank = session.ReadFile("DATA/MAY/BAN.DAT");
    Open(4);  // Misc Income, the last of the list
    // Typed over "    2000.00", "2500.00" leaves "2500.000.00", which reads as 2500.
    script().Keys({"Down"}).Type("2500.00").Keys({"Enter", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 22), "RECORD Budget entries?");
        EXPECT_EQ(session.TextAt(24, 28, 6), "F9:YES");
        EXPECT_EQ(script().tones.back(), (ui::RecordedTone{1397, 0.9}));
    });
    // Enter does not answer the question. Had it closed the question, the Esc after it would have
    // left the grid, and the checks below find the grid still being edited.
    script().Keys({"Enter", "Esc"}).Then([&] {
        EXPECT_EQ(MonthItem("FEB", "INC", 1).budget, 2000.0) << "Esc at the question writes nothing";
        EXPECT_EQ(session.TextAt(19, 2, 22), std::string(22, ' '));
        EXPECT_EQ(session.TextAt(24, 28, 9), "F9:RECORD") << "editing goes on";
        EXPECT_EQ(CursorRow(), 6);
    });
    // The first F9 asks again and the second says yes. February's 2500 is still held from before
    // the cancelled question.
    script().Keys({"F9", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(4, 10, 46), std::string(46, ' ')) << "the screen ends";
        EXPECT_EQ(session.TextAt(24, 28, 9), std::string(9, ' '));
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);

    // The expected file is the old one with eight bytes replaced. Item 1 starts at byte 50 and its
    // budget at byte 34 of the item, so bytes 84 to 91 may differ. Only those are taken from
    // Encode, so a change to any other byte fails the comparison.
    for (std::size_t m = 0; m < 12; ++m) {
        std::string expected = before[m];
        store::MonthAccount account = store::MonthAccount::Decode(expected.substr(50, 50));
        account.budget = m == 1 ? 2500.0 : 2000.0;
        expected.replace(50 + 34, 8, account.Encode().substr(34, 8));
        EXPECT_EQ(session.ReadFile(std::string("DATA/") + kMonths[m] + "/INC.DAT"), expected) << kMonths[m];
    }
    EXPECT_EQ(session.ReadFile("DATA/CAT.DAT"), catalogue);
    EXPECT_EQ(session.ReadFile("DATA/MAY/BAN.DAT"), bank) << "other accounts keep their bytes";
    EXPECT_FALSE(std::filesystem::exists(session.directory() / "DATA" / "CHANGE.JNL"));
}

// The grid cannot show 10,000,000 or more whole; a stored budget is not limited and keeps
// its value unless the user types over it.
TEST_F(BudgetEntryTest, LargeBudgets) {
    SetAmounts("JAN", "BAN", 1, 123456789.5, 0);
    SetAmounts("FEB", "BAN", 1, 12.345678, 0);
    Open(1);
    script().Then([&] {
        // 123456789.50 needs 12 characters and the field has 11, so asterisks stand in for it.
        EXPECT_EQ(session.TextAt(4, 33, 11), std::string(11, '*'));
        EXPECT_EQ(session.TextAt(5, 33, 11), "      12.35");
    });
    // Enter on an untouched field must keep the stored number and not read back the shown text.
    // Otherwise February would become 12.35, and January's asterisks are no number at all.
    script().Keys({"Enter", "Enter"}).Then([&] { EXPECT_EQ(CursorRow(), 6) << "fields left as shown"; });
    // Clearing is queued as a callback so that it happens at this point of the run and not while
    // the script is being put together.
    script().Then([&] { script().tones.clear(); });
    script().Type("10000000").Keys({"Enter"}).Then([&] {
        EXPECT_EQ(script().tones, (std::vector{kRefusal}));
        EXPECT_EQ(CursorRow(), 6) << "the month stays";
        EXPECT_EQ(session.TextAt(6, 33, 11), "     300.00");
    });
    script().Type("-10000000").Keys({"Enter"}).Then([&] {
        EXPECT_EQ(script().tones.size(), 2u);
        EXPECT_EQ(CursorRow(), 6);
    });
    // The largest amount with two decimals below the limit is taken without a further tone, so the
    // count stays at 2.
    script().Type("9999999.99").Keys({"Enter"}).Then([&] {
        EXPECT_EQ(script().tones.size(), 2u);
        EXPECT_EQ(session.TextAt(6, 33, 11), " 9999999.99");
        EXPECT_EQ(CursorRow(), 7);
    });
    script().Keys({"F9", "F9"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(MonthItem("JAN", "BAN", 1).budget, 123456789.5);
    EXPECT_EQ(MonthItem("FEB", "BAN", 1).budget, 12.345678);
    EXPECT_EQ(MonthItem("MAR", "BAN", 1).budget, 9999999.99);
}

TEST_F(BudgetEntryTest, AFailureWhileRecordingLeavesEveryMonthAsItWas) {
    std::vector<std::string> before;
    for (const char* month : kMonths) before.push_back(session.ReadFile(std::string("DATA/") + month + "/BAN.DAT"));
    Open(1);
    // The fault is set from inside the script, after the edit and the first F9, so that earlier
    // writes cannot use it up. Failing in the middle of the year matters: the months on both sides
    // of July must end with their old bytes.
    script().Type("1").Keys({"Enter", "F9"}).Then([] {
        store::InjectFileFault(store::FileCall::OpenForWriting, ENOSPC, 1, 6);  // July's file
    });
    script().Keys({"F9"}).Then([&] { EXPECT_EQ(session.TextAt(22, 2, 30), "Disk is full. Replace with a  "); });
    script().Keys({"Esc"});
    int exitCode = 0;
    session.RunMeridola(&exitCode);
    // The fault is not part of the fixture, so it has to be cleared here or it could reach a later
    // test.
    store::ClearFileFaults();
    for (std::size_t m = 0; m < 12; ++m)
        EXPECT_EQ(session.ReadFile(std::string("DATA/") + kMonths[m] + "/BAN.DAT"), before[m]) << kMonths[m];
    EXPECT_FALSE(std::filesystem::exists(session.directory() / "DATA" / "CHANGE.JNL"));
}

// Every way out leaves the viewed month (March here) as it was, and the main loop goes on in it.
TEST_F(BudgetEntryTest, EveryWayOutLeavesTheViewedMonth) {
    struct Case {
        const char* what;
        std::vector<std::string> keys;
    };
    // Each key list must end back at the main screen, because the next one starts with Alt-B in
    // the same run.
    const std::vector<Case> cases = {
        {"Esc at the choice", {"Alt-B", "Enter", "Esc"}},
        {"Esc in the grid", {"Alt-B", "Enter", "Enter", "Esc"}},
        {"a menu key", {"Alt-B", "Enter", "Enter", "Alt-U", "Esc"}},
        {"recording", {"Alt-B", "Enter", "Enter", "F9", "F9"}},
    };
    script().Keys({"Alt-V", "Down", "Down", "Down", "Enter"});
    for (const Case& c : cases) {
        for (const std::string& key : c.keys) script().Keys({key});
        // The callbacks run in RunMeridola, after this loop is over. They refer to elements of
        // `cases`, which must therefore live until the run ends.
        script().Then([&] {
            EXPECT_EQ(session.TextAt(1, 70, 10), "View:March") << c.what;
            EXPECT_EQ(session.TextAt(4, 10, 9), std::string(9, ' ')) << c.what;
        });
    }
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(BudgetEntryTest, AMenuKeyLeavesWithoutWritingAndOpensItsMenu) {
    const std::string march = session.ReadFile("DATA/MAR/BAN.DAT");
    Open(1);
    // The 150 is accepted with Enter first, so the grid holds a real change when Alt-R leaves it.
    // March's file must still match its snapshot.
    script().Keys({"Down", "Down"}).Type("150").Keys({"Enter", "Alt-R"}).Then([&] {
        EXPECT_EQ(session.TextAt(3, 18, 16), "TRANSACTION LIST") << "the Reports menu opens at once";
        EXPECT_EQ(session.TextAt(6, 10, 7), std::string(7, ' ')) << "the grid is gone";
    });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(session.ReadFile("DATA/MAR/BAN.DAT"), march);
}

}  // namespace
