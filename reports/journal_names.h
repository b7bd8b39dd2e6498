// Texts of the books made fit for a journal: UTF-8 on one line, and the ledger account
// names of the account kinds.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace reports {

// A CP437 text as UTF-8 with every run of blanks (the no-break blank too) made one and
// none at either end. Control codes arrive as the glyphs the screen shows for them, so the
// text stays on one line.
std::string CleanText(std::string_view cp437);

// A name as one part of a ledger account name: clean, with ':' (which would start a
// sub-account) turned into '-'.
std::string AccountPart(std::string_view cp437);

// How an account kind stands in the journal. `ledgerSign` turns a balance as the books
// keep it into ledger's (debits positive): credit cards, liabilities and income are kept
// as amounts owed or earned.
struct LedgerKind {
    std::string_view kind;
    std::string_view group;  // the parent account, ending in ':'
    int ledgerSign;
};

// In the order of the account balances list.
inline constexpr std::array<LedgerKind, 6> kLedgerKinds = {{
    {"BAN", "Assets:Bank:", +1},
    {"INC", "Income:", -1},
    {"EXP", "Expenses:", +1},
    {"AST", "Assets:Other:", +1},
    {"CRC", "Liabilities:Credit Card:", -1},
    {"LIA", "Liabilities:Other:", -1},
}};

// The row of a kind code, or nullptr.
const LedgerKind* LedgerKindOf(std::string_view kind);

inline constexpr std::string_view kOpeningAccount = "Equity:Opening Balances";
// What the books post one-sided: an income category on the receiving side grows as it
// does on the paying side, so the entry needs a counterweight to balance.
inline constexpr std::string_view kAdjustmentAccount = "Equity:Adjustments";
// Codes that no month file holds (an account deleted or recoded since) are kept apart under this.
inline constexpr std::string_view kUnknownGroup = "Equity:Unknown Accounts";

}  // namespace reports
