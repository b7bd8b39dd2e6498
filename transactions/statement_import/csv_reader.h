// CSV statements: the table of a comma, semicolon or tab separated text, and its lines
// read by a mapping of columns the user confirms.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "transactions/statement_import/statement.h"
#include "transactions/statement_import/statement_fields.h"

namespace statement_import {

constexpr std::size_t kMostCsvColumns = 64;

struct CsvTable {
    char delimiter = ',';
    std::vector<std::vector<std::string>> rows;  // each cell without its quotes
    bool tooManyRows = false;                    // rows past those a statement can hold were not kept
};

// Splits the text into rows and cells. The delimiter is the one of ',', ';', tab and '|'
// that gives the first rows the same number of cells most often. Cells in double quotes
// may hold the delimiter, line ends and "" for a quote; a byte order mark is passed over;
// rows end with CR LF, LF or CR. Cells past the 64th of a row are left out.
CsvTable SplitCsv(std::string_view text);

// Which columns (from 1; 0 for none) hold what. An amount column holds signed amounts;
// without one, the debit column holds what was paid out and the credit column what came in.
struct CsvMapping {
    int dateColumn = 0;
    int amountColumn = 0;
    int debitColumn = 0;
    int creditColumn = 0;
    int memoColumn = 0;
    DateOrder order = DateOrder::DayMonthYear;
    char decimalMark = '.';
    bool operator==(const CsvMapping&) const = default;
};

// The cell of `row` in `column` (from 1), empty past the row's end; the most cells a row has.
const std::string& CsvCell(const std::vector<std::string>& row, int column);
int TableWidth(const CsvTable& table);

// Why a mapping cannot read the table, or empty when it can.
std::string MappingRefusal(const CsvMapping& mapping, const CsvTable& table);

// A mapping read off the table, from what the cells of its first lines hold, the headings
// deciding between columns alike: the date is a column of dates that change from line to
// line (a booking date before a value date, never a period's start or end), the amount one
// of signed decimals (never a balance), else a debit and a credit column as their headings
// name them, and the memo the widest column of text; the date order and decimal mark from
// the cells.
CsvMapping GuessCsvMapping(const CsvTable& table);

// The first row that is a heading rather than a statement line, or -1.
int HeadingRow(const CsvTable& table);

// The statement lines of the table under `mapping`. Rows before the first that has a date
// and an amount (headings, the bank's notes) and empty rows are passed over; a later row
// without them is a line with its fault. When no row is a line, the fault names the first
// row after the heading and what it lacks.
Statement ReadCsv(const CsvTable& table, const CsvMapping& mapping);

}  // namespace statement_import
