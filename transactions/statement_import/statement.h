// A bank statement as the readers give it: its lines in the statement's own terms, before
// they are matched against the books.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace statement_import {

enum class StatementFormat { Ofx, Qif, Csv, Unknown };

struct StatementDate {
    int year = 0;
    int month = 0;  // 1-12
    int day = 0;    // 1-31, a day the month has
    auto operator<=>(const StatementDate&) const = default;
};

// A date the calendar has, from 1980 to 2099 (the years the program's date takes).
bool PossibleDate(const StatementDate& date);

struct StatementLine {
    StatementDate date;
    double amount = 0;        // negative: money left the account; positive: it came in
    std::string memo;         // code page 437, blanks collapsed, at most 24 characters
    std::string checkNumber;  // digits only, at most 4 (the last four of a longer one)
    std::string ofxId;        // the bank's transaction id (OFX FITID), empty when none
};

struct Statement {
    StatementFormat format = StatementFormat::Unknown;
    std::vector<StatementLine> lines;
    std::optional<double> closingBalance;  // the balance the bank states, when the format gives one
    int unreadable = 0;                    // lines left out: no date or amount that could be read
    int otherAccountLines = 0;             // lines of a further account the file holds, left out
    bool tooManyLines = false;             // more than kMostStatementLines: the rest was not read
};

// What one import reads at most: a statement file, and lines from it.
constexpr std::size_t kMostStatementBytes = 16 * 1024 * 1024;
constexpr std::size_t kMostStatementLines = 5000;

}  // namespace statement_import
