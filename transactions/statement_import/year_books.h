// What an import matches against: the catalogue and the transactions of the year so far.
#pragma once

#include <array>
#include <string>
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

struct MonthTransactions {
    std::vector<store::TransactionRecord> items;  // DAY.DAT in file order
};

struct YearBooks {
    std::vector<CatalogueAccount> catalogue;
    std::array<MonthTransactions, 12> months;  // January to the current month are read
    StatementDate today;                       // the program's date

    // The catalogue account coded `code`, or nullptr.
    const CatalogueAccount* Account(const std::string& code) const;
};

// Reads CAT.DAT and DAY.DAT of January to the month of `today`. File errors go to the
// handler in force.
YearBooks LoadYearBooks(ui::Toolkit& ui, const std::string& dataDirectory, const StatementDate& today);

// The program's date of a date text MM-DD-YYYY.
StatementDate DateOfText(const std::string& dateText);

}  // namespace statement_import
