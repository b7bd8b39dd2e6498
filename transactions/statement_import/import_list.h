// The import list: each statement line matched against the books, with the account it is
// proposed to go to and whether it will be recorded, and the user's changes to both.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "transactions/statement_import/payee_rules.h"
#include "transactions/statement_import/seen_ids.h"
#include "transactions/statement_import/statement.h"
#include "transactions/statement_import/year_books.h"

namespace statement_import {

// New lines are recorded, duplicates mark what they duplicate cleared; a correction of a
// line imported before waits for the user; a deletion deletes the transaction it names.
enum class LineState { New, Duplicate, Correction, Delete, Refused };

// Why a line cannot be recorded.
enum class Refusal {
    None,
    OtherYear,
    AfterToday,
    MonthFull,
    Amount,         // one the register does not take
    BadDate,        // the file's date is none the calendar has, or none at all
    NoAmount,       // the file's amount cannot be read
    Replaced,       // a later line of the file replaces it
    Deleted,        // a later line of the file deletes it
    DeletesListed,  // it deletes a line of this file, which was never imported
    NeverImported,  // it deletes a line never imported
    NotInBooks,     // the transaction it deletes is not in the books (any more)
};

// Where the proposed code came from.
enum class CodeSource { None, Rule, History, Default, User };

struct ImportLine {
    StatementLine statement;
    std::string payeeKey;      // PayeeKey of its memo
    double amount = 0;         // its size in whole cents
    bool paying = false;       // the account pays (To): the statement's amount is negative
    LineState state = LineState::New;
    Refusal refusal = Refusal::None;
    bool seenBefore = false;   // an OFX id that an earlier import took in
    int matchedItem = 0;       // for a duplicate or a deletion: the item (from 1) of its month's DAY.DAT, or 0
    std::string code;          // the other account, empty when there is none to propose; of a
                               // deletion, that of the transaction it deletes
    CodeSource source = CodeSource::None;
    bool on = false;           // to be recorded
};

struct ImportSummary {
    int on = 0;               // lines to record
    double sum = 0;           // their amounts as the statement signs them
    int toMarkCleared = 0;    // transactions of the books the statement shows, not yet cleared
    int toDelete = 0;         // transactions of the books the bank deletes
    double deletedSum = 0;    // their amounts as the statement signs them
};

// The register account an import belongs to.
struct ImportAccount {
    std::string code;
    std::string name;
    double balance = 0;  // in the current month
    bool isCard = false;
};

class ImportList {
public:
    // Matches the statement's lines (put in date order, those without a date first) against
    // `books`: refused lines, duplicates of what the account holds in that month (or of an
    // OFX id seen before) and new ones, each with its proposed code from the payee rules,
    // else from the latest transaction of the account whose memo starts the same (the first
    // two words of the payee), else ME or CP. An OFX correction of a line imported before
    // waits for the user (REPLACE) or finds the transaction it deletes (DELETE) as a
    // duplicate would; one of a line never imported is a new line (REPLACE) or refused
    // (DELETE), and a line the same file corrects is refused.
    ImportList(const Statement& statement, const YearBooks& books, ImportAccount account, PayeeRules rules,
               SeenIds seen);

    const std::vector<ImportLine>& lines() const { return lines_; }
    const ImportLine& line(int index) const { return lines_.at(static_cast<std::size_t>(index)); }
    const ImportAccount& account() const { return account_; }
    const YearBooks& books() const { return books_; }
    PayeeRules& rules() { return rules_; }
    SeenIds& seen() { return seen_; }
    const Statement& statement() const { return statement_; }

    enum class Change { Done, Refused, NoCode, MonthFull, UnknownCode, InvalidTransaction };

    // Switches a line on or off: not a refused line, nor one without a code, nor on past
    // the room of its month; a deletion needs neither.
    Change Toggle(int index);
    // Gives the line another account: one of the catalogue that the line can go to (not a
    // refused line, nor a deletion). The payee rule learns it, and the other lines of that
    // payee whose code the user has not given take it too.
    Change Assign(int index, const std::string& code);
    // Why `code` cannot be the other account of a line that pays or receives.
    Change CheckCode(const std::string& code, bool paying) const;

    ImportSummary Summary() const;
    // The name of an account of the catalogue, trimmed, or empty.
    std::string NameOf(const std::string& code) const;

private:
    const CatalogueAccount* Account(const std::string& code) const;  // as YearBooks::Account, faster
    void Match(ImportLine& line);
    void Propose(ImportLine& line) const;
    bool TakeRoom(const ImportLine& line);
    // The first transaction of the books not matched yet that `line` stands for (the same
    // month, day, direction and amount, a memo that starts the same), from 1; 0 for none.
    int FindInBooks(const ImportLine& line);

    Statement statement_;
    const YearBooks& books_;
    ImportAccount account_;
    PayeeRules rules_;
    SeenIds seen_;
    std::vector<ImportLine> lines_;
    std::vector<const CatalogueAccount*> byCode_;  // the catalogue in the order of the codes
    std::array<int, 12> room_{};  // transactions each month can still take
    // The account's transactions of each month by day, direction and cents, for FindInBooks.
    struct Indexed {
        long long key;
        int position;  // in the month's `ours`
        auto operator<=>(const Indexed&) const = default;
    };
    std::array<std::vector<Indexed>, 12> index_;
    std::array<std::vector<bool>, 12> matched_;  // by position in `ours`
    std::map<std::string, Correction> correctedHere_;  // the ids that lines of the statement correct
    // The account's latest transaction of each memo start: the code it went to, and the
    // latest that did not come from an income category (one a payment may go to).
    struct Latest {
        long rank = -1;
        std::string code;
        long payingRank = -1;
        std::string payingCode;
    };
    std::map<std::string, Latest> history_;  // by memo start
};

// The state a line shows in the list (11 characters at most) and in words (30 at most).
std::string StateWord(const ImportLine& line);
std::string StateText(const ImportLine& line);

}  // namespace statement_import
