// The books as a journal: an opening entry for every account, then every transaction of
// the year as a dated entry whose postings balance. The ledger and CSV writers print it.
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace reports {

// Money in whole cents: sums are exact, and the text needs no locale.
using Cents = long long;

// "1234.50", "-0.05", "0.00"; appended to `out` by the writers.
std::string CentsText(Cents amount);
void AppendCents(std::string& out, Cents amount);
// The same text in `buffer`, without an allocation.
std::string_view CentsChars(std::array<char, 24>& buffer, Cents amount);
// YYYY/MM/DD with '/' as `separator`, or YYYY-MM-DD.
void AppendDate(std::string& out, int year, int month, int day, char separator);

enum class AccountRole {
    Book,        // an account of the month files
    Opening,     // Equity:Opening Balances
    Adjustment,  // Equity:Adjustments
    Unknown,     // a code of the transactions that no month file holds
};

struct JournalAccount {
    AccountRole role = AccountRole::Book;
    std::string code;  // UTF-8 ("" for the equity accounts)
    std::string kind;  // BAN, INC, EXP, AST, CRC, LIA; "" for the others
    std::string name;  // the ledger account name, UTF-8, unique
    // The balance each month's file holds, signed as the books sign it; none in a month
    // whose file does not hold the account.
    std::array<std::optional<Cents>, 12> balances{};
};

struct JournalPosting {
    int account = 0;   // index into Journal::accounts
    Cents amount = 0;  // as ledger signs it: debits positive
};

struct JournalEntry {
    int month = 1;
    int day = 1;
    // The day as the books hold it, when that is no day of the month ("31" in April, "00");
    // the entry is then dated on the nearest day there is. Empty otherwise.
    std::string storedDay;
    bool cleared = false;
    bool tax = false;
    // An opening or a balance set later, not a transaction of the books.
    bool setsBalance = false;
    bool adjusted = false;    // holds a counterweight on Equity:Adjustments
    std::string info;         // the Check # field, UTF-8; empty when none
    std::string description;  // UTF-8
    std::vector<JournalPosting> postings;
};

struct Journal {
    std::string dataDirectory;
    int year = 0;
    // The last month the books have reached: LAST.DAT's, or a later one the register has
    // recorded into. Later months' files are not kept up until the carry-over reaches them,
    // so their balances are not set in the journal.
    int lastMonth = 12;
    std::vector<JournalAccount> accounts;
    // The openings, then month by month the balances set and the transactions in day order.
    std::vector<JournalEntry> entries;
    std::vector<std::string> notices;  // what the user should know about the books read
};

// A file of the books could not be read; the text names it.
struct ExportError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the books of `dataDirectory` and writes nothing, missing files included. The
// year is LAST.DAT's; without a date there it is `fallbackYear`, which a notice tells.
// Up to the last month reached, the postings of each account up to the end of a month add
// up to the balance that month's file holds.
//
// Consecutive transactions of a month that share the day, the flags, the Check #, the
// memo, the register account and its direction, each with another account, are the lines
// of one group entry and become one entry.
Journal ReadJournal(const std::string& dataDirectory, int fallbackYear);

}  // namespace reports
