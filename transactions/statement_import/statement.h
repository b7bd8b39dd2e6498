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

// Why the reader could not take a line the statement holds.
enum class LineFault { None, BadDate, NoAmount };

// What an OFX line does to a line the bank sent before (CORRECTACTION).
enum class Correction { None, Replace, Delete };

struct StatementLine {
    StatementDate date;       // a possible date unless the fault is BadDate
    double amount = 0;        // negative: money left the account; positive: it came in
    std::string memo;         // code page 437, blanks collapsed, at most 24 characters
    std::string checkNumber;  // digits only, at most 4 (the last four of a longer one)
    std::string ofxId;        // the bank's transaction id (OFX FITID), empty when none
    Correction correction = Correction::None;
    std::string correctedId;  // the id of the line corrected (CORRECTFITID)
    LineFault fault = LineFault::None;
    std::string written;      // for a fault: the date or amount as the file has it (code page 437)
};

struct Statement {
    StatementFormat format = StatementFormat::Unknown;
    std::vector<StatementLine> lines;      // every line of the account, those with a fault too
    std::optional<double> closingBalance;  // the balance the bank states, when the file gives one
    int otherAccountLines = 0;             // lines of a further account the file holds, left out
    bool investment = false;               // an investment statement: only its cash lines are taken
    int tradesLeftOut = 0;                 // its trades of securities, left out with the holdings
    bool tooManyLines = false;             // more than kMostStatementLines: the rest was not read
    std::string fault;                     // the first fault in the file, with its line where known
};

// What one import reads at most: a statement file, and lines from it.
constexpr std::size_t kMostStatementBytes = 16 * 1024 * 1024;
constexpr std::size_t kMostStatementLines = 5000;

}  // namespace statement_import
