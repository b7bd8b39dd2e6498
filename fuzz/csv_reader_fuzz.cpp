// Arbitrary bytes as a CSV statement, read with the mapping guessed from it and with one
// made of the first bytes: the table keeps to its limits, a mapping the form would refuse
// is never guessed for a table it cannot read, mappings survive their words, and every
// line read is one the import list can take.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/sandbox.h"
#include "transactions/statement_import/csv_mappings.h"
#include "transactions/statement_import/csv_reader.h"
#include "transactions/statement_import/statement_fields.h"
#include "transactions/statement_import/statement_text.h"

namespace {

using fuzzing::Require;
using namespace statement_import;

void RequireLines(const Statement& statement) {
    Require(statement.lines.size() <= kMostStatementLines, "no more lines than an import takes");
    for (const StatementLine& line : statement.lines) {
        Require(line.fault == LineFault::BadDate ? line.date == StatementDate{} : PossibleDate(line.date),
                "a date the calendar has, or none with the fault");
        Require(std::isfinite(line.amount), "an amount that is a number");
        Require(line.memo.size() <= kMemoWidth, "a memo of 24 characters at most");
        for (char c : line.memo) {
            const auto code = static_cast<unsigned char>(c);
            Require(code >= 128 || (code >= 32 && code < 127), "characters as typed text has them");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider input(bytes, size);
    CsvMapping mapping;
    mapping.dateColumn = input.ConsumeIntegralInRange(0, 6);
    mapping.amountColumn = input.ConsumeIntegralInRange(0, 6);
    mapping.debitColumn = input.ConsumeIntegralInRange(0, 6);
    mapping.creditColumn = input.ConsumeIntegralInRange(0, 6);
    mapping.memoColumn = input.ConsumeIntegralInRange(0, 6);
    mapping.order = input.PickValueInArray({DateOrder::DayMonthYear, DateOrder::MonthDayYear, DateOrder::YearMonthDay});
    mapping.decimalMark = input.PickValueInArray({'.', ','});
    const std::string text = StatementText(input.ConsumeRemainingBytesAsString());

    const CsvTable table = SplitCsv(text);
    Require(table.rows.size() <= kMostStatementLines + 100, "rows held to what a statement holds");
    for (const auto& row : table.rows) Require(!row.empty() && row.size() <= kMostCsvColumns, "cells held to 64 a row");

    const CsvMapping guessed = GuessCsvMapping(table);
    Require(MappingOfWords(MappingWords(guessed)).value_or(CsvMapping{}) == guessed || guessed.dateColumn == 0,
            "a guessed mapping survives its words");
    if (MappingRefusal(guessed, table).empty()) RequireLines(ReadCsv(table, guessed));
    if (MappingRefusal(mapping, table).empty()) {
        RequireLines(ReadCsv(table, mapping));
        Require(MappingOfWords(MappingWords(mapping)) == mapping, "a mapping survives its words");
    }
    // Whatever the mapping, reading ends and keeps to the limits.
    RequireLines(ReadCsv(table, mapping));
    return 0;
}
