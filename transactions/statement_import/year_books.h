// What an import matches against: the catalogue and the transactions of the year so far.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "store/records.h"
#include "transactions/statement_import/statement.h"
#include "ui/toolkit.h"

namespace statement_import {

struct CatalogueAccount {
    std::string code;
    std::string name;  // 24 characters as stored
    std::string kind;
};

// A transaction of the import's account, where DAY.DAT holds it.
struct BookTransaction {
    int item = 0;  // from 1
    store::TransactionRecord record;
};

struct MonthTransactions {
    int count = 0;                      // the items DAY.DAT holds, of every account
    std::vector<BookTransaction> ours;  // those the account pays or receives, in file order

    // The account's transaction at item `item`, or nullptr.
    const store::TransactionRecord* Item(int item) const;
    // `record` as the file's next item: one of the account's when it pays or receives.
    void Add(const store::TransactionRecord& record, const std::string& accountCode);
};

// Whether a transaction is one `accountCode` pays or receives (not both: not a transfer to itself).
inline bool OfAccount(std::string_view fromCode, std::string_view toCode, std::string_view accountCode) {
    return (fromCode == accountCode) != (toCode == accountCode);
}

struct YearBooks {
    std::vector<CatalogueAccount> catalogue;
    std::array<MonthTransactions, 12> months;  // January to the current month are read
    StatementDate today;                       // the program's date

    // The catalogue account coded `code`, or nullptr.
    const CatalogueAccount* Account(const std::string& code) const;
};

// Reads CAT.DAT and DAY.DAT of January to the month of `today`, keeping the transactions of
// `accountCode`. File errors go to the handler in force.
YearBooks LoadYearBooks(ui::Toolkit& ui, const std::string& dataDirectory, const StatementDate& today,
                        const std::string& accountCode);

// The program's date of a date text MM-DD-YYYY.
StatementDate DateOfText(const std::string& dateText);

}  // namespace statement_import
