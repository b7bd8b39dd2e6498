/*
 * Turns delimited text into rows of cells, and rows into statement lines. One row splitter runs
 * over the same text several times: once for each candidate delimiter on the first rows, to choose
 * between them, then once in full to keep the rows. ReadCsv walks the kept rows under a column
 * mapping and sorts them into notes to skip, good lines and lines with a fault. MappingRefusal
 * checks the mapping against the table's width beforehand; a column out of range reads as an empty
 * cell.
 */
#include "transactions/statement_import/csv_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "transactions/statement_import/text_lines.h"

namespace statement_import {

namespace {

// Ties in ChooseDelimiter go to the earlier entry, so the order here matters.
constexpr std::array<char, 4> kDelimiters = {',', ';', '\t', '|'};
constexpr std::size_t kMostRows = kMostStatementLines + 100;  // lines, headings and the bank's notes
constexpr std::size_t kRowsLookedAt = 20;

// Splits rows of `text` with `delimiter`; `take` gets each row and says whether to go on.
template <typename Take>
void SplitRows(std::string_view text, char delimiter, Take take) {
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;
    bool cellStarted = false;
    std::size_t at = 0;
    auto endCell = [&] {
        // A cell past the limit is dropped but its text is still consumed, so the next row starts
        // in the right place. The clear gives the moved-from string a known state.
        if (row.size() < kMostCsvColumns) row.push_back(std::move(cell));
        cell.clear();
        cellStarted = false;
    };
    auto endRow = [&] {
        endCell();
        const bool goOn = take(row);
        row.clear();
        return goOn;
    };
    while (at < text.size()) {
        const char c = text[at];
        if (quoted) {
            if (c == '"') {
                if (at + 1 < text.size() && text[at + 1] == '"') {
                    cell += '"';
                    at += 2;
                    continue;
                }
                // cellStarted stays true here, so a later quote in the same cell is plain text:
                // "ab"c" gives abc".
                quoted = false;
            } else {
                cell += c;
            }
            ++at;
            continue;
        }
        if (c == '"' && !cellStarted) {
            quoted = true;
            cellStarted = true;
            cell.clear();  // blanks before the quote are not part of the cell
            ++at;
        } else if (c == delimiter) {
            endCell();
            ++at;
        } else if (c == '\r' || c == '\n') {
            at += c == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
            if (!endRow()) return;
        } else {
            // A blank alone does not start the cell, so a quote after it still opens a quoted
            // part. In an unquoted cell the blank is kept.
            if (c != ' ') cellStarted = true;
            cell += c;
            ++at;
        }
    }
    // The last row may lack a line end. After a final line end nothing is pending and no extra row
    // is made; cellStarted catches a last cell written as "" and nothing else.
    if (cellStarted || !cell.empty() || !row.empty()) endRow();
}

char ChooseDelimiter(std::string_view text) {
    char best = ',';
    std::size_t bestScore = 0;
    for (char delimiter : kDelimiters) {
        // Counts how many of the first rows have each width. Rows of one cell use up the sample
        // but earn no score: widths 1, 3, 3, 4, 3 score 3.
        std::map<std::size_t, std::size_t> widths;
        std::size_t rows = 0;
        SplitRows(text, delimiter, [&](const std::vector<std::string>& row) {
            if (row.size() > 1) ++widths[row.size()];
            return ++rows < kRowsLookedAt;
        });
        std::size_t score = 0;
        for (const auto& [width, times] : widths) score = std::max(score, times);
        if (score > bestScore) {
            best = delimiter;
            bestScore = score;
        }
    }
    return best;
}

bool Empty(const std::vector<std::string>& row) {
    return std::all_of(row.begin(), row.end(), [](const std::string& cell) {
        return cell.find_first_not_of(" \t") == std::string::npos;
    });
}

bool Blank(std::string_view cell) { return cell.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

CsvTable SplitCsv(std::string_view text) {
    text = WithoutByteOrderMark(text);
    CsvTable table;
    table.delimiter = ChooseDelimiter(text);
    SplitRows(text, table.delimiter, [&](std::vector<std::string>& row) {
        if (table.rows.size() == kMostRows) {
            // Set by the first row past the limit, so a table of exactly kMostRows rows is not
            // marked. Empty rows count too.
            table.tooManyRows = true;
            return false;
        }
        // The row may be moved from because SplitRows clears it after this returns.
        table.rows.push_back(std::move(row));
        return true;
    });
    return table;
}

const std::string& CsvCell(const std::vector<std::string>& row, int column) {
    // Static, since the function returns a reference and the empty string must outlive the call.
    static const std::string kNone;
    return column >= 1 && static_cast<std::size_t>(column) <= row.size() ? row[static_cast<std::size_t>(column - 1)]
                                                                        : kNone;
}

int TableWidth(const CsvTable& table) {
    std::size_t width = 0;
    for (const auto& row : table.rows) width = std::max(width, row.size());
    return static_cast<int>(width);
}

std::string MappingRefusal(const CsvMapping& mapping, const CsvTable& table) {
    const int width = TableWidth(table);
    auto column = [&](int c, bool needed) { return needed ? c >= 1 && c <= width : c >= 0 && c <= width; };
    if (!column(mapping.dateColumn, true)) return "INVALID DATE COLUMN";
    // An amount column frees the debit and credit columns from being set, but they must still lie
    // within the table.
    const bool signedAmounts = mapping.amountColumn != 0;
    if (!column(mapping.amountColumn, false) || !column(mapping.debitColumn, false) ||
        !column(mapping.creditColumn, false) ||
        (!signedAmounts && mapping.debitColumn == 0 && mapping.creditColumn == 0))
        return "INVALID AMOUNT COLUMN";
    if (!column(mapping.memoColumn, false)) return "INVALID MEMO COLUMN";
    if (mapping.decimalMark != '.' && mapping.decimalMark != ',') return "DECIMAL MARK: . OR ,";
    return {};
}

Statement ReadCsv(const CsvTable& table, const CsvMapping& mapping) {
    Statement statement;
    statement.format = StatementFormat::Csv;
    statement.tooManyLines = table.tooManyRows;
    bool started = false;
    // -1 when there is no heading, which puts every row after it in the test below.
    const int heading = HeadingRow(table);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const auto& row = table.rows[r];
        if (Empty(row) || static_cast<int>(r) == heading) continue;
        const std::string& dateCell = CsvCell(row, mapping.dateColumn);
        const auto date = ReadStatementDate(dateCell, mapping.order);
        std::optional<double> amount;
        std::string amountText;
        if (mapping.amountColumn != 0) {
            amountText = CsvCell(row, mapping.amountColumn);
            amount = ReadStatementAmount(amountText, mapping.decimalMark);
        } else {
            // The sign comes from the column, not the cell: a debit of 12.50 or -12.50 beside a
            // blank credit gives -12.50, and a debit of 5 beside a credit of 20 gives 15.
            const std::string& debitCell = CsvCell(row, mapping.debitColumn);
            const std::string& creditCell = CsvCell(row, mapping.creditColumn);
            const auto debit = ReadStatementAmount(debitCell, mapping.decimalMark);
            const auto credit = ReadStatementAmount(creditCell, mapping.decimalMark);
            // A cell that holds something must be an amount; one of the two must hold one.
            if ((debit || Blank(debitCell)) && (credit || Blank(creditCell)) && (debit || credit))
                amount = std::fabs(credit.value_or(0)) - std::fabs(debit.value_or(0));
            amountText = Blank(debitCell) ? creditCell : debitCell;
        }
        if (!started && !(date && amount)) {
            // Rows before the first line are the bank's notes; the first of them after the heading tells why.
            if (statement.fault.empty() && static_cast<int>(r) > heading) {
                const std::string where = "Row " + std::to_string(r + 1) + ": no ";
                if (!date) statement.fault = where + "date in column " + std::to_string(mapping.dateColumn);
                else if (mapping.amountColumn != 0)
                    statement.fault = where + "amount in column " + std::to_string(mapping.amountColumn);
                else
                    statement.fault = where + "amount in columns " + std::to_string(mapping.debitColumn) + ", " +
                                      std::to_string(mapping.creditColumn);
            }
            continue;
        }
        started = true;
        // Tested before adding, so a statement of exactly the limit is not marked here.
        if (statement.lines.size() == kMostStatementLines) {
            statement.tooManyLines = true;
            break;
        }
        StatementLine line;
        // A bad date is reported ahead of a missing amount when a row lacks both.
        if (!date) {
            line.fault = LineFault::BadDate;
            line.written = MemoText(dateCell);
        } else if (!amount) {
            line.fault = LineFault::NoAmount;
            line.written = MemoText(amountText);
        }
        // A faulty line still gets a date and an amount, with defaults for what could not be read.
        line.date = date.value_or(StatementDate{});
        line.amount = amount.value_or(0);
        line.memo = MemoText(CsvCell(row, mapping.memoColumn));
        statement.lines.push_back(std::move(line));
    }
    return statement;
}

}  // namespace statement_import
