// The books read as a journal: signs by kind and side, openings, group entries, days,
// the year, names, and damaged books.
#include "reports/journal_export.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "reports/journal_names.h"
#include "store/fields.h"
#include "store/post_amount.h"
#include "store/records.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"

namespace {

using namespace testing_support;
using reports::Cents;
using reports::Journal;
using reports::JournalEntry;

// How the books sign a kind's balance against ledger's debits.
int LedgerSign(const std::string& kind) { return kind == "CRC" || kind == "LIA" || kind == "INC" ? -1 : +1; }

// The four \xff bytes stand for an empty Check #, which the export reads as no number. Payments in
// these tests carry the direction " 1", receipts " 0", so a test that makes a receipt must pass
// its own direction.
store::TransactionRecord Item(const std::string& day, const std::string& from, const std::string& to, double amount,
                              const std::string& memo = "Memo", const std::string& direction = " 1") {
    return {" ", " ", day, from, to, "\xff\xff\xff\xff", store::TextField(memo, 24), "37", direction, " 0", amount};
}

// New books (CH, CP, ME) last used in December.
class JournalExportTest : public ::testing::Test {
protected:
    JournalExportTest() { session.MakeBooks("12-01-2026"); }

    // Posted as the register posts: the own month and every later one up to the current one.
    void Post(int month, const store::TransactionRecord& item, const std::string& fromKind, const std::string& toKind) {
        // PostAmount needs somewhere to put its two results; nothing here reads them, since the
        // tests look at the month files through the journal.
        std::array<double, 2> balances{};
        // The flag is false for the item's own month and true for the later ones. An item of month
        // 3 with current at 12 gives ten calls: MAR with false, then APR to DEC with true. The
        // item itself goes into its own month's day file alone.
        for (int m = month; m <= current; ++m)
            store::PostAmount(session.toolkit(), {fromKind, toKind}, item.amount, {item.fromCode, item.toCode},
                              balances, m != month, "DATA\\", kMonths[static_cast<std::size_t>(m - 1)]);
        // The day file is read, extended and written back whole, so its records stand in the order
        // of the Post calls. The group entry test depends on that order.
        auto items = DayItems(kMonths[static_cast<std::size_t>(month - 1)]);
        items.push_back(item);
        WriteDay(kMonths[static_cast<std::size_t>(month - 1)], items);
    }

    // 1999 is the year to fall back on when the books hold no usable date. It differs from the
    // 2026 of the fixture's books, so a wrong fallback shows.
    Journal Read() { return reports::ReadJournal("DATA\\", 1999); }

    // Returns a reference into the journal's own list, so the journal must outlive it. An unknown
    // name throws, which fails the calling test with that name instead of comparing against some
    // other account.
    static const reports::JournalAccount& Named(const Journal& journal, const std::string& name) {
        for (const auto& account : journal.accounts)
            if (account.name == name) return account;
        throw std::runtime_error("no account " + name);
    }
    // The pointer difference is valid because Named gives the element inside the vector and not a
    // copy. The result is the same index that a posting's account field holds.
    static int IndexOf(const Journal& journal, const std::string& name) {
        return static_cast<int>(&Named(journal, name) - journal.accounts.data());
    }
    // The entries of the transactions (not the openings).
    static std::vector<JournalEntry> Transactions(const Journal& journal) {
        // The entries are copied, so the result stays valid when the journal was a temporary, as
        // in Transactions(Read()).
        std::vector<JournalEntry> entries;
        for (const auto& entry : journal.entries)
            if (!entry.setsBalance) entries.push_back(entry);
        return entries;
    }
    // An entry's postings by account name.
    static std::map<std::string, Cents> Postings(const Journal& journal, const JournalEntry& entry) {
        // Amounts are added per name, so the comparison does not depend on the order of the
        // postings. A test that cares about the order has to look at entry.postings itself.
        std::map<std::string, Cents> postings;
        for (const auto& posting : entry.postings)
            postings[journal.accounts[static_cast<std::size_t>(posting.account)].name] += posting.amount;
        return postings;
    }

    // Every entry balances, and every account's postings up to the end of each month add
    // up to the balance that month's file holds.
    static void ExpectBalancesFollow(const Journal& journal) {
        for (const auto& entry : journal.entries) {
            // Cents are whole numbers, so the sum must be exactly 0 and no tolerance is needed.
            Cents sum = 0;
            for (const auto& posting : entry.postings) sum += posting.amount;
            EXPECT_EQ(sum, 0) << entry.description << " of month " << entry.month;
        }
        for (std::size_t a = 0; a < journal.accounts.size(); ++a) {
            const auto& account = journal.accounts[a];
            for (int month = 1; month <= journal.lastMonth; ++month) {
                const auto& balance = account.balances[static_cast<std::size_t>(month - 1)];
                // A month without a balance for the account has nothing to compare with. That is
                // different from a balance of 0, which is checked.
                if (!balance) continue;
                // The sum starts from nothing for each month and takes in all entries up to it,
                // openings and set balances included. A credit card that owes 440.00 in June must
                // therefore add up to -44000, as LedgerSign turns the books' positive debt into a
                // credit.
                Cents sum = 0;
                for (const auto& entry : journal.entries)
                    for (const auto& posting : entry.postings)
                        if (posting.account == static_cast<int>(a) && entry.month <= month) sum += posting.amount;
                EXPECT_EQ(sum, LedgerSign(account.kind) * *balance) << account.name << " in month " << month;
            }
        }
    }

    ScriptSession session;
    // This bounds the months Post writes to and does not follow LAST.DAT by itself. A test that
    // writes another date there must change this too, or the balances would run past the month the
    // reader stops at.
    int current = 12;  // the month of the system date
};

TEST_F(JournalExportTest, EveryKindOfTransactionBalancesAndFollowsTheMonthFiles) {
    AddAccount("Savings", "SV", "BAN", 500);
    AddAccount("Visa", "VI", "CRC", 100);
    AddAccount("Car Loan", "CL", "LIA", 9000);
    AddAccount("House", "HO", "AST", 120000);
    AddAccount("Salary", "SA", "INC");
    struct Case {
        int month;
        std::string from, fromKind, to, toKind;
        double amount;
        std::map<std::string, Cents> postings;  // by ledger account
    };
    // The cases stand in the order of their months because the results are compared by position.
    // The two of January share day 10 and keep the order they were posted in. The last one moves a
    // single cent, which would vanish if amounts were cut to whole units.
    const std::vector<Case> cases = {
        {1, "CH", "BAN", "ME", "EXP", 50, {{"Expenses:Misc Expense", 5000}, {"Assets:Bank:Checking Account", -5000}}},
        {1, "SA", "INC", "CH", "BAN", 2500.75, {{"Income:Salary", -250075}, {"Assets:Bank:Checking Account", 250075}}},
        {2, "VI", "CRC", "ME", "EXP", 35.5, {{"Expenses:Misc Expense", 3550}, {"Liabilities:Credit Card:Visa", -3550}}},
        {3,
         "CH",
         "BAN",
         "VI",
         "CRC",
         80,
         {{"Liabilities:Credit Card:Visa", 8000}, {"Assets:Bank:Checking Account", -8000}}},
        {4,
         "CH",
         "BAN",
         "CL",
         "LIA",
         300,
         {{"Liabilities:Other:Car Loan", 30000}, {"Assets:Bank:Checking Account", -30000}}},
        {5,
         "CL",
         "LIA",
         "CH",
         "BAN",
         2000,
         {{"Liabilities:Other:Car Loan", -200000}, {"Assets:Bank:Checking Account", 200000}}},
        {6,
         "CH",
         "BAN",
         "HO",
         "AST",
         1000,
         {{"Assets:Other:House", 100000}, {"Assets:Bank:Checking Account", -100000}}},
        {7,
         "ME",
         "EXP",
         "CH",
         "BAN",
         12.25,
         {{"Expenses:Misc Expense", -1225}, {"Assets:Bank:Checking Account", 1225}}},
        {8, "SV", "BAN", "CH", "BAN", 200, {{"Assets:Bank:Savings", -20000}, {"Assets:Bank:Checking Account", 20000}}},
        {12, "HO", "AST", "SV", "BAN", 0.01, {{"Assets:Other:House", -1}, {"Assets:Bank:Savings", 1}}},
    };
    for (const Case& c : cases) {
        // Money that arrives in one of the two bank accounts is recorded as a receipt. Savings to
        // checking counts as one as well, since only the To side is looked at.
        const bool receiving = c.to == "CH" || c.to == "SV";
        Post(c.month, Item("10", c.from, c.to, c.amount, "Memo", receiving ? " 0" : " 1"), c.fromKind, c.toKind);
    }

    const Journal journal = Read();
    const auto entries = Transactions(journal);
    // The loop below indexes both lists with the same i, so a difference in length has to end the
    // test here.
    ASSERT_EQ(entries.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(entries[i].month, cases[i].month) << cases[i].from << " to " << cases[i].to;
        EXPECT_EQ(Postings(journal, entries[i]), cases[i].postings) << cases[i].from << " to " << cases[i].to;
    }
    ExpectBalancesFollow(journal);
    // Sound books give no notices at all, so a reader that warns about ordinary records fails
    // here.
    EXPECT_TRUE(journal.notices.empty());
}

TEST_F(JournalExportTest, OpeningsAndTheBalancesSetLaterMakeEveryMonthAddUp) {
    // June as the last use makes the reader stop at month 6, and current is set to match so that
    // Post stops there too.
    session.WriteFile("DATA/LAST.DAT", "06-10-2026");
    current = 6;
    AddAccount("Savings", "SV", "BAN", 1000);
    // Posted after the account was made with 1000.00 in the books, so January's file ends at
    // 800.00. The opening has to be worked back from that: 800.00 plus the 200.00 paid out.
    Post(1, Item("05", "SV", "ME", 200), "BAN", "EXP");
    Post(2, Item("05", "SV", "ME", 50), "BAN", "EXP");
    // Created in June, as the account form creates it: the typed balance in June's file
    // alone; then posted to in March and in June.
    AddAccount("Visa", "VI", "CRC", 0);
    // This must come before the two Visa postings, which then add to the typed 340.00. Written
    // after them, it would wipe out what they added to June.
    WriteKind("JUN", "CRC", {store::MonthAccount{"Visa", "VI", 340}});
    // March's 40.00 also reaches June's file, which then holds 380.00. The journal already carries
    // 40.00 owed from March, so 340.00 is left to set in June. The 60.00 posted next brings the
    // month's end to 440.00.
    Post(3, Item("05", "VI", "ME", 40), "CRC", "EXP");
    Post(6, Item("05", "VI", "ME", 60), "CRC", "EXP");
    // Savings' balance changed in the form in June: June's file alone.
    WriteKind("JUN", "BAN", {MonthItem("JUN", "BAN", 1), store::MonthAccount{"Savings", "SV", 1500}});

    const Journal journal = Read();
    EXPECT_EQ(journal.lastMonth, 6);
    std::map<std::pair<std::string, int>, Cents> set;
    for (const auto& entry : journal.entries) {
        if (!entry.setsBalance) continue;
        // The first posting is the account whose balance is set; the other side of the entry comes
        // after it.
        set[{journal.accounts[static_cast<std::size_t>(entry.postings[0].account)].name, entry.month}] =
            entry.postings[0].amount;
        EXPECT_EQ(entry.day, 1);
        EXPECT_TRUE(entry.cleared);
        EXPECT_EQ(entry.description, entry.month == 1 ? "Opening balance" : "Balance set");
    }
    // The maps are compared whole, so a balance set without need fails just like a missing one.
    // Accounts that start at nothing still get an opening of 0, and Visa has one in January
    // although its debt was typed in June.
    EXPECT_EQ(set, (std::map<std::pair<std::string, int>, Cents>{
                       {{"Assets:Bank:Checking Account", 1}, 0},
                       {{"Assets:Bank:Savings", 1}, 100000},  // 1000.00, not January's 800.00
                       {{"Income:Misc Income", 1}, 0},
                       {{"Expenses:Misc Expense", 1}, 0},
                       {{"Liabilities:Credit Card:Visa", 1}, 0},
                       {{"Assets:Bank:Savings", 6}, 75000},            // from May's 750.00 to 1500.00
                       {{"Liabilities:Credit Card:Visa", 6}, -34000},  // the 340.00 owed when created
                   }))
        << "July to December, not reached yet, hold no balances to set";
    ExpectBalancesFollow(journal);
    // The openings first, then each month's balances set before its transactions.
    EXPECT_TRUE(journal.entries.front().setsBalance);
    for (std::size_t i = 1; i < journal.entries.size(); ++i) {
        const auto& before = journal.entries[i - 1];
        const auto& entry = journal.entries[i];
        EXPECT_LE(before.month, entry.month);
        // From February on, an entry that sets a balance may follow another of its kind but not a
        // transaction of the same month. January is left to the check of the first entry above.
        if (before.month == entry.month && entry.month > 1) {
            EXPECT_TRUE(!entry.setsBalance || before.setsBalance);
        }
    }
}

TEST_F(JournalExportTest, TheLinesOfAGroupEntryBecomeOneEntry) {
    AddAccount("Food", "FO", "EXP");
    AddAccount("Car", "CA", "EXP");
    AddAccount("Salary", "SA", "INC");
    // A payment split over three accounts, the next line of the same form to an account the
    // group already has, a line with another memo, and a receipt split over two incomes.
    Post(3, Item("12", "CH", "ME", 50, "Shopping"), "BAN", "EXP");
    Post(3, Item("12", "CH", "FO", 30, "Shopping"), "BAN", "EXP");
    Post(3, Item("12", "CH", "CA", 20, "Shopping"), "BAN", "EXP");
    // Misc Expense is already in the group, so this line opens a new entry although day, payer and
    // memo are the same. Merged, it would turn the 50.00 into 55.00 and hide that two forms were
    // filled in.
    Post(3, Item("12", "CH", "ME", 5, "Shopping"), "BAN", "EXP");
    Post(3, Item("12", "CH", "FO", 7, "Other shop"), "BAN", "EXP");
    // In a receipt the shared account is the To side, so these two lines are joined by CH and not
    // by their different From accounts.
    Post(3, Item("14", "SA", "CH", 900, "Pay", " 0"), "INC", "BAN");
    Post(3, Item("14", "CP", "CH", 100, "Pay", " 0"), "INC", "BAN");

    const Journal journal = Read();
    const auto entries = Transactions(journal);
    // Seven records become four entries: three lines of the first payment, the repeated account,
    // the other memo, and the two lines of the receipt.
    ASSERT_EQ(entries.size(), 4u);
    const std::string bank = "Assets:Bank:Checking Account";
    // The bank gets one posting for the whole group: 50.00, 30.00 and 20.00 paid make -10000.
    EXPECT_EQ(Postings(journal, entries[0]),
              (std::map<std::string, Cents>{
                  {"Expenses:Misc Expense", 5000}, {"Expenses:Food", 3000}, {"Expenses:Car", 2000}, {bank, -10000}}));
    EXPECT_EQ(entries[0].postings.back().account, IndexOf(journal, bank)) << "the register account's total last";
    EXPECT_EQ(Postings(journal, entries[1]),
              (std::map<std::string, Cents>{{"Expenses:Misc Expense", 500}, {bank, -500}}));
    EXPECT_EQ(entries[2].description, "Other shop");
    EXPECT_EQ(
        Postings(journal, entries[3]),
        (std::map<std::string, Cents>{{"Income:Salary", -90000}, {"Income:Misc Income", -10000}, {bank, 100000}}));
    ExpectBalancesFollow(journal);
}

TEST_F(JournalExportTest, TheFormsFlagsCheckNumberAndMemo) {
    // In the DOS code page 437 the byte 82 is é and 01 is a smiling face; both must come out as
    // UTF-8. Runs of blanks shrink to one and those at the ends go. The blank after each escape
    // also ends it, as C++ would otherwise take following hex digits into it.
    auto item = Item("09", "CH", "ME", 12, "  Caf\x82   and  \x01 more ");
    item.cleared = "C";
    item.taxFlag = "T";
    // Check # is stored padded to four characters, and the padding must not reach the journal.
    item.info = "101 ";
    Post(1, item, "BAN", "EXP");
    auto plain = Item("10", "CH", "ME", 3, "");
    Post(1, plain, "BAN", "EXP");

    const auto entries = Transactions(Read());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].cleared);
    EXPECT_TRUE(entries[0].tax);
    EXPECT_EQ(entries[0].info, "101");
    EXPECT_EQ(entries[0].description, "Caf\u00e9 and \u263a more");
    EXPECT_FALSE(entries[1].cleared);
    EXPECT_FALSE(entries[1].tax);
    EXPECT_EQ(entries[1].info, "") << "an empty Check # holds code 255";
    EXPECT_EQ(entries[1].description, "");
}

TEST_F(JournalExportTest, ADayTheMonthLacksIsDatedOnTheNearestDayItHas) {
    struct Case {
        int month;
        std::string day;
        int dated;
        std::string stored;
    };
    // The last field is the day as stored, kept only where it had to be changed. April 31 and 45
    // go back to 30, while 00, blanks and letters go to 1. February 29 becomes 28 because 2026 is
    // no leap year. "7 " is a good day in spite of its blank. That leaves six of the nine changed.
    const Case cases[] = {
        {4, "07", 7, ""},   {4, "7 ", 7, ""},    {4, "31", 30, "31"}, {4, "00", 1, "00"}, {4, "  ", 1, "  "},
        {4, "ab", 1, "ab"}, {4, "45", 30, "45"}, {2, "29", 28, "29"}, {12, "31", 31, ""},
    };
    // Each case gets a memo of its own, by which it is found again after the reader has sorted the
    // entries by day.
    auto memo = [](const Case& c) { return "Day " + c.day + " in " + std::to_string(c.month); };
    for (const Case& c : cases) Post(c.month, Item(c.day, "CH", "ME", 1, memo(c)), "BAN", "EXP");

    const Journal journal = Read();
    std::map<std::string, const JournalEntry*> byMemo;
    // The map below points into this vector, so it has to stay alive and unchanged until the last
    // lookup.
    const auto entries = Transactions(journal);
    for (const auto& entry : entries) byMemo[entry.description] = &entry;
    for (const Case& c : cases) {
        // The reader cleans memos, so the key must be cleaned in the same way: the case with a
        // blank day is found as "Day in 4".
        const std::string read = reports::CleanText(memo(c));
        ASSERT_TRUE(byMemo.count(read)) << read;
        EXPECT_EQ(byMemo[read]->day, c.dated) << read;
        EXPECT_EQ(byMemo[read]->storedDay, c.stored) << read;
    }
    // Within a month in the order of their days.
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (entries[i].month == entries[i - 1].month) {
            EXPECT_LE(entries[i - 1].day, entries[i].day);
        }
    ASSERT_FALSE(journal.notices.empty());
    EXPECT_EQ(journal.notices.back(),
              "6 transactions have a day that is not in their month; dated on the nearest day that is");
}

TEST_F(JournalExportTest, TheYearIsTheLastUseDatesOrThisYearWithANotice) {
    struct Case {
        std::string lastUse;
        int year;
    };
    // An empty text means that the file is removed. The 13-40 date has the right shape but no such
    // month or day. The ten zero bytes need the counted constructor, since a plain literal would
    // end at the first of them.
    const Case cases[] = {{"12-01-2026", 2026}, {"01-15-1999", 1999}, {"", 1999},
                          {"13-40-2026", 1999}, {"no date!!!", 1999}, {std::string(10, '\0'), 1999}};
    for (const Case& c : cases) {
        if (c.lastUse.empty())
            std::filesystem::remove(session.directory() / "DATA" / "LAST.DAT");
        else
            session.WriteFile("DATA/LAST.DAT", c.lastUse);
        const Journal journal = reports::ReadJournal("DATA\\", 1999);
        EXPECT_EQ(journal.year, c.year) << c.lastUse;
        // The second case really is from 1999, the same as the fallback, so the year alone cannot
        // show whether the date was read. The notice can: it must be the first one, and absent for
        // the two good dates.
        const bool told = !journal.notices.empty() && journal.notices.front().find("LAST.DAT holds no date") == 0;
        EXPECT_EQ(told, c.lastUse != "12-01-2026" && c.lastUse != "01-15-1999") << c.lastUse;
    }
}

TEST_F(JournalExportTest, AccountNamesAreMadeSafeAndUniqueForLedger) {
    // Ledger takes a colon as the step to a sub-account and two blanks as the end of an account
    // name. The colon therefore becomes a dash and the blanks become one.
    AddAccount("Caf\x82  Bar: Ltd", "CB", "EXP");
    AddAccount("Food", "FO", "EXP");
    // With two accounts of one kind and name, both get their code added, the first as well, so
    // neither is mistaken for the other.
    AddAccount("Food", "FD", "EXP");
    AddAccount("Food", "FX", "INC");  // another kind: another parent, no clash
    // An account without a name is shown by its code, as ledger needs something after the parent.
    AddAccount("", "BL", "EXP");
    Post(5, Item("05", "CH", "ZZ", 25), "BAN", "");  // an account deleted since
    Post(5, Item("06", "QQ", "ME", 5), "", "EXP");

    const Journal journal = Read();
    for (const char* name : {"Expenses:Caf\u00e9 Bar- Ltd", "Expenses:Food (FO)", "Expenses:Food (FD)", "Income:Food",
                             "Expenses:BL", "Equity:Unknown Accounts:ZZ", "Equity:Unknown Accounts:QQ"})
        EXPECT_NO_THROW(Named(journal, name)) << name;
    // Both unknown codes share a single notice, so many stray records do not flood the list.
    ASSERT_EQ(journal.notices.size(), 1u);
    EXPECT_EQ(journal.notices[0],
              "transactions name codes that no account has (ZZ, QQ); they are posted under Equity:Unknown Accounts");
    ExpectBalancesFollow(journal);
}

TEST_F(JournalExportTest, AnIncomeCategoryOnTheReceivingSideIsBalancedByAnAdjustment) {
    AddAccount("Salary", "SA", "INC");
    // The register refuses this; the books add it to the income as they add what is received from it.
    Post(2, Item("03", "CH", "SA", 40), "BAN", "INC");

    const Journal journal = Read();
    const auto entries = Transactions(journal);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].adjusted);
    // The books raise Salary by 40.00, which ledger shows as -4000, and lower the bank by the
    // same. Both sides are then negative and add up to -8000, so 8000 goes to the adjustment
    // account. Turning the sign of Salary instead would balance the entry but no longer match the
    // month file.
    EXPECT_EQ(Postings(journal, entries[0]),
              (std::map<std::string, Cents>{
                  {"Income:Salary", -4000}, {"Assets:Bank:Checking Account", -4000}, {"Equity:Adjustments", 8000}}));
    ASSERT_EQ(journal.notices.size(), 1u);
    EXPECT_EQ(journal.notices[0],
              "1 entry posts to an income category as the receiving account, which the books add to its total; "
              "Equity:Adjustments balances it");
    ExpectBalancesFollow(journal);
}

TEST_F(JournalExportTest, DamagedAmountsAndAMissingMonthAreReadAsNothing) {
    Post(1, Item("05", "CH", "ME", 10), "BAN", "EXP");
    // Written straight to the day file, because posting a value that is not a number would spoil
    // the balances of February and all later months too. 1e300 is a number, but far too large to
    // hold in cents.
    WriteDay("FEB", {Item("05", "CH", "ME", std::nan("")), Item("06", "CH", "ME", 1e300), Item("07", "CH", "ME", 2)});
    std::filesystem::remove_all(session.directory() / "DATA" / "JUN");

    const Journal journal = Read();
    const auto entries = Transactions(journal);
    // The two damaged records stay in the journal as entries of 0.00, so their day and memo are
    // not lost.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].postings[0].amount, 0);
    EXPECT_EQ(entries[2].postings[0].amount, 0);
    EXPECT_EQ(entries[3].postings[0].amount, 200);
    EXPECT_EQ(journal.notices,
              (std::vector<std::string>{"the month folder JUN is missing; its files are taken as empty",
                                        "DATA\\FEB\\DAY.DAT: 2 amounts are not numbers; taken as 0.00"}));
    // Index 5 is June. Its balances must be missing and not 0, or the reader would have to set
    // every account to nothing in June and back again in July.
    for (const auto& account : journal.accounts) EXPECT_FALSE(account.balances[5]) << account.name;
}

TEST_F(JournalExportTest, BooksNotMadeAreRefusedWithoutMakingAnything) {
    // Taken before the first attempt and compared after the last, so a file or folder made by
    // either of them is noticed.
    const auto before = BooksSnapshot(session.directory());
    for (const char* books : {"C:\\HOME\\", "NOWHERE\\"}) {
        EXPECT_THROW(reports::ReadJournal(books, 2026), reports::ExportError) << books;
        EXPECT_FALSE(std::filesystem::exists(session.directory() / "C")) << "no drive folder made";
    }
    EXPECT_EQ(BooksSnapshot(session.directory()), before);
}

TEST(CentsText, FixedDecimalsWithoutALocale) {
    // For -5 the whole part is 0 and carries no sign, so the minus has to be written separately.
    // INT64_MIN has no positive counterpart in 64 signed bits, so simply negating it would
    // overflow.
    const std::pair<Cents, const char*> cases[] = {
        {0, "0.00"},
        {5, "0.05"},
        {-5, "-0.05"},
        {100, "1.00"},
        {-123456, "-1234.56"},
        {99999999999, "999999999.99"},
        {INT64_MIN, "-92233720368547758.08"},
    };
    for (const auto& [cents, text] : cases) EXPECT_EQ(reports::CentsText(cents), text) << cents;
}

}  // namespace
