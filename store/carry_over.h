// The month carry-over: the running balances of a month become those of the next month,
// whose budgets stay and whose month totals start again at 0.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>

namespace store {

// Pair k carries month k into month k + 1. January has no pair: the move into a new
// year is the transfer into another data directory.
constexpr std::array<std::pair<std::string_view, std::string_view>, 11> kMonthPairs = {{
    {"JAN", "FEB"}, {"FEB", "MAR"}, {"MAR", "APR"}, {"APR", "MAY"}, {"MAY", "JUN"}, {"JUN", "JUL"},
    {"JUL", "AUG"}, {"AUG", "SEP"}, {"SEP", "OCT"}, {"OCT", "NOV"}, {"NOV", "DEC"},
}};

// The kinds in the order they are carried.
constexpr std::array<std::string_view, 6> kCarryKinds = {"BAN", "EXP", "LIA", "CRC", "AST", "INC"};

// One pair: for each kind with accounts in `previousMonth`, item A of `newMonth` gets the
// name, code and balance of item A of `previousMonth`, keeps its own budget and gets a
// month total of 0, and the new month's count becomes the previous month's. A kind
// without accounts in the previous month is left as it is; the previous month is only read.
void CarryMonth(const std::string& dataDirectory, std::string_view previousMonth, std::string_view newMonth);

// Every pair from `lastUseMonth` up to `newMonth` (month numbers 1-12) in turn, so that
// months skipped between two uses are carried too; all of it is one change, kept whole
// or rolled back whole. Nothing is carried unless lastUseMonth < newMonth.
// File errors go to the utility handler.
void CarryOver(const std::string& dataDirectory, int lastUseMonth, int newMonth);

}  // namespace store
