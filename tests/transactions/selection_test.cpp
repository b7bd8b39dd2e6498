/*
 * Picks recorded transactions with the selection bar and then changes or deletes them, checking
 * that balances, day files and screen agree afterwards. F1 starts the selection from an open
 * register or from the transaction list, F9 loads the chosen line into the form in change mode,
 * and a second round of keys modifies or deletes it. A change counts as undoing the old posting
 * and making a new one, which is what most of the expected figures measure. The fixture prepares
 * books with known accounts, and its helpers read the screen and the month files from callbacks
 * queued between the keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/counted_file.h"
#include "store/fields.h"
#include "store/records.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"

namespace {

using namespace testing_support;

// Screen colours as foreground plus 16 times background: 23 for ordinary text, 113 for the bar and
// the chosen half of To/From, 30 for the selection prompt.
constexpr int kOrdinary = 7 + 16 * 1;
constexpr int kReverse = 1 + 16 * 7;
constexpr int kHighlight = 14 + 16 * 1;
// Heard when F1 finds nothing it may select: an empty list, or the list of a month after the
// current one.
const ui::RecordedTone kRefusalTone{349, 0.7};

// Row 19 of the form: the register account and its balance.
std::string AccountLine(const std::string& name, const std::string& balance) {
    // The parts add up to 11 + 18 + 11 = 40 characters, the width AccountRow() reads. "-100.00"
    // has 7 characters and gets 4 spaces in front. The balance must not exceed 11 characters,
    // since the padding count is unsigned.
    return " Account : " + store::TextField(name, 18) + std::string(11 - balance.size(), ' ') + balance;
}

// The catalogue of new books with a second bank account "SV" of 1000.00 in every month and
// a credit card "VI".
class SelectionTest : public ::testing::Test {
protected:
    // The order of the accounts matters to the tests. Savings becomes the second item of BAN.DAT,
    // after the checking account, and in the account menu the card follows the two bank accounts.
    SelectionTest() {
        session.MakeBooks("12-01-2026");
        AddAccount("Savings", "SV", "BAN", 1000);
        AddAccount("Visa", "VI", "CRC", 0);
        script().Keys({"Esc", "Esc"});  // the welcome text and the date entry
    }
    // Writes the account both to the catalogue and to the file of its kind in each month, with the
    // same starting balance. Both are needed: the catalogue tells the kind of a code, and the
    // month files hold the balances that postings change.
    static void AddAccount(const std::string& name, const std::string& code, const std::string& kind,
                           double balance) {
        store::CountedFile catalogue("DATA\\CAT.DAT", store::CatalogueItem::kLength);
        catalogue.Append(store::CatalogueItem{name, code, balance, kind}.Encode());
        for (const char* month : kMonths) {
            store::CountedFile file(std::string("DATA\\") + month + "\\" + kind + ".DAT",
                                    store::MonthAccount::kLength);
            file.Append(store::MonthAccount{name, code, balance}.Encode());
        }
    }
    ui::ScriptBackend& script() { return session.script(); }

    // From Check # of a new entry: amount, memo, then the code; a receipt switches to From
    // first. The cheque offered for a payment from the cheque account is declined.
    void Record(const std::string& amount, const std::string& memo, const std::string& code, bool receipt = false,
                bool chequeAccount = true) {
        // The code must have two characters, since no Enter follows it: a filled field moves on by
        // itself. Amount and memo are closed with Enter and so must be shorter than their fields.
        script().Keys({"Enter"}).Type(amount).Keys({"Enter"}).Type(memo).Keys({"Enter"});
        if (receipt) script().Keys({"Tab"});
        script().Type(code).Keys({"F9", "F9"});
        // Esc answers the cheque question. Where none is asked, for a receipt or in the register
        // of another account, the same key would close the register and throw the following keys
        // off.
        if (chequeAccount && !receipt) script().Keys({"Esc"});
    }
    // The screen row of the list window that carries the bar; 0 for none, -1 for more than one.
    int BarRow() const {
        // Looks for the reverse colour at column 2 of the fourteen window rows. The row must also
        // be reversed at column 79, so a bar that does not span the whole width gives -1 as well.
        int found = 0;
        for (int row = 4; row <= 17; ++row) {
            if (session.AttrAt(row, 2) != kReverse) continue;
            if (found != 0 || session.AttrAt(row, 79) != kReverse) return -1;
            found = row;
        }
        return found;
    }
    std::string AccountRow() const { return session.TextAt(19, 40, 40); }
    std::string Memo(int row) const { return session.TextAt(row, 20, 24); }
    std::string Message(int length) const { return session.TextAt(25, 41, length); }
    // The two modes are told apart by the key hints on row 24: change mode offers F5 to delete and
    // F9 to modify and has no F1 hint.
    bool InChangeMode() const { return session.TextAt(24, 8, 30) == "          F5:DELETE F9:MODIFY "; }
    bool InNewMode() const { return session.TextAt(24, 8, 30) == "F1:EDIT   F5:AUTO   F9:RECORD "; }
    int Row() { return session.script().lastCursor.row; }
    int Column() { return session.script().lastCursor.column; }
    // Items are numbered from 1 within the file of their kind, so in "BAN" item 1 is the checking
    // account and item 2 the savings.
    double Balance(const std::string& month, const std::string& kind, int item = 1) const {
        return MonthItem(month, kind, item).balance;
    }

    ScriptSession session;
};

TEST_F(SelectionTest, TheBarWrapsAndKeepsItsWindowRowWhenTheListScrolls) {
    std::vector<store::TransactionRecord> items;
    // Sixteen lines in a window of fourteen rows leave two to scroll to. Day, memo and amount
    // carry the same number, so the line that was picked can be recognised from any of them.
    for (int day = 1; day <= 16; ++day) {
        const std::string text = (day < 10 ? "0" : "") + std::to_string(day);
        items.push_back(Payment(text, "Item " + text, day));
    }
    WriteDay("DEC", items);
    script().Keys({"Alt-T", "Enter", "F1"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 34), "Select item to MODIFY or DELETE...");
        EXPECT_EQ(session.AttrAt(19, 2), kHighlight);
        EXPECT_EQ(session.script().tones.back(), (ui::RecordedTone{1397, 0.9}));
        EXPECT_EQ(session.TextAt(24, 2, 36), std::string(26, ' ') + "F9:SELECT ");
        EXPECT_EQ(BarRow(), 4);
    });
    struct Step {
        std::string key;
        int barRow;
        std::string memoOnBar;
    };
    const Step steps[] = {
        {"Up", 17, "Item 14"},    // the last of fourteen window rows
        {"Down", 4, "Item 01"},   // past the window back to its first row
        {"Up", 17, "Item 14"},
        {"PgDn", 17, "Item 15"},  // the bar keeps its row while the lines move
        {"PgDn", 17, "Item 16"},
        {"PgDn", 4, "Item 04"},   // its row now lies past the last line
        {"Up", 16, "Item 16"},    // the last row in use
        {"Down", 4, "Item 04"},   // past the last line
        {"Down", 5, "Item 05"},
        {"Home", 5, "Item 02"},
    };
    // PgDn moves the lines up by one, not by a page. With the bar on row 17, two of them show
    // items 15 and 16. The third puts item 4 at the top, so row 17 lies past the end and the bar
    // jumps to row 4. Up then wraps to row 16, where item 16 stands. Home brings back the top and
    // leaves the bar on its row.
    for (const Step& step : steps) {
        script().Keys({step.key}).Then([&, step] {
            EXPECT_EQ(BarRow(), step.barRow) << "after " << step.key;
            EXPECT_EQ(Memo(step.barRow), store::TextField(step.memoOnBar, 24)) << "after " << step.key;
        });
    }
    // The bar starts on row 5 with item 1 at the top. Two PgDn make item 3 the top line and two
    // Downs take the bar to row 7, the fourth row of the window: 4 + 3 - 1 = 6.
    script().Keys({"PgDn", "PgDn", "Down", "Down", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(23, 51, 24), store::TextField("Item 06", 24)) << "bar row plus top minus one";
        EXPECT_EQ(session.TextAt(22, 51, 11), "       6.00");
        EXPECT_EQ(session.TextAt(20, 51, 2), "06");
        EXPECT_EQ(session.TextAt(19, 2, 36), std::string(36, ' '));
        EXPECT_TRUE(InChangeMode());
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(SelectionTest, AShortListWrapsWithinItsLines) {
    WriteDay("DEC", {Payment("01", "One", 1), Payment("02", "Two", 2), Payment("03", "Three", 3)});
    // Three lines fill rows 4 to 6, so Up from the first wraps to row 6 and not to the end of the
    // window.
    script().Keys({"Alt-T", "Enter", "F1", "Up"}).Then([&] { EXPECT_EQ(BarRow(), 6); });
    script().Keys({"Down"}).Then([&] { EXPECT_EQ(BarRow(), 4); });
    script().Keys({"Down", "PgDn"}).Type("x").Keys({"Enter", "F5"}).Then([&] {
        EXPECT_EQ(BarRow(), 5) << "a short list does not scroll; other keys do nothing";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(SelectionTest, EscAndAltKeysLeaveTheSelectionInNewMode) {
    WriteDay("DEC", {Payment("05", "Rent", 100)});
    // The extra Enter moves from Check # to Amount before F1, so that the return to row 22 proves
    // the field was remembered; a form started anew would stand on row 21.
    script().Keys({"Alt-T", "Enter", "Enter", "F1", "Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 37), std::string(37, ' '));
        EXPECT_EQ(BarRow(), 0);
        EXPECT_TRUE(InNewMode()) << "back to the form";
        EXPECT_EQ(Row(), 22) << "in the field it left";
    });
    script().Keys({"F9"}).Then([&] { EXPECT_EQ(session.TextAt(19, 2, 25), "RECORD Transaction entry?"); });
    // The first Esc answers the record question, F1 starts the selection again, and Alt-R leaves
    // both the selection and the register.
    script().Keys({"Esc", "F1", "Alt-R"}).Then([&] {
        EXPECT_EQ(session.TextAt(3, 18, 16), "TRANSACTION LIST") << "the Reports menu opens at once";
        EXPECT_EQ(BarRow(), 0);
        EXPECT_EQ(session.TextAt(19, 41, 38), std::string(38, ' ')) << "the register is closed";
    });
    // The same from the main loop: Esc closes the register it opened, an Alt key opens its menu.
    script().Keys({"Enter", "F1", "Esc"}).Then([&] {
        EXPECT_EQ(BarRow(), 0);
        EXPECT_EQ(session.TextAt(19, 41, 38), std::string(38, ' '));
        EXPECT_EQ(session.TextAt(24, 8, 30), "F1:EDIT" + std::string(23, ' ')) << "the main loop's hints";
    });
    script().Keys({"F1", "Alt-V"}).Then([&] {
        EXPECT_EQ(session.TextAt(3, 70, 7), "January");
        EXPECT_EQ(session.TextAt(20, 40, 11), std::string(11, ' '));
    });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(DayItems("DEC").size(), 1u);
}

TEST_F(SelectionTest, F1OnAnEmptyListOnlySoundsTheTone) {
    script().Keys({"Alt-T", "Enter", "F1"}).Then([&] {
        EXPECT_EQ(session.script().tones.back(), kRefusalTone);
        EXPECT_EQ(session.TextAt(19, 2, 37), std::string(37, ' '));
        EXPECT_TRUE(InNewMode());
        EXPECT_EQ(Row(), 21) << "editing goes on in Check #";
    });
    // The tones are cleared once the register is closed, so that the count of one in the next
    // check belongs to the F1 pressed on the list.
    script().Keys({"Esc"}).Then([&] { session.script().tones.clear(); });
    script().Keys({"Alt-R", "Enter", "F1"}).Then([&] {
        ASSERT_EQ(session.script().tones.size(), 1u);
        EXPECT_EQ(session.script().tones.back(), kRefusalTone);
        EXPECT_EQ(session.TextAt(19, 41, 38), std::string(38, ' ')) << "no register opens";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(SelectionTest, ChangingOnlyTheMemoKeepsTheBalancesAndStoresTheList) {
    script().Keys({"Alt-T", "Enter"});
    Record("100", "Rent", "ME");
    script().Then([&] {
        ASSERT_EQ(DayItems("DEC").size(), 1u) << "stored as soon as it is recorded";
        EXPECT_EQ(DayItems("DEC")[0].amount, 100.0);
    });
    // The only line is under the bar at once, so F9 loads it. The form takes its direction and
    // code from the stored record.
    script().Keys({"F1", "F9"}).Then([&] {
        EXPECT_TRUE(InChangeMode());
        EXPECT_EQ(Row(), 20) << "editing starts on Date";
        EXPECT_EQ(Column(), 51);
        EXPECT_EQ(session.TextAt(22, 51, 11), "     100.00");
        EXPECT_EQ(session.TextAt(23, 51, 24), store::TextField("Rent", 24));
        EXPECT_EQ(session.TextAt(24, 40, 13), " To/From : ME");
        EXPECT_EQ(session.AttrAt(24, 41), kReverse) << "To is the stored direction";
        EXPECT_EQ(session.AttrAt(24, 43), kOrdinary);
        EXPECT_EQ(session.AttrAt(24, 51), kReverse);
        EXPECT_EQ(session.TextAt(24, 53, 20), std::string(20, ' ')) << "no account name in change mode";
    });
    script().Keys({"F1"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 37), std::string(37, ' ')) << "F1 does nothing in change mode";
        EXPECT_TRUE(InChangeMode());
    });
    // Three Enters lead from Date over Check # and Amount to Memo, where the new text is typed
    // over the old.
    script().Keys({"Enter", "Enter", "Enter"}).Type("Rent for December").Keys({"F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 19), "MODIFY Transaction?");
    });
    // The changed entry is again a payment from the cheque account, so the cheque is offered once
    // more and needs an Esc.
    script().Keys({"F9"}).Then([&] { EXPECT_EQ(session.TextAt(19, 2, 12), "Print Check?"); });
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(Memo(4), store::TextField("Rent for December", 24));
        EXPECT_EQ(session.TextAt(5, 2, 78), std::string(78, ' ')) << "the old line is gone";
        const auto items = DayItems("DEC");
        ASSERT_EQ(items.size(), 1u) << "the change is stored at once";
        EXPECT_EQ(items[0].description, store::TextField("Rent for December", 24));
        EXPECT_EQ(items[0].amount, 100.0);
        // Undoing the payment and posting it again gives -100 + 100 - 100 = -100. A missing
        // reversal would show -200 here, and a missing new posting 0.
        EXPECT_EQ(Balance("DEC", "BAN"), -100.0);
        EXPECT_EQ(Balance("DEC", "EXP"), 100.0);
        EXPECT_EQ(MonthItem("DEC", "BAN", 1).monthTotal, -100.0);
        EXPECT_EQ(MonthItem("DEC", "EXP", 1).monthTotal, 100.0);
        EXPECT_TRUE(InNewMode());
        EXPECT_EQ(Row(), 21);
        EXPECT_EQ(AccountRow(), AccountLine("Checking Account", "-100.00"));
    });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(SelectionTest, AChangeInAnEarlierMonthMovesEveryLaterMonthUpToTheCurrentOne) {
    // The cheque account holds 1000.00 up to October, 1100.00 in November and 1200.00 in December.
    for (const char* month : kMonths) {
        // Replaces the first item of each month, the checking account, with balances that differ
        // from month to month. That way a wrong month on the account row or a balance copied from
        // one month to another shows up in the figures.
        store::CountedFile file(std::string("DATA\\") + month + "\\BAN.DAT", store::MonthAccount::kLength);
        const std::string code(month);
        const double balance = code == "NOV" ? 1100 : code == "DEC" ? 1200 : 1000;
        file.WriteItem(1, store::MonthAccount{"Checking Account", "CH", balance}.Encode());
    }
    // Two Ups from December choose October. The account row still shows the 1200.00 of December,
    // the current month, and not October's 1000.00.
    script().Keys({"Alt-V", "Up", "Up", "Enter", "Alt-T", "Enter"}).Then([&] {
        EXPECT_EQ(session.Utf8At(1, 68, 12), "View:October");
        EXPECT_EQ(AccountRow(), AccountLine("Checking Account", "1200.00"));
    });
    Record("100", "Rent", "ME");
    script().Then([&] {
        EXPECT_EQ(Balance("OCT", "BAN"), 900.0);
        EXPECT_EQ(Balance("DEC", "BAN"), 1100.0);
        EXPECT_EQ(Balance("NOV", "EXP"), 100.0);
    });
    script().Keys({"F1", "F9"}).Then([&] {
        EXPECT_EQ(AccountRow(), AccountLine("Checking Account", "1100.00"))
            << "the balance of the current month";
    });
    // The new amount is padded to the full 11 characters so that it covers all of the old one; a
    // shorter text could leave old digits standing.
    script().Keys({"Enter", "Enter"}).Type("     120.00").Keys({"F9", "F9", "Esc"}).Then([&] {
        struct Expected {
            const char* month;
            double bank, bankTotal, expense, expenseTotal;
        };
        // The change takes back 100 and posts 120 from October on: 900 + 100 - 120 = 880, then 980
        // and 1080. Month totals move in October alone, where the transaction belongs, and
        // September stays as it was.
        const Expected expected[] = {
            {"SEP", 1000, 0, 0, 0},
            {"OCT", 880, -120, 120, 120},
            {"NOV", 980, 0, 120, 0},
            {"DEC", 1080, 0, 120, 0},
        };
        for (const Expected& e : expected) {
            EXPECT_EQ(Balance(e.month, "BAN"), e.bank) << e.month;
            EXPECT_EQ(MonthItem(e.month, "BAN", 1).monthTotal, e.bankTotal) << e.month;
            EXPECT_EQ(Balance(e.month, "EXP"), e.expense) << e.month;
            EXPECT_EQ(MonthItem(e.month, "EXP", 1).monthTotal, e.expenseTotal) << e.month;
        }
        const auto items = DayItems("OCT");
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].amount, 120.0);
        EXPECT_TRUE(DayItems("DEC").empty());
        EXPECT_EQ(AccountRow(), AccountLine("Checking Account", "1080.00"));
        EXPECT_EQ(session.Utf8At(1, 68, 12), "View:October");
    });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(SelectionTest, AChangeOfAccountAndDirectionReversesTheStoredOnes) {
    script().Keys({"Alt-T", "Enter"});
    Record("100", "Rent", "ME");
    // Now received From the savings account instead of paid To the expense.
    script().Keys({"F1", "F9", "Up", "Tab"}).Type("SV").Keys({"F9", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 12), std::string(12, ' ')) << "no cheque for a receipt";
        EXPECT_EQ(Balance("DEC", "EXP"), 0.0) << "the old payment is undone";
        // The checking account goes from -100 back to 0 and then up to 100, while the savings pay
        // it and fall from 1000 to 900.
        EXPECT_EQ(Balance("DEC", "BAN", 1), 100.0);
        EXPECT_EQ(Balance("DEC", "BAN", 2), 900.0);
        EXPECT_EQ(session.TextAt(4, 2, 12), "    23 SV CH");
        EXPECT_EQ(session.TextAt(4, 68, 11), "     100.00") << "in the Transfer column";
        const auto items = DayItems("DEC");
        ASSERT_EQ(items.size(), 1u);
        EXPECT_EQ(items[0].direction, " 0");
    });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(SelectionTest, DeletingAFromTransactionRestoresBothBalances) {
    script().Keys({"Alt-T", "Enter"});
    Record("250", "From savings", "SV", true);
    script().Then([&] {
        EXPECT_EQ(Balance("DEC", "BAN", 1), 250.0);
        EXPECT_EQ(Balance("DEC", "BAN", 2), 750.0);
        EXPECT_EQ(session.TextAt(4, 2, 12), "    23 SV CH");
    });
    // The other account of a receipt is the one the money came from, so the form shows SV, the
    // first code of the line, with From in reverse.
    script().Keys({"F1", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(24, 40, 13), " To/From : SV");
        EXPECT_EQ(session.AttrAt(24, 41), kOrdinary);
        EXPECT_EQ(session.AttrAt(24, 44), kReverse) << "From is the stored direction";
    });
    script().Keys({"F5"}).Then([&] { EXPECT_EQ(session.TextAt(19, 2, 29), "Do you really want to DELETE?"); });
    script().Keys({"F9"}).Then([&] {
        // December has to return from 250 and 750 to 0 and 1000. November is read as well to show
        // that the reversal did not reach back into a month the receipt had not touched.
        for (const char* month : {"NOV", "DEC"}) {
            EXPECT_EQ(Balance(month, "BAN", 1), 0.0) << month;
            EXPECT_EQ(Balance(month, "BAN", 2), 1000.0) << month;
            EXPECT_EQ(MonthItem(month, "BAN", 1).monthTotal, 0.0) << month;
            EXPECT_EQ(MonthItem(month, "BAN", 2).monthTotal, 0.0) << month;
        }
        EXPECT_TRUE(DayItems("DEC").empty()) << "the deletion is stored at once";
        EXPECT_EQ(session.TextAt(4, 2, 78), std::string(78, ' '));
        EXPECT_TRUE(InNewMode());
        EXPECT_EQ(Row(), 21);
        EXPECT_EQ(session.TextAt(24, 40, 13), " To/From :   ");
        EXPECT_EQ(session.AttrAt(24, 41), kReverse) << "a new entry starts with To";
        EXPECT_EQ(AccountRow(), AccountLine("Checking Account", "0.00"));
    });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(SelectionTest, DeletingATransactionOfAGoneAccountReversesTheRegisterSideOnly) {
    store::TransactionRecord gone = Payment("05", "Old club", 100);
    // XX is not in the catalogue, so its kind cannot be found. The record is written straight to
    // the day file without posting, which is why the checking account still stands at 0 and taking
    // the payment back leaves it at 100.
    gone.toCode = "XX";
    WriteDay("DEC", {gone});
    script().Keys({"Alt-T", "Enter", "F1", "F9"}).Then([&] { EXPECT_EQ(session.TextAt(24, 51, 2), "XX"); });
    script().Keys({"F5", "F9"}).Then([&] {
        EXPECT_EQ(Balance("DEC", "BAN"), 100.0);
        EXPECT_EQ(Balance("DEC", "EXP"), 0.0);
        EXPECT_TRUE(DayItems("DEC").empty());
        // An empty kind would make the file name ".DAT" in the month's directory, so its absence
        // shows that the posting to the other side was skipped.
        EXPECT_FALSE(std::filesystem::exists(session.directory() / "DATA" / "DEC" / ".DAT"))
            << "no file is opened for the side without a kind";
    });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(SelectionTest, ARefusedChangeLosesNothing) {
    script().Keys({"Alt-T", "Enter"});
    Record("100", "Rent", "ME");
    struct Case {
        std::vector<std::string> keys;  // from Date, to the field typed over
        std::string typed;
        std::string message;
    };
    // The keys start on Date: two Enters reach Amount, no key stays on Date, and Up wraps to
    // To/From. Each typed text fills its field.
    const Case cases[] = {
        {{"Enter", "Enter"}, "       0.00", "INVALID AMOUNT"},
        {{}, "45", "INVALID DATE"},
        {{"Up"}, "CP", "INVALID TRANSACTION"},  // an income category paid To
    };
    for (const Case& c : cases) {
        script().Keys({"F1", "F9"});
        for (const std::string& key : c.keys) script().Keys({key});
        // The second F9 confirms the change and only then are the fields checked. A refusal has to
        // leave the form in change mode and the old line, record and balances untouched.
        script().Type(c.typed).Keys({"F9", "F9"}).Then([&, c] {
            EXPECT_EQ(Message(static_cast<int>(c.message.size())), c.message);
            EXPECT_TRUE(InChangeMode()) << c.message;
            EXPECT_EQ(Memo(4), store::TextField("Rent", 24)) << c.message;
            EXPECT_EQ(session.TextAt(4, 44, 11), "     100.00") << c.message;
            EXPECT_EQ(session.TextAt(5, 2, 78), std::string(78, ' ')) << c.message;
            ASSERT_EQ(DayItems("DEC").size(), 1u) << c.message;
            EXPECT_EQ(DayItems("DEC")[0].amount, 100.0) << c.message;
            EXPECT_EQ(Balance("DEC", "BAN"), -100.0) << c.message;
            EXPECT_EQ(Balance("DEC", "EXP"), 100.0) << c.message;
        });
        // Esc drops the half-made change and closes the register; opening it again gives the next
        // case the stored record to start from.
        script().Keys({"Esc", "Alt-T", "Enter"});  // leaving changes nothing
    }
    // A refusal, then the same change with a valid amount: one reversal, one new posting.
    script().Keys({"F1", "F9", "Enter", "Enter"}).Type("       0.00").Keys({"F9", "F9"});
    // The filled amount had moved the cursor to Memo, so Up returns to it. The result is -100 +
    // 100 - 120 = -120; had the refused attempt already undone the old payment, a second reversal
    // would leave -20.
    script().Keys({"Up"}).Type("     120.00").Keys({"F9", "F9", "Esc"}).Then([&] {
        EXPECT_EQ(Balance("DEC", "BAN"), -120.0);
        EXPECT_EQ(Balance("DEC", "EXP"), 120.0);
        ASSERT_EQ(DayItems("DEC").size(), 1u);
        EXPECT_EQ(DayItems("DEC")[0].amount, 120.0);
        EXPECT_TRUE(InNewMode());
    });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(SelectionTest, F1OnTheTransactionListOpensTheRegisterOfTheChosenTransaction) {
    script().Keys({"Alt-T", "Down", "Down", "Enter"});  // the card, after the bank accounts
    // Entries in the card's register offer no cheque, so the last argument keeps Record() from
    // sending an Esc that would close it.
    Record("40", "Books", "ME", false, false);
    // The register is closed before the list is opened, so the account on row 19 can come only
    // from the chosen transaction.
    script().Keys({"Esc", "Alt-R", "Enter", "F1", "F9"}).Then([&] {
        EXPECT_EQ(AccountRow(), AccountLine("Visa", "40.00"));
        EXPECT_TRUE(InChangeMode());
        EXPECT_EQ(session.TextAt(23, 51, 24), store::TextField("Books", 24));
    });
    script().Keys({"Enter", "Enter"}).Type("      50.00").Keys({"F9", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 12), std::string(12, ' ')) << "no cheque from another account";
        // Spending raises what is owed on a card, so the change gives 40 - 40 + 50 = 50 on both
        // sides. Treated as a bank account, the card would have gone down instead.
        EXPECT_EQ(Balance("DEC", "CRC"), 50.0) << "posted as a card";
        EXPECT_EQ(Balance("DEC", "EXP"), 50.0);
        EXPECT_EQ(DayItems("DEC")[0].amount, 50.0);
        EXPECT_EQ(DayItems("DEC")[0].registerKind, " 1");
        EXPECT_TRUE(InNewMode()) << "the form goes on for the same account";
        EXPECT_EQ(AccountRow(), AccountLine("Visa", "50.00"));
    });
    // After the change the cursor is back on Check #, where Record() has to start. The new entry
    // brings the card to 50 + 7 = 57 and comes after the earlier line of the same day.
    Record("7", "Stamps", "ME", false, false);
    script().Then([&] {
        EXPECT_EQ(session.TextAt(5, 2, 12), "    23 VI ME");
        EXPECT_EQ(Balance("DEC", "CRC"), 57.0);
    });
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 41, 38), std::string(38, ' ')) << "Esc goes back to the main loop";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(DayItems("DEC").size(), 2u);
}

// Stands outside the fixture because it needs a current month with later ones after it, and so its
// own books and date.
TEST(SelectionLaterMonth, F1OnALaterMonthsListOnlySoundsTheTone) {
    ScriptSession session;
    session.MakeBooks("06-01-2026");
    store::TransactionRecord august = Payment("03", "August rent", 80);
    WriteDay("AUG", {august});
    // Esc passes the welcome text, the typed date and F9 make June the current month, and two
    // Downs in the View menu choose August.
    session.script().Keys({"Esc"}).Type("06152026").Keys({"F9", "Alt-V", "Down", "Down", "Enter"});
    session.script().Keys({"Alt-R", "Enter"}).Then([&] {
        EXPECT_EQ(session.TextAt(4, 20, 11), "August rent");
        session.script().tones.clear();
    });
    session.script().Keys({"F1"}).Then([&] {
        ASSERT_EQ(session.script().tones.size(), 1u);
        EXPECT_EQ(session.script().tones[0], kRefusalTone);
        EXPECT_EQ(session.TextAt(19, 2, 37), std::string(37, ' '));
        EXPECT_EQ(session.TextAt(19, 41, 38), std::string(38, ' '));
        EXPECT_EQ(session.Utf8At(1, 69, 11), "View:August");
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(DayItems("AUG").size(), 1u);
    // The August record was written without posting, so June's balance must still be 0 after the
    // refused F1.
    EXPECT_EQ(MonthItem("JUN", "BAN", 1).balance, 0.0);
}

}  // namespace
