// The demo books as a new user opens them: they load through the store, every balance
// and month total follows from the month's transactions, the bills are paid as far as
// the date goes, and the statements show them.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "demo/demo_books.h"
#include "store/account_store.h"
#include "store/counted_file.h"
#include "store/data_paths.h"
#include "store/records.h"
#include "store/transaction_file.h"
#include "store/transaction_line.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"
#include "ui/format_amount.h"
#include "ui/number_text.h"
#include "ui/text.h"

namespace {

using namespace testing_support;

// The books as of 06-15-2026.
constexpr int kLastMonth = 6;
// Bills due on this day count as paid; later ones in the same month do not.
constexpr int kToday = 15;
constexpr const char* kBooks = "DATA\\";
// Each kind takes four characters with its comma, so kind n starts at 4 * (n - 1): kind 3 starts
// at 8, "LIA". The order must match the kind numbers passed to KindCount.
const std::string kAllKinds = "BAN,CRC,LIA,AST,EXP,INC";

struct Loaded {
    std::string kind;
    double balance = 0;
    double monthTotal = 0;
};

// The posting rule: which side of a transaction adds to an account of each kind.
double Signed(const std::string& kind, bool moneyComesFrom, double amount) {
    if (kind == "INC") return amount;
    const bool owed = kind == "CRC" || kind == "LIA";
    return moneyComesFrom != owed ? -amount : amount;
}

class DemoBooksTest : public ::testing::Test {
protected:
    DemoBooksTest() {
        WriteDemo(session);
        script().Keys({"Esc", "Esc"});  // the welcome text and the date entry
    }
    // Static and given its session, so that a test can write a second set of books. The host date
    // is set first because the books are made to run up to it.
    static void WriteDemo(ScriptSession& books) {
        using namespace std::chrono;
        books.script().SetHostDate(year{2026} / kLastMonth / kToday);
        demo::WriteDemoBooks(books.toolkit(), kBooks);
        books.console().ClearScreen();
    }
    ui::ScriptBackend& script() { return session.script(); }
    ui::Toolkit& ui() { return session.toolkit(); }

    // Every account of a month, by code, through the loader.
    std::map<std::string, Loaded> Accounts(int month) {
        store::AccountTable table;
        // A working copy goes to the loader and is then read by KindCount; the kind names below
        // are cut from the constant instead.
        std::string key = kAllKinds;
        int count = 0;
        int status = 0;
        // The constructor does the loading, and the object is dropped at once; the results come
        // back through the variables passed in.
        store::AccountStore(ui(), store::StoreMode::CollNtw, key, table, count, status, kBooks, kMonths[month - 1]);
        EXPECT_EQ(status, store::kStoreDone);
        std::map<std::string, Loaded> accounts;
        // Runs on across the kinds and is raised before use, since the table counts from 1 and
        // holds the kinds one after another.
        int k = 0;
        for (int kind = 1; kind <= 6; ++kind) {
            for (int i = 0; i < store::KindCount(key, kind); ++i) {
                ++k;
                accounts[table.accountCodes[k]] = {kAllKinds.substr(4 * (kind - 1), 3), table.firstValues[k],
                                                   table.secondValues[k]};
            }
        }
        return accounts;
    }

    // A month's transactions as the register loads them.
    std::vector<store::TransactionRecord> Transactions(int month) {
        // A list of its own, so that loading does not disturb the one the session shows.
        ui::ListBuffer list;
        double sum = 0;
        store::TransactionFile(ui(), store::TransactionMode::Collect, {}, sum, list, kBooks, kMonths[month - 1]);
        std::vector<store::TransactionRecord> items;
        for (int line = 1; line <= list.count; ++line) items.push_back(store::TransactionFromLine(list.Line(line)));
        return items;
    }

    // Must name the same folder that WriteDemoBooks writes to.
    ScriptSession session{kBooks};
};

TEST_F(DemoBooksTest, BalancesAndMonthTotalsFollowFromTheTransactions) {
    // The previous month's accounts, from which the next month's balances must follow.
    std::map<std::string, Loaded> before;
    int transactions = 0;
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(kMonths[month - 1]);
        const auto accounts = Accounts(month);
        std::map<std::string, double> moved;
        for (const auto& item : Transactions(month)) {
            ++transactions;
            // Stops the test here, as the lookups with at() below would throw for an unknown code.
            ASSERT_TRUE(accounts.count(item.fromCode) && accounts.count(item.toCode)) << item.description;
            EXPECT_NE(item.fromCode, item.toCode);
            // Each transaction moves two accounts, so it is added up once for each side.
            moved[item.fromCode] += Signed(accounts.at(item.fromCode).kind, true, item.amount);
            moved[item.toCode] += Signed(accounts.at(item.toCode).kind, false, item.amount);
            if (month == kLastMonth) {
                EXPECT_LE(ui::ReadNumber(item.day), kToday) << "nothing after today";
            }
            if (month > kLastMonth) ADD_FAILURE() << "a transaction in a month still to come";
        }
        for (const auto& [code, account] : accounts) {
            SCOPED_TRACE(code);
            if (month > kLastMonth) {
                EXPECT_EQ(account.monthTotal, 0);
                continue;
            }
            // An account without transactions gets 0 from moved[code], so its month total must be
            // nil too. Half a cent of tolerance absorbs the rounding of summed doubles.
            EXPECT_NEAR(account.monthTotal, moved[code], 0.005);
            // January starts from the opening balance; categories start from nothing.
            const double start = month == 1 ? account.balance - account.monthTotal : before.at(code).balance;
            if (month == 1 && (account.kind == "EXP" || account.kind == "INC")) {
                EXPECT_NEAR(start, 0, 0.005);
            }
            EXPECT_NEAR(account.balance, start + account.monthTotal, 0.005);
        }
        if (month > 1) {
            EXPECT_EQ(accounts.size(), before.size()) << "every month holds the same accounts";
        }
        before = accounts;
    }
    EXPECT_GE(transactions, 200) << "several hundred by June";

    // After the loop, before holds December's accounts.
    std::map<std::string, int> kinds;
    for (const auto& [code, account] : before) ++kinds[account.kind];
    EXPECT_GE(kinds["BAN"], 2);
    EXPECT_GE(kinds["CRC"], 1);
    EXPECT_GE(kinds["LIA"], 1);
    EXPECT_GE(kinds["AST"], 1);
    EXPECT_GE(kinds["EXP"] + kinds["INC"], 12);
    EXPECT_EQ(CatalogueCount(), static_cast<int>(before.size()) + 1) << "and the group entry";
}

TEST_F(DemoBooksTest, BillsArePaidUpToTodayEachByItsPayment) {
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(kMonths[month - 1]);
        store::CountedFile file(store::MonthFile(kBooks, kMonths[month - 1], "REMIND.DAT"),
                                store::ReminderRecord::kLength);
        ASSERT_GT(file.Count(), 0);
        const auto transactions = Transactions(month);
        for (const auto& bytes : file.Items()) {
            const auto bill = store::ReminderRecord::Decode(bytes);
            const int due = static_cast<int>(ui::ReadNumber(bill.dueDay));
            // In June a bill due on the 15th is paid and one due on the 18th is not; in July and
            // later none is.
            const bool paid = month < kLastMonth || (month == kLastMonth && due <= kToday);
            EXPECT_EQ(bill.paid, paid ? "P" : " ") << bill.description;
            // The mark and the register must agree: a paid bill has exactly one payment from CH to
            // its account under its own description, an unpaid one has none. Descriptions are
            // trimmed so that padding does not matter.
            int payments = 0;
            for (const auto& item : transactions)
                payments += item.fromCode == "CH" && item.toCode == bill.accountCode &&
                            ui::Trimmed(item.description) == ui::Trimmed(bill.description);
            EXPECT_EQ(payments, paid ? 1 : 0) << bill.description;
        }
    }
}

TEST_F(DemoBooksTest, TheSameDateGivesTheSameBytes) {
    // The fixture has already written the first set for the same date; this one goes to a separate
    // session.
    ScriptSession again{kBooks};
    WriteDemo(again);
    EXPECT_EQ(BooksSnapshot(again.directory()), BooksSnapshot(session.directory()));
}

TEST_F(DemoBooksTest, StartUpAndStatementsShowTheBooks) {
    const auto june = Accounts(kLastMonth);
    // Adds the balances as shown, not as stored, because hidden fractions of a cent could
    // otherwise move the total by a cent.
    double netWorth = 0;
    for (const auto& [code, account] : june) {
        if (account.kind == "BAN" || account.kind == "AST") netWorth += ui::ShownValue(account.balance);
        if (account.kind == "CRC" || account.kind == "LIA") netWorth -= ui::ShownValue(account.balance);
    }
    // Notice starts on 18 - 4 = 14 and on 20 - 5 = 15, so both bills are listed on the 15th, the
    // second on its first day. They follow two heading lines, which makes 4 entries.
    script().Then([&] {
        // Due on the 18th with 4 days' notice and on the 20th with 5; the others later.
        EXPECT_EQ(ui().list.Line(1), "The following Bills need to be Paid");
        EXPECT_EQ(ui().list.count, 4) << session.Screen();
        EXPECT_EQ(ui().list.Line(3).substr(0, 16), "Phone & Internet");
        EXPECT_EQ(ui().list.Line(4).substr(0, 16), "Car Loan Payment");
    });
    script().Keys({"Alt-R", "Down", "Down", "Enter"}).Then([&] {
        EXPECT_EQ(ui::Trimmed(ui().list.Line(1)), "Jordan & Casey Miller");
        // Without this flag the test would pass even if no net worth line were found.
        bool shown = false;
        for (int line = 1; line <= ui().list.count; ++line) {
            const std::string& text = ui().list.Line(line);
            if (text.rfind("  NET WORTH", 0) == 0) {
                EXPECT_EQ(text.substr(30, 11), ui::FormatAmount(netWorth));
                shown = true;
            }
        }
        EXPECT_TRUE(shown) << session.Screen();
    });
    // Opens another statement from the same menu, two entries further down, in the same run.
    script().Keys({"Alt-R", "Down", "Down", "Down", "Down", "Enter"}).Then([&] {
        EXPECT_GE(ui().list.count, kLastMonth) << "a tax item or more in every month\n" << session.Screen();
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

}  // namespace
