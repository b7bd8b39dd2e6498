// Arbitrary bytes as a QIF statement: the reader ends, keeps to its limits, and every line
// it gives is one the import list can take: a date the calendar has (or the fault that it
// has none), an amount that is a number, a memo of the register's characters, a cheque
// number of digits.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/sandbox.h"
#include "transactions/statement_import/qif_reader.h"
#include "transactions/statement_import/statement_fields.h"
#include "transactions/statement_import/statement_file.h"
#include "transactions/statement_import/statement_text.h"

namespace {

using fuzzing::Require;
using namespace statement_import;

void RequireMemo(const std::string& memo) {
    Require(memo.size() <= kMemoWidth, "a memo of 24 characters at most");
    Require(memo.empty() || (memo.front() != ' ' && memo.back() != ' '), "no blank at either end");
    Require(memo.find("  ") == std::string::npos, "blanks collapsed");
    for (char c : memo) {
        const auto code = static_cast<unsigned char>(c);
        Require(code >= 128 || (code >= 32 && code < 127), "characters as typed text has them");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    // As the import reads a file: its text in UTF-8 first.
    const std::string text = StatementText(std::string_view(reinterpret_cast<const char*>(bytes), size));
    DetectFormat(text, "statement.qif");
    const Statement statement = ReadQif(text);
    Require(statement.format == StatementFormat::Qif, "a QIF statement");
    Require(statement.lines.size() <= kMostStatementLines, "no more lines than an import takes");
    Require(statement.lines.size() <= text.size(), "each line comes from the text");
    for (const StatementLine& line : statement.lines) {
        Require(line.fault == LineFault::BadDate ? line.date == StatementDate{} : PossibleDate(line.date),
                "a date the calendar has, or none with the fault");
        Require(line.fault != LineFault::NoAmount || line.amount == 0, "no amount with the fault");
        Require(line.written.size() <= kMemoWidth && (line.fault != LineFault::None || line.written.empty()),
                "what was written, for a fault only");
        Require(std::isfinite(line.amount), "an amount that is a number");
        RequireMemo(line.memo);
        Require(line.checkNumber.size() <= 4 && line.checkNumber.find_first_not_of("0123456789") == std::string::npos,
                "a cheque number of four digits at most");
        Require(line.ofxId.empty(), "QIF has no transaction ids");
    }
    return 0;
}
