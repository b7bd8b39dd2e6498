// Statements for the import benchmarks: lines of the cheque account of the benchmark
// books, some of them already in the books, written as QIF, CSV or OFX.
#pragma once

#include <string>
#include <vector>

namespace bench {

struct StatementEntry {
    int month, day;
    double amount;
    std::string memo;
};

// `count` lines of the cheque account over `firstMonth` to `lastMonth` of the books in
// DATA\: every tenth one of the books' own transactions (a duplicate), the rest paid to
// forty payees.
std::vector<StatementEntry> StatementEntries(int count, int firstMonth, int lastMonth);

std::string QifOf(const std::vector<StatementEntry>& entries);
std::string CsvOf(const std::vector<StatementEntry>& entries);
std::string OfxOf(const std::vector<StatementEntry>& entries);

}  // namespace bench
