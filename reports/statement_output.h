// A statement of the list window written out as text or as CSV, for the command line:
// the same entries the window shows, under the same title line.
#pragma once

#include <string>
#include <vector>

namespace reports {

// How a statement lays out its entries, which gives its CSV columns.
enum class StatementLayout {
    NetWorth,        // a label, one amount
    IncomeExpenses,  // a label, year-to-date and month
    ProfitBudget,    // a label, actual, budget and variance (" F" or " U" after its size)
    AccountBalances, // name, kind label, code, year-to-date and month
    Transactions,    // transaction list lines
    TaxItems,        // a month line, then its transaction lines (or a line that it has none)
    CashBudget,      // a label, one amount a month of the title line
};

// The title line (row 2 from column 2) and the list entries, in CP437 as the list holds them.
struct ShownStatement {
    std::string heading;
    std::vector<std::string> lines;
};

// The title line and each entry cut to the 78 characters the window shows, in UTF-8,
// without blanks at the end: one a line, ending in LF.
std::string StatementText(const ShownStatement& statement);

// RFC 4180 in UTF-8, lines ending in CR LF: a header row naming the columns, then one row
// per entry that holds more than blanks and rules. Amounts are as shown ("-12.50"); the
// profit budget's variance is signed, below 0 when unfavourable. The tax items give each
// transaction line a row with its month in front, and leave out the month lines.
std::string StatementCsv(StatementLayout layout, const ShownStatement& statement);

}  // namespace reports
