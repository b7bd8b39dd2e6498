// The journal as ledger's text and as CSV.
#include <gtest/gtest.h>

#include <string>

#include "reports/csv_journal.h"
#include "reports/journal_export.h"
#include "reports/ledger_journal.h"

namespace {

using reports::AccountRole;
using reports::Journal;
using reports::JournalEntry;

// Checking Account, Food, the opening account and the adjustment account; an opening of
// 1000.00 and a cleared tax payment of 50.25 on a day the month lacks.
Journal SmallJournal() {
    Journal journal;
    journal.dataDirectory = "C:\\HOME\\";
    journal.year = 2026;
    // Postings name accounts by their position here: 0 the bank, 1 food, 2 the openings, 3 the
    // adjustments. A new account belongs at the end, or the postings below point to the wrong
    // ones. The comma and quotes in the food account are there for the CSV test.
    journal.accounts = {{AccountRole::Book, "CH", "BAN", "Assets:Bank:Checking Account", {}},
                        {AccountRole::Book, "FO", "EXP", "Expenses:Food, \"fresh\"", {}},
                        {AccountRole::Opening, "", "", "Equity:Opening Balances", {}},
                        {AccountRole::Adjustment, "", "", "Equity:Adjustments", {}}};
    // Month and day are left at their defaults, which the expected texts show as January 1st.
    JournalEntry opening;
    opening.setsBalance = true;
    opening.cleared = true;
    opening.description = "Opening balance";
    opening.postings = {{0, 100000}, {2, -100000}};
    JournalEntry payment;
    payment.month = 4;
    payment.day = 30;
    // Differs from the day above, which makes the ledger text add a note with the stored day. The
    // CSV has no column for it.
    payment.storedDay = "31";
    payment.cleared = true;
    payment.tax = true;
    payment.info = "101";
    payment.description = "Market, stall 5";
    payment.postings = {{1, 5025}, {0, -5025}};
    // Has neither mark, number nor memo, so its ledger heading must end right after the date
    // without a trailing blank.
    JournalEntry odd;
    odd.month = 12;
    odd.day = 5;
    odd.adjusted = true;
    odd.postings = {{0, -700}, {3, 700}};
    journal.entries = {opening, payment, odd};
    return journal;
}

TEST(LedgerJournal, AccountsThenEntriesWithAmountsToTheCent) {
    // The text is compared byte by byte, so the padding counts: amounts end in the same column
    // whatever the length of the account name. Tags and notes on the whole entry stand before its
    // postings, the note on the adjustment after them.
    EXPECT_EQ(reports::LedgerJournal(SmallJournal()),
              "; The books C:\\HOME\\ of 2026, written by meridola.\n"
              "; ledger -f FILE bal shows the balances of Reports, Account Balances; what is owed on\n"
              "; cards and liabilities and what was earned show negative, as ledger signs them.\n"
              "\n"
              "account Assets:Bank:Checking Account\n"
              "account Expenses:Food, \"fresh\"\n"
              "account Equity:Opening Balances\n"
              "account Equity:Adjustments\n"
              "tag tax\n"
              "\n"
              "2026/01/01 * Opening balance\n"
              "    Assets:Bank:Checking Account                     1000.00\n"
              "    Equity:Opening Balances                         -1000.00\n"
              "\n"
              "2026/04/30 * (101) Market, stall 5\n"
              "    ; :tax:\n"
              "    ; the books give the day as \"31\"\n"
              "    Expenses:Food, \"fresh\"                             50.25\n"
              "    Assets:Bank:Checking Account                      -50.25\n"
              "\n"
              "2026/12/05\n"
              "    Assets:Bank:Checking Account                       -7.00\n"
              "    Equity:Adjustments                                  7.00\n"
              "    ; the books add income received by an income category to its total\n");
}

TEST(LedgerJournal, AMemoThatLedgerWouldReadAsACodeOrAMarkIsKeptApart) {
    struct Case {
        bool cleared;
        std::string info, description, heading;
    };
    // After the date ledger looks for a mark and then for a code in brackets. An empty () fills
    // that place, so "(refund)" or a star stays part of the memo. A real number does the same job,
    // so "(1005)" needs no extra pair. The bracket inside "1)2" is dropped because it would close
    // the code early.
    const Case cases[] = {
        {false, "", "Rent", "2026/01/01 Rent"},
        {true, "1005", "Rent", "2026/01/01 * (1005) Rent"},
        {false, "", "(refund) shoes", "2026/01/01 () (refund) shoes"},
        {false, "", "* star", "2026/01/01 () * star"},
        {true, "", "! bang", "2026/01/01 * () ! bang"},
        {false, "1)2", "x", "2026/01/01 (12) x"},
        {true, "", "", "2026/01/01 *"},
    };
    for (const Case& c : cases) {
        Journal journal = SmallJournal();
        // Keeps the opening alone, whose two postings balance, and turns it into an ordinary
        // entry. Its date stays January 1st, which the search below relies on.
        journal.entries.resize(1);
        journal.entries[0].setsBalance = false;
        journal.entries[0].cleared = c.cleared;
        journal.entries[0].info = c.info;
        journal.entries[0].description = c.description;
        const std::string text = reports::LedgerJournal(journal);
        // The leading line break ties the match to the start of a line. The heading begins one
        // character later and runs up to the next break, which is why 1 is taken off the length.
        const auto at = text.find("\n2026/01/01");
        ASSERT_NE(at, std::string::npos);
        EXPECT_EQ(text.substr(at + 1, text.find('\n', at + 1) - at - 1), c.heading) << c.description;
    }
}

TEST(CsvJournal, OneRowPerPostingUnderAHeader) {
    // The entry number is repeated on each of its rows, so a reader can group them and check that
    // they add up to 0. Accounts that are not in the books leave code and kind empty. Lines end in
    // CR LF, as is usual for CSV.
    EXPECT_EQ(reports::CsvJournal(SmallJournal()),
              "date,entry,cleared,tax,check,description,account,code,kind,amount\r\n"
              "2026-01-01,1,C,,,Opening balance,Assets:Bank:Checking Account,CH,BAN,1000.00\r\n"
              "2026-01-01,1,C,,,Opening balance,Equity:Opening Balances,,,-1000.00\r\n"
              "2026-04-30,2,C,T,101,\"Market, stall 5\",\"Expenses:Food, \"\"fresh\"\"\",FO,EXP,50.25\r\n"
              "2026-04-30,2,C,T,101,\"Market, stall 5\",Assets:Bank:Checking Account,CH,BAN,-50.25\r\n"
              "2026-12-05,3,,,,,Assets:Bank:Checking Account,CH,BAN,-7.00\r\n"
              "2026-12-05,3,,,,,Equity:Adjustments,,,7.00\r\n");
}

TEST(CsvJournal, FieldsAreQuotedOnlyWhereTheyMustBe) {
    // A comma, a quote or a line break forces quotes, and a quote inside is doubled. An empty
    // field stays empty instead of becoming a pair of quotes, and letters outside ASCII need none.
    const std::pair<std::string, std::string> cases[] = {
        {"plain text", "plain text"},
        {"", ""},
        {"a,b", "\"a,b\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"Caf\u00e9", "Caf\u00e9"},
    };
    for (const auto& [text, field] : cases) EXPECT_EQ(reports::CsvField(text), field) << text;
}

}  // namespace
