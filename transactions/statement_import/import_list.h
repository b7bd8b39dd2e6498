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

enum class LineState { New, Duplicate, Refused };

// Why a line cannot be recorded.
enum class Refusal { None, OtherYear, AfterToday, MonthFull, Amount };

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
    int matchedItem = 0;       // for a duplicate: the item (from 1) of its month's DAY.DAT, or 0
    std::string code;          // the other account, empty when there is none to propose
    CodeSource source = CodeSource::None;
    bool on = false;           // to be recorded
};

struct ImportSummary {
    int on = 0;               // lines to record
    double sum = 0;           // their amounts as the statement signs them
    int toMarkCleared = 0;    // transactions of the books the statement shows, not yet cleared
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
    // Matches the statement's lines (put in date order) against `books`: refused lines,
    // duplicates of what the account holds in that month (or of an OFX id seen before) and
    // new ones, each with its proposed code from the payee rules, else from the latest
    // transaction of the account whose memo starts the same (the first two words of the
    // payee), else ME or CP.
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
    // the room of its month.
    Change Toggle(int index);
    // Gives the line another account: one of the catalogue that the line can go to. The
    // payee rule learns it, and the other lines of that payee whose code the user has not
    // given take it too.
    Change Assign(int index, const std::string& code);
    // Why `code` cannot be the other account of a line that pays or receives.
    Change CheckCode(const std::string& code, bool paying) const;

    ImportSummary Summary() const;
    // The name of an account of the catalogue, trimmed, or empty.
    std::string NameOf(const std::string& code) const;

private:
    void Propose(ImportLine& line) const;
    bool TakeRoom(const ImportLine& line);

    Statement statement_;
    const YearBooks& books_;
    ImportAccount account_;
    PayeeRules rules_;
    SeenIds seen_;
    std::vector<ImportLine> lines_;
    std::array<int, 12> room_{};  // transactions each month can still take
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

// The state a line shows in the list (11 characters at most) and in words.
std::string StateWord(const ImportLine& line);
std::string StateText(const ImportLine& line);

}  // namespace statement_import
