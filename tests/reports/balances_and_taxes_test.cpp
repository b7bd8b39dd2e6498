/*
 * Runs the whole program on new books and checks the account balances and tax items reports, both
 * as list entries and as they stand on the screen. A test writes accounts or day files straight
 * into the books, queues the keys that open the report and the checks on it, and then calls
 * RunMeridola. The queued checks run during that call, so without it they would never be made.
 * These scripts stop with the report still open, which is why the expected outcome is ScriptEnded.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/counted_file.h"
#include "store/fields.h"
#include "store/records.h"
#include "store/transaction_line.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"

namespace {

using namespace testing_support;

// Four CP437 line characters, as the list holds them; read through Utf8At they appear as "────".
const std::string kRule(4, '\xc4');

// `n` must not be negative: the cast would turn it into a huge size and the string constructor
// would throw.
std::string Blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

// A balances line: name, kind label, code, year-to-date and month amounts as shown.
std::string BalanceLine(const std::string& name, const std::string& label, const std::string& code,
                        const std::string& yearToDate, const std::string& month) {
    // The name takes 24 characters, the label 14 with its own blanks, then one blank, so the code
    // starts at offset 39. Both amounts are right-aligned in 11 characters, which makes 67 in all;
    // an amount text longer than 11 cannot be built here.
    return store::TextField(name, 24) + label + " " + code + "   " + Blanks(11 - static_cast<int>(yearToDate.size())) +
           yearToDate + " " + Blanks(11 - static_cast<int>(month.size())) + month;
}

// Differs from Payment in the tax mark alone, so a plain Payment beside it shows that the report
// selects by that mark.
store::TransactionRecord TaxPayment(const std::string& day, const std::string& memo, double amount) {
    store::TransactionRecord item = Payment(day, memo, amount);
    item.taxFlag = "T";
    return item;
}

// New books (CH, CP, ME) seen on 12-01-2026, the view on December.
class ReportsTest : public ::testing::Test {
protected:
    // The two Esc go to the front of the script, ahead of what a test queues, because the program
    // asks for them before the menus can be used.
    ReportsTest() {
        session.MakeBooks("12-01-2026");
        script().Keys({"Esc", "Esc"});  // the welcome text and the date entry
    }
    ui::ScriptBackend& script() { return session.script(); }
    // The balances are reached with three Downs, the tax items with one more.
    void OpenBalances() { script().Keys({"Alt-R", "Down", "Down", "Down", "Enter"}); }
    void OpenTaxItems() { script().Keys({"Alt-R", "Down", "Down", "Down", "Down", "Enter"}); }
    // Alt-V from December back to `month`.
    void View(int month) {
        script().Keys({"Alt-V"});
        // One Up a month: View(3) presses it nine times. This holds only while the view is still
        // on December.
        for (int m = 12; m > month; --m) script().Keys({"Up"});
        script().Keys({"Enter"});
    }
    std::vector<std::string> Lines() {
        const ui::ListBuffer& list = session.toolkit().list;
        // Takes the first `count` entries and leaves out whatever the buffer holds beyond them.
        // The result is indexed from 0, so entry 1 of the list is element 0 here.
        return {list.lines.begin(), list.lines.begin() + list.count};
    }
    // December's month total of the account coded `code` of `kind`.
    static void SetMonthTotal(const std::string& kind, const std::string& code, double total) {
        // Changes the file at once, so call it after AddAccount and before RunMeridola. A code
        // that is not in the file changes nothing.
        store::CountedFile file("DATA\\DEC\\" + kind + ".DAT", store::MonthAccount::kLength);
        for (int i = 1; i <= file.Count(); ++i) {
            auto account = store::MonthAccount::Decode(file.Item(i));
            if (account.code != code) continue;
            account.monthTotal = total;
            file.WriteItem(i, account.Encode());
        }
    }

    ScriptSession session;
};

TEST_F(ReportsTest, AccountBalancesListsTheSixKindsInTheirOrderWithLabelsAndCodes) {
    // Added in another order than the report's, so the expected order can only come from the
    // kinds. Within a kind the accounts keep their file order: Checking Account, then Savings.
    AddAccount("Visa", "VI", "CRC", 250.25);
    AddAccount("Car Loan", "CL", "LIA", 9000);
    AddAccount("House", "HO", "AST", 120000);
    AddAccount("Savings", "SV", "BAN", 1000);
    SetMonthTotal("EXP", "ME", 45.5);
    SetMonthTotal("BAN", "SV", -12);
    OpenBalances();
    script().Then([&] {
        EXPECT_EQ(session.TextAt(2, 2, 79),
                  "Account Name             Type        Code  Year-to-date       Month" + Blanks(12));
        EXPECT_EQ(Lines(), (std::vector<std::string>{
                               BalanceLine("Checking Account", " Bank Account ", "CH", "0.00", "0.00"),
                               BalanceLine("Savings", " Bank Account ", "SV", "1000.00", "-12.00"),
                               BalanceLine("Misc Income", " Income       ", "CP", "0.00", "0.00"),
                               BalanceLine("Misc Expense", " Expense      ", "ME", "0.00", "45.50"),
                               BalanceLine("House", " Asset        ", "HO", "120000.00", "0.00"),
                               BalanceLine("Visa", " Credit Card  ", "VI", "250.25", "0.00"),
                               BalanceLine("Car Loan", " Liability    ", "CL", "9000.00", "0.00"),
                           }));
        // The 67 characters of the line are followed by 11 blanks up to the 78 of the list window.
        EXPECT_EQ(session.TextAt(5, 2, 78),
                  "Savings                  Bank Account  SV       1000.00      -12.00" + Blanks(11));
        // The list starts at screen column 2, so offset 39 of the line is column 41.
        EXPECT_EQ(session.TextAt(5, 41, 2), "SV") << "the code at columns 40-41 of the line";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(ReportsTest, AccountBalancesStartsAtTheTopAlsoWhenShownAgain) {
    // Fourteen expenses and the three accounts of new books give the 17 entries expected below.
    // The codes repeat from the eleventh on, which does not matter here since only the number of
    // entries counts.
    for (int i = 1; i <= 14; ++i) AddAccount("Expense " + std::to_string(i), "E" + std::to_string(i % 10), "EXP");
    OpenBalances();
    script().Keys({"PgDn", "PgDn"}).Then([&] {
        ASSERT_EQ(session.toolkit().list.count, 17);
        EXPECT_EQ(session.toolkit().list.top, 3);
    });
    // Opened again while the first list is still scrolled to entry 3, which must not carry over.
    OpenBalances();
    script().Then([&] {
        EXPECT_EQ(session.toolkit().list.top, 1);
        EXPECT_EQ(session.TextAt(4, 2, 16), "Checking Account");
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(ReportsTest, F1OnTheBalancesChangesOrDeletesTheChosenAccountAndRebuildsTheList) {
    AddAccount("Savings", "SV", "BAN", 1000);
    AddAccount("Visa", "VI", "CRC", 0);
    OpenBalances();
    // Choosing starts on the first line, so one Down reaches Savings.
    script().Keys({"F1", "Down", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 40, 23), " Type    : Bank Account");
        EXPECT_EQ(session.TextAt(20, 51, 24), store::TextField("Savings", 24));
        EXPECT_EQ(session.TextAt(21, 51, 11), "    1000.00");
        EXPECT_EQ(session.TextAt(22, 51, 2), "SV");
        EXPECT_EQ(session.TextAt(23, 40, 11), Blanks(11)) << "no budget when modifying";
        EXPECT_EQ(session.TextAt(24, 18, 19), "F5:DELETE F9:MODIFY");
    });
    // Eight characters typed over the seven of "Savings", so nothing of the old name is left. The
    // first F9 asks for confirmation and the next one gives it.
    script().Type("Reserve ").Keys({"F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 28), "Modify BANK ACCOUNT Account?");
    });
    script().Keys({"F9"}).Then([&] {
        EXPECT_EQ(Lines().at(1), BalanceLine("Reserve", " Bank Account ", "SV", "1000.00", "0.00"))
            << "the list is rebuilt with the new name";
        EXPECT_EQ(session.TextAt(5, 2, 7), "Reserve");
    });
    // The last line: the card, deleted.
    script().Keys({"F1", "Up", "F9"}).Then([&] { EXPECT_EQ(session.TextAt(19, 40, 22), " Type    : Credit Card"); });
    script().Keys({"F5"}).Then([&] { EXPECT_EQ(session.TextAt(19, 2, 20), "DELETE this Account?"); });
    script().Keys({"F9"}).Then([&] {
        // The three accounts of new books and Savings remain of the five; offset 39 of each line
        // is the account code.
        EXPECT_EQ(session.toolkit().list.count, 4);
        for (const std::string& line : Lines()) EXPECT_NE(line.substr(39, 2), "VI");
        EXPECT_EQ(session.TextAt(2, 2, 12), "Account Name");
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    // The view was on December, so June shows that the new name reached another month's file too.
    // Visa was the only credit card, so its deletion must leave that kind empty in all twelve
    // months.
    EXPECT_EQ(AccountIn("JUN", "BAN", "SV").name, store::TextField("Reserve", 24));
    for (const char* month : kMonths) EXPECT_EQ(MonthCount(month, "CRC"), 0) << month;
}

TEST_F(ReportsTest, TaxItemsListEachMonthUpToTheViewedOneUnderItsOwnLine) {
    const store::TransactionRecord doctor = TaxPayment("05", "Doctor", 45.5);
    const store::TransactionRecord gift = TaxPayment("20", "Charity", 100);
    const store::TransactionRecord pharmacy = TaxPayment("02", "Pharmacy", 12.3);
    // January has an unmarked payment between two marked ones, February has nothing but an
    // unmarked one, and April has a marked one past the viewed month, which must not appear.
    WriteDay("JAN", {doctor, Payment("06", "Groceries", 80), gift});
    WriteDay("FEB", {Payment("10", "Fuel", 40)});
    WriteDay("MAR", {pharmacy});
    WriteDay("APR", {TaxPayment("01", "After the view", 1)});
    View(3);
    OpenTaxItems();
    script().Then([&] {
        EXPECT_EQ(session.TextAt(2, 2, 79),
                  "C T Dt Fr To Info Description                 Expense      Income    Transfer  ");
        // The Doctor line is spelled out to pin the column layout; the other items rely on TaxLine
        // for the same format. A blank line comes before each month, the first included.
        EXPECT_EQ(Lines(), (std::vector<std::string>{
                               Blanks(78),
                               " " + kRule + " January " + kRule,
                               "  T 05 CH ME      Doctor                        45.50",
                               store::TaxLine(gift),
                               Blanks(78),
                               " " + kRule + " February " + kRule,
                               "No Taxable Items Found in February",
                               Blanks(78),
                               " " + kRule + " March " + kRule,
                               store::TaxLine(pharmacy),
                           }));
        EXPECT_EQ(session.Utf8At(5, 2, 16), " ──── January ──");
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(ReportsTest, TaxItemsOfAYearWithoutTaxMarksSayItForEveryMonth) {
    WriteDay("JUL", {Payment("10", "Fuel", 40)});
    OpenTaxItems();
    script().Then([&] {
        const std::vector<std::string> lines = Lines();
        // Twelve months of three lines each: a blank, the month line and the message. July, the
        // seventh, starts at index 6 * 3 = 18, so its month line is 19 and its message 20.
        ASSERT_EQ(lines.size(), 36u);
        EXPECT_EQ(lines[19], " " + kRule + " July " + kRule);
        EXPECT_EQ(lines[20], "No Taxable Items Found in July");
        EXPECT_EQ(lines[35], "No Taxable Items Found in December");
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

// Entries 1 and 2 are January's blank and month lines; its tax items follow from entry 3.
TEST(TaxItemsCutTest, AListThatWouldPassEntry380EndsWithALineSayingItIsCut) {
    // The list holds 380 entries. When another one is due, the last entry gives way to this text,
    // so the count stays at 380 and entry 379 is still a proper line.
    const std::string cut = "List cut here: more tax items than the list can hold";
    struct Case {
        int viewMonth;
        int januaryItems;
        int count;
        std::string line379, line380;
        const char* why;
    };
    // Number n goes into both memo and amount, so a shifted line cannot pass for its neighbour.
    // Item n stands at entry n + 2, which puts item 377 at entry 379.
    const auto item = [](int n) { return store::TaxLine(TaxPayment("01", "Item " + std::to_string(n), n)); };
    // 378 items and January's two heading lines make exactly 380. With 379 the last two items give
    // way to the cut line. With 376 January ends at entry 378, February's blank and month lines
    // take 379 and 380, and its message would be entry 381, so the cut line replaces the month
    // line.
    const Case cases[] = {
        {1, 378, 380, item(377), item(378), "380 entries fit exactly"},
        {1, 379, 380, item(377), cut, "one tax line too many"},
        {2, 376, 380, Blanks(78), cut, "February's month line fits, its no-items line does not"},
        {3, 500, 380, item(377), cut, "later months are not read into the full list"},
    };
    for (const Case& c : cases) {
        // A new session for each case, so that books, script and list start afresh; this is why
        // the test does not use the fixture.
        ScriptSession session;
        session.MakeBooks("12-01-2026");
        std::vector<store::TransactionRecord> items;
        for (int n = 1; n <= c.januaryItems; ++n) items.push_back(TaxPayment("01", "Item " + std::to_string(n), n));
        WriteDay("JAN", items);
        session.script().Keys({"Esc", "Esc", "Alt-V"});
        for (int m = 12; m > c.viewMonth; --m) session.script().Keys({"Up"});
        // The check captures `c` and `session` by reference, which holds because RunMeridola plays
        // it within the same pass of the loop.
        session.script().Keys({"Enter", "Alt-R", "Down", "Down", "Down", "Down", "Enter"}).Then([&] {
            const ui::ListBuffer& list = session.toolkit().list;
            EXPECT_EQ(list.count, c.count) << c.why;
            EXPECT_EQ(list.Line(379), c.line379) << c.why;
            EXPECT_EQ(list.Line(380), c.line380) << c.why;
            EXPECT_EQ(list.Line(3), item(1)) << c.why;
        });
        session.script().Keys({"End"}).Then([&] {  // the last three entries at the top of the window
            // Entries 378, 379 and 380 stand on rows 4, 5 and 6, so row 6 shows the last one,
            // padded to the 78 columns of the window.
            EXPECT_EQ(session.TextAt(6, 2, 78), c.line380 + Blanks(78 - static_cast<int>(c.line380.size()))) << c.why;
        });
        EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    }
}

}  // namespace
