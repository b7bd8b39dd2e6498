/*
 * Prints a Journal as ledger text in one pass: comment lines, account and tag declarations, then
 * each entry as a heading, its notes and its postings. Entries and postings keep the order they
 * come in, and the amounts are printed without checking that they balance.
 */
#include "reports/ledger_journal.h"

#include <algorithm>
#include <array>
#include <vector>

#include "reports/journal_names.h"

namespace reports {

namespace {

// Where the amounts of the postings end, for a reader's eye.
constexpr std::size_t kAmountEnd = 60;

// Characters, not bytes, so that the amounts line up.
std::size_t Width(const std::string& utf8) {
    // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so a two-byte "é"
    // counts as one.
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The heading line: ledger reads a code in parentheses and the cleared mark in front of
// the payee, so a memo that starts like one is kept apart by an empty code.
void AddHeading(std::string& out, const Journal& journal, const JournalEntry& entry) {
    AppendDate(out, journal.year, entry.month, entry.day, '/');
    if (entry.cleared) out += " *";
    const bool guarded =
        !entry.description.empty() && std::string_view("(*!").find(entry.description[0]) != std::string_view::npos;
    // A ')' inside the Check # would close the code early, so it is dropped: "12)3" gives "(123)".
    // One made only of ')' counts as none. The memo "*Rent" without a Check # gives "() *Rent".
    if (entry.info.find_first_not_of(')') != std::string::npos || guarded) {
        out += " (";
        for (const char c : entry.info)
            if (c != ')') out += c;
        out += ')';
    }
    if (!entry.description.empty()) {
        out += ' ';
        out += entry.description;
    }
    out += '\n';
}

void AddPosting(std::string& out, const std::string& account, std::size_t width, Cents amount) {
    std::array<char, 24> buffer;
    const std::string_view text = CentsChars(buffer, amount);
    out += "    ";
    out += account;
    const std::size_t used = 4 + width + text.size();
    // A name of 20 characters and "1234.50" use 4 + 20 + 7 = 31, so 29 blanks end the amount at
    // column 60. Longer lines still get two blanks, because ledger takes a single one as part of
    // the account name.
    out.append(used + 2 <= kAmountEnd ? kAmountEnd - used : 2, ' ');
    out += text;
    out += '\n';
}

}  // namespace

std::string LedgerJournal(const Journal& journal) {
    std::string out;
    out.reserve(64 * 1024 + journal.entries.size() * 160);
    out += "; The books " + CleanText(journal.dataDirectory) + " of " + std::to_string(journal.year) +
           ", written by meridola.\n";
    out += "; ledger -f FILE bal shows the balances of Reports, Account Balances; what is owed on\n"
           "; cards and liabilities and what was earned show negative, as ledger signs them.\n\n";
    // Runs parallel to journal.accounts, so a posting's index serves both and each name is
    // measured once.
    std::vector<std::size_t> widths;
    widths.reserve(journal.accounts.size());
    for (const JournalAccount& account : journal.accounts) {
        out += "account " + account.name + "\n";
        widths.push_back(Width(account.name));
    }
    out += "tag tax\n";
    for (const JournalEntry& entry : journal.entries) {
        out += '\n';
        AddHeading(out, journal, entry);
        if (entry.tax) out += "    ; :tax:\n";
        if (!entry.storedDay.empty()) out += "    ; the books give the day as \"" + entry.storedDay + "\"\n";
        for (const JournalPosting& posting : entry.postings) {
            const auto index = static_cast<std::size_t>(posting.account);
            // An index outside the accounts, negative ones included after the cast, throws
            // std::out_of_range.
            const JournalAccount& account = journal.accounts.at(index);
            AddPosting(out, account.name, widths.at(index), posting.amount);
            if (account.role == AccountRole::Adjustment)
                out += "    ; the books add income received by an income category to its total\n";
        }
    }
    return out;
}

}  // namespace reports
