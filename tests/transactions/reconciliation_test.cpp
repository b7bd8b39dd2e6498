/*
 * Runs the program against scratch books with scripted keys and checks the account reconciliation
 * by what stands on the text screen and in the data files. Each test first writes its balances and
 * transactions, then queues keys with checks between them, and RunMeridola plays the queue at the
 * end. Code inside Then therefore runs during that call, in step with the keys, while code outside
 * it runs earlier. The figure under test is the stored balance with the effect of uncleared
 * transactions taken out, so marking a line moves it. Marks live on the screen until F9 is
 * confirmed, which is why many checks compare screen and file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/counted_file.h"
#include "store/fields.h"
#include "store/records.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"

namespace {

using namespace testing_support;

// Text attributes are the foreground plus 16 times the background: 7 on 1 gives 23, and the bar
// swaps the two to 1 on 7, which is 113.
constexpr int kOrdinary = 7 + 16 * 1;
constexpr int kReverse = 1 + 16 * 7;

// A receipt into the cheque account from the income category "CP".
store::TransactionRecord Deposit(const std::string& day, const std::string& memo, double amount) {
    return {" ", " ", day, "CP", "CH", "    ", store::TextField(memo, 24), "49", " 0", " 0", amount};
}

// Starts from a payment on the 7th and replaces both codes, so a test can put any account on
// either side.
store::TransactionRecord Item(const std::string& from, const std::string& to, double amount,
                              const std::string& memo = "Item") {
    store::TransactionRecord item = Payment("07", memo, amount);
    item.fromCode = from;
    item.toCode = to;
    return item;
}

// The cheque account's balance in one month (item 1 of its BAN.DAT).
void SetChequeBalance(const std::string& month, double balance) {
    // Writes the whole record, name and code included, so both must match what the books hold for
    // the cheque account. The file is changed directly, which lets a check alter the balance while
    // the program is running.
    store::CountedFile file("DATA\\" + month + "\\BAN.DAT", store::MonthAccount::kLength);
    file.WriteItem(1, store::MonthAccount{"Checking Account", "CH", balance}.Encode());
}

// New books with the current month December and a credit card "VI" owing 300.00 in every month.
class ReconciliationTest : public ::testing::Test {
protected:
    // The books must exist before an account can be added to them. The two Esc keys are queued
    // first, so the keys of every test start at the main screen.
    ReconciliationTest() {
        session.MakeBooks("12-01-2026");
        AddAccount("Visa", "VI", "CRC", 300);
        script().Keys({"Esc", "Esc"});  // the welcome text and the date entry
    }
    ui::ScriptBackend& script() { return session.script(); }

    // Transactions, Reconcile Accounts..., then the account `downs` lines below the first.
    void Open(int downs = 0) {
        // One Up from where the menu opens reaches the reconcile entry. The calls only queue keys,
        // so the list can be checked no earlier than in a following Then.
        script().Keys({"Alt-T", "Up", "Enter"});
        for (int i = 0; i < downs; ++i) script().Keys({"Down"});
        script().Keys({"Enter"});
    }
    std::string BankBalance() const { return session.TextAt(19, 41, 38); }
    // Pads to the full 38 columns that BankBalance reads, so a comparison also proves that nothing
    // is left over to the right of the amount. The amount must come already set in ten places.
    static std::string Shown(const std::string& amount) {
        std::string text = "Bank Balance $ " + amount;
        text.resize(38, ' ');
        return text;
    }
    std::string Flag(int row) const { return session.TextAt(row, 2, 1); }
    std::string Memo(int row) const { return session.TextAt(row, 20, 24); }
    bool ShowsAccountPick() const { return session.TextAt(3, 4, 16) == "CHECKING ACCOUNT"; }
    // The screen row whose cleared-flag column carries the bar; 0 for none, -1 when the bar
    // is wider than that column or on more than one row.
    int BarRow() const {
        // The list fills rows 4 to 17. Rows 3 and 18 are searched too, so a bar that slipped onto
        // the frame is found instead of being reported as missing.
        int found = 0;
        for (int row = 3; row <= 18; ++row) {
            if (session.AttrAt(row, 2) != kReverse) continue;
            if (found != 0 || session.AttrAt(row, 3) != kOrdinary) return -1;
            found = row;
        }
        return found;
    }
    // Reads the stored flags of the month, not the ones on screen; Flag gives the latter.
    std::vector<std::string> Flags(const std::string& month) const {
        std::vector<std::string> flags;
        for (const auto& item : DayItems(month)) flags.push_back(item.cleared);
        return flags;
    }

    ScriptSession session;
};

// The balance starts at 1000 + 200 - 50 = 1150: the bank has not yet seen the rent, so it is added
// back, and not yet the salary, so that is taken off.
TEST_F(ReconciliationTest, TheBankBalanceFollowsTheMarks) {
    SetChequeBalance("DEC", 1000);
    WriteDay("DEC", {Payment("05", "Rent", 200), Deposit("09", "Salary", 50)});
    script().Keys({"Alt-T", "Up", "Enter"}).Then([&] { EXPECT_TRUE(ShowsAccountPick()); });
    script().Keys({"Enter"}).Then([&] {
        EXPECT_EQ(session.TextAt(2, 2, 30), "C T Dt Fr To Info Description ");
        EXPECT_EQ(Memo(4), store::TextField("Rent", 24));
        EXPECT_EQ(Memo(5), store::TextField("Salary", 24));
        EXPECT_EQ(session.TextAt(6, 2, 78), std::string(78, ' '));
        EXPECT_EQ(BankBalance(), Shown("   1150.00"));
        EXPECT_EQ(session.TextAt(24, 2, 37), std::string(16, ' ') + "F5:CLEAR  F9:RECORD  ");
        EXPECT_EQ(session.TextAt(19, 2, 37), std::string(37, ' '));
        EXPECT_EQ(BarRow(), 4);
    });
    struct Step {
        std::string balance, flags;
        int barRow;
    };
    // Each F5 flips the mark at the bar and moves the bar down. Marking the rent takes 200 off
    // 1150, marking the salary adds 50, and the third F5 meets the rent again and adds its 200
    // back.
    const Step steps[] = {
        {"    950.00", "C ", 5},  // the payment reaches the statement
        {"   1000.00", "CC", 4},  // the deposit too; the bar wraps past the last line
        {"   1200.00", " C", 5},  // the payment unmarked
    };
    for (const Step& step : steps) {
        // The step is captured by value because the check runs in RunMeridola, when the loop
        // variable is gone.
        script().Keys({"F5"}).Then([&, step] {
            EXPECT_EQ(BankBalance(), Shown(step.balance));
            EXPECT_EQ(Flag(4) + Flag(5), step.flags);
            EXPECT_EQ(BarRow(), step.barRow) << step.balance;
        });
    }
    script().Keys({"Alt-R"}).Then([&] {
        EXPECT_EQ(session.TextAt(3, 18, 16), "TRANSACTION LIST") << "the Reports menu opens at once";
    });
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(4, 2, 78), std::string(78, ' '));
        EXPECT_EQ(session.TextAt(19, 41, 38), std::string(38, ' '));
        EXPECT_EQ(Flags("DEC"), (std::vector<std::string>{" ", " "})) << "nothing stored";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

// Runs without the fixture, as each case needs new books holding just its own transaction.
TEST(ReconciliationSigns, EachSideAndRegisterMovesTheBalanceItsWay) {
    struct Case {
        const char* name;
        int downs;  // 0 the cheque account (1000.00), 1 the card (owing 300.00)
        store::TransactionRecord item;
        std::string shown, cleared;
    };
    // For the cheque account an uncleared payment is added and a deposit taken off. The card shows
    // what is owed, so the signs turn: an uncleared charge of 40 gives 300 - 40 = 260, and an
    // uncleared repayment of 100 gives 400. With the account on both sides the To side counts,
    // hence 1000 - 25 = 975 and 300 + 10 = 310.
    const Case cases[] = {
        {"payment", 0, Item("CH", "ME", 200), "   1200.00", "   1000.00"},
        {"deposit", 0, Item("CP", "CH", 50), "    950.00", "   1000.00"},
        {"both sides, To decides", 0, Item("CH", "CH", 25), "    975.00", "   1000.00"},
        {"card charge", 1, Item("VI", "ME", 40), "    260.00", "    300.00"},
        {"card paid off", 1, Item("CH", "VI", 100), "    400.00", "    300.00"},
        {"card both sides", 1, Item("VI", "VI", 10), "    310.00", "    300.00"},
    };
    for (const Case& c : cases) {
        ScriptSession session;
        session.MakeBooks("12-01-2026");
        AddAccount("Visa", "VI", "CRC", 300);
        SetChequeBalance("DEC", 1000);
        WriteDay("DEC", {c.item});
        session.script().Keys({"Esc", "Esc", "Alt-T", "Up", "Enter"});
        for (int i = 0; i < c.downs; ++i) session.script().Keys({"Down"});
        session.script().Keys({"Enter"}).Then([&] {
            // Column 56 is where the ten places of the amount begin: the text starts at column 41
            // and "Bank Balance $ " takes 15.
            EXPECT_EQ(session.TextAt(19, 56, 10), c.shown) << c.name;
        });
        session.script().Keys({"F5"}).Then([&] {
            EXPECT_EQ(session.TextAt(19, 56, 10), c.cleared) << c.name;
            EXPECT_EQ(session.TextAt(4, 2, 1), "C") << c.name;
        });
        // Must stay inside the loop, since the checks above refer to this case and this session.
        EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded) << c.name;
    }
}

// The first figure is 1000 + 30 + 200 = 1230. The 70 is cleared already, and the 5 does not touch
// the cheque account, so neither counts.
TEST_F(ReconciliationTest, EarlierMonthsCountButAltVListsAnotherMonthAfresh) {
    SetChequeBalance("DEC", 1000);
    WriteDay("NOV", {Payment("10", "November rent", 30)});
    store::TransactionRecord old = Payment("02", "Cleared before", 70);
    old.cleared = "C";
    WriteDay("DEC", {old, Payment("05", "Rent", 200), Item("SV", "ME", 5, "Other account")});
    Open();
    script().Then([&] {
        EXPECT_EQ(BankBalance(), Shown("   1230.00")) << "November's payment counts, the cleared one not";
        EXPECT_EQ(Memo(4), store::TextField("Rent", 24)) << "only December's lines";
        EXPECT_EQ(session.TextAt(5, 2, 78), std::string(78, ' '));
    });
    script().Keys({"F5"}).Then([&] {
        EXPECT_EQ(BankBalance(), Shown("   1030.00"));
        // Done within the check so that the file changes after the first list was shown and before
        // the next one is built.
        SetChequeBalance("DEC", 900);  // the balance changes before the next run
    });
    // The account carries over, so no pick appears. The new figure is 900 + 30 + 200 = 1130: the
    // rent counts again because its mark was not recorded before the month changed.
    script().Keys({"Alt-V", "Up", "Enter"}).Then([&] {
        EXPECT_EQ(session.Utf8At(1, 67, 13), "View:November");
        EXPECT_FALSE(ShowsAccountPick());
        EXPECT_EQ(Memo(4), store::TextField("November rent", 24));
        EXPECT_EQ(Flag(4), " ");
        EXPECT_EQ(BankBalance(), Shown("   1130.00")) << "from the balance as it is now, without the marks";
        EXPECT_EQ(Flags("DEC"), (std::vector<std::string>{"C", " ", " "}));
    });
    // From the menu the account is asked for again, and another one can be chosen.
    script().Keys({"Alt-T", "Up", "Enter"}).Then([&] { EXPECT_TRUE(ShowsAccountPick()); });
    script().Keys({"Down", "Enter"}).Then([&] {
        // The card has no transactions here, so its stored 300 is shown unchanged.
        EXPECT_EQ(BankBalance(), Shown("    300.00"));
        EXPECT_EQ(session.TextAt(19, 2, 37), "All transactions have been cleared or");
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(ReconciliationTest, F9StoresTheMarksOfTheListedTransactionsOnly) {
    store::TransactionRecord cleared = Payment("02", "B", 20);
    cleared.cleared = "C";
    // Items 1, 4 and 5 make up the list, on rows 4 to 6. Item 2 belongs to another account and
    // item 3 is cleared already, so the second row stands for item 4, and a store that used the
    // row as the item number would hit the wrong record.
    WriteDay("DEC", {Payment("01", "A", 10), Item("SV", "ME", 5, "Other"), cleared, Payment("03", "C", 30),
                     Payment("04", "D", 40)});
    const std::string before = session.ReadFile("DATA/DEC/DAY.DAT");
    Open();
    script().Keys({"Down", "F5", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 30), "Do you really want to RECORD ?");
        EXPECT_EQ(session.TextAt(24, 28, 6), "F9:YES");
    });
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(Flag(4) + Flag(5) + Flag(6), " C ") << "the marks stay on screen";
        EXPECT_EQ(BarRow(), 4) << "the bar starts again at row 1";
        EXPECT_EQ(session.TextAt(24, 18, 8), "F5:CLEAR");
        EXPECT_EQ(session.ReadFile("DATA/DEC/DAY.DAT"), before);
    });
    // The first F9 asks, the second confirms.
    script().Keys({"F9", "F9"}).Then([&] {
        std::string expected = before;
        const std::size_t recordLength = store::TransactionRecord::kLength;
        // Record 0 holds the count, so item 4 starts at 4 times the record length, and the cleared
        // flag is the first byte of a record. Comparing the whole file shows that this one byte is
        // the only change.
        expected[4 * recordLength] = 'C';  // item 4, the second listed, after the count record
        EXPECT_EQ(session.ReadFile("DATA/DEC/DAY.DAT"), expected);
        EXPECT_FALSE(std::filesystem::exists(session.directory() / "DATA" / "CHANGE.JNL"));
        EXPECT_EQ(Memo(4), store::TextField("A", 24)) << "the list stays";
    });
    // The next run lists what is still uncleared; clearing it all leaves the notice.
    Open();
    script().Then([&] {
        EXPECT_EQ(Memo(4), store::TextField("A", 24));
        EXPECT_EQ(Memo(5), store::TextField("D", 24));
    });
    // Each F5 moves on to the next row, so two in a row mark A and D without any Down.
    script().Keys({"F5", "F5", "F9", "F9"});
    Open();
    script().Then([&] {
        // Item 2 keeps its blank flag, as it is not part of the cheque account's list.
        EXPECT_EQ(Flags("DEC"), (std::vector<std::string>{"C", " ", "C", "C", "C"}));
        EXPECT_EQ(session.TextAt(19, 2, 37), "All transactions have been cleared or");
        EXPECT_EQ(session.TextAt(20, 2, 33), "no transactions were found in DEC");
        EXPECT_EQ(session.TextAt(21, 2, 35), "<ALT>-V will view a different month");
        EXPECT_EQ(BankBalance(), Shown("      0.00"));
    });
    // F5 and F9 do nothing on an empty list; Up keeps the bar off the frame.
    script().Keys({"F5", "F9", "Up"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 37), "All transactions have been cleared or");
        EXPECT_EQ(BarRow(), 4);
    });
    script().Keys({"Alt-V", "Up", "Enter"}).Then([&] {
        EXPECT_FALSE(ShowsAccountPick());
        EXPECT_EQ(session.TextAt(20, 2, 33), "no transactions were found in NOV");
    });
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 37), std::string(37, ' '));
        EXPECT_EQ(session.TextAt(2, 2, 10), "M E R I D ");
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    // Checked again after the run, since F5 and F9 on the empty list must not have written
    // anything either.
    EXPECT_EQ(Flags("DEC"), (std::vector<std::string>{"C", " ", "C", "C", "C"}));
}

// Sixteen items do not fit the fourteen rows, so the bar's row and the item under it come apart
// once the list scrolls. Day, memo and amount share one number, which makes each item easy to
// tell.
TEST_F(ReconciliationTest, TheBarWrapsToTheLastUsedRowOfAScrolledList) {
    std::vector<store::TransactionRecord> items;
    for (int day = 1; day <= 16; ++day) {
        const std::string text = (day < 10 ? "0" : "") + std::to_string(day);
        items.push_back(Payment(text, "Item " + text, day));
    }
    WriteDay("DEC", items);
    Open();
    struct Step {
        std::string key;
        int barRow;
        std::string memoOnBar;
    };
    // PgDn moves the list by one line and leaves the bar on the first row. After three of them the
    // top is item 4, items 4 to 16 fill rows 4 to 16, and Up must wrap to row 16 rather than to
    // the empty row 17.
    const Step steps[] = {
        {"Up", 17, "Item 14"},
        {"Down", 4, "Item 01"},
        {"PgDn", 4, "Item 02"},
        {"PgDn", 4, "Item 03"},
        {"PgDn", 4, "Item 04"},
        {"Up", 16, "Item 16"},  // thirteen rows in use
        {"Down", 4, "Item 04"},
    };
    for (const Step& step : steps) {
        script().Keys({step.key}).Then([&, step] {
            EXPECT_EQ(BarRow(), step.barRow) << "after " << step.key;
            EXPECT_EQ(Memo(step.barRow), store::TextField(step.memoOnBar, 24)) << "after " << step.key;
        });
    }
    // The bar is on its 13th row and the top is 4, so F5 marks item 13 + 4 - 1 = 16, then wraps to
    // the first row.
    script().Keys({"Up", "F5"}).Then([&] {
        EXPECT_EQ(Flag(16), "C") << "the line at the bar: bar row plus top minus one";
        EXPECT_EQ(BarRow(), 4);
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(ReconciliationTest, TheBalanceKeepsItsSignAndDigitsInTenPlaces) {
    struct Case {
        double balance;
        std::string shown;
    };
    // 9999999.99 and -999999.99 fill the ten places exactly. -1234567.89 and 12345678.00 need
    // eleven, so stars are shown in place of a cut number.
    const Case cases[] = {
        {1150, "   1150.00"},          {0, "      0.00"},         {-5, "     -5.00"},
        {9999999.99, "9999999.99"},    {-999999.99, "-999999.99"},
        {-1234567.89, "**********"},   // losing the sign would show another number
        {12345678, "**********"},      // and so would losing a digit
    };
    Open();
    for (const Case& c : cases) {
        // There are no transactions, so the stored balance is shown as it is. It has to be written
        // before the keys that follow: choosing the same month again with Alt-V is what makes the
        // program read it anew.
        script().Then([&, c] { SetChequeBalance("DEC", c.balance); });
        script().Keys({"Alt-V", "Enter"}).Then([&, c] { EXPECT_EQ(BankBalance(), Shown(c.shown)) << c.balance; });
    }
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

// Opens the transaction list, starts a reconciliation over it and gives up at the account pick.
// The earlier list must then still be there and work, not just be left on the screen.
TEST_F(ReconciliationTest, EscAtTheAccountPickKeepsTheTransactionListEditable) {
    WriteDay("DEC", {Payment("05", "Rent", 100)});
    script().Keys({"Alt-R", "Enter", "Alt-T", "Up", "Enter", "Esc"}).Then([&] {
        EXPECT_EQ(Memo(4), store::TextField("Rent", 24));
    });
    script().Keys({"F1", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(23, 51, 24), store::TextField("Rent", 24)) << "the listed transaction is loaded";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    // Loading the transaction for editing must not add a second one to the month.
    EXPECT_EQ(DayItems("DEC").size(), 1u);
}

}  // namespace
