/*
 * Splits CSV text into a table of cells, guesses which columns hold what, and turns the rows into
 * statement lines. SplitCsv comes first, as the other functions work on its table. GuessCsvMapping
 * proposes a mapping from the headings and then from the cells, MappingRefusal checks one against
 * the table's width, and ReadCsv applies it. Columns in a mapping count from 1 with 0 for none,
 * while rows and cells in the table count from 0, hence the conversions throughout.
 */
#include "transactions/statement_import/csv_reader.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "transactions/statement_import/text_lines.h"

namespace statement_import {

namespace {

constexpr std::array<char, 4> kDelimiters = {',', ';', '\t', '|'};
constexpr std::size_t kMostRows = kMostStatementLines + 100;  // lines, headings and the bank's notes
// Bounds the delimiter choice, the search for the heading and the look at the cells below it, so
// that guessing costs the same for long tables.
constexpr std::size_t kRowsLookedAt = 20;

// Splits rows of `text` with `delimiter`; `take` gets each row and says whether to go on.
template <typename Take>
void SplitRows(std::string_view text, char delimiter, Take take) {
    std::vector<std::string> row;
    std::string cell;
    // While this is set, delimiters and line ends are ordinary text, so a quoted cell may run over
    // several lines.
    bool quoted = false;
    // Set once the cell holds a quote or anything but blanks. A quote opens a quoted cell only
    // before that; in ab"c it is kept as a character.
    bool cellStarted = false;
    std::size_t at = 0;
    auto endCell = [&] {
        // Cells beyond the limit are dropped, but the row itself is kept. The clear after it gives
        // the moved-from string a known state.
        if (row.size() < kMostCsvColumns) row.push_back(std::move(cell));
        cell.clear();
        cellStarted = false;
    };
    auto endRow = [&] {
        // A row always ends with a cell, so a blank line becomes a row of one empty cell.
        endCell();
        const bool goOn = take(row);
        // `take` may move the row away, as SplitCsv does; clearing makes it usable for the next
        // one.
        row.clear();
        return goOn;
    };
    while (at < text.size()) {
        const char c = text[at];
        if (quoted) {
            if (c == '"') {
                // A doubled quote inside quotes stands for one: "a""b" gives a"b.
                if (at + 1 < text.size() && text[at + 1] == '"') {
                    cell += '"';
                    at += 2;
                    continue;
                }
                // Text between the closing quote and the delimiter is still added to the cell:
                // "ab"c gives abc.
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
            // CR LF is one line end; taken singly, it would put a blank row after each line.
            at += c == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
            if (!endRow()) return;
        } else {
            // Leading blanks go into the cell without starting it, so a quote after them still
            // opens a quoted cell.
            if (c != ' ') cellStarted = true;
            cell += c;
            ++at;
        }
    }
    // Delivers a last row that has no line end. Text that ends with one leaves nothing here, so no
    // extra row appears.
    if (cellStarted || !cell.empty() || !row.empty()) endRow();
}

// Splits the first rows with each delimiter and scores how many share the same number of cells. If
// 18 of 20 rows have 3 cells and 2 have one, the score is 18. On a tie the earlier delimiter
// stands, and a comma is the answer when none of them splits anything.
char ChooseDelimiter(std::string_view text) {
    char best = ',';
    std::size_t bestScore = 0;
    for (char delimiter : kDelimiters) {
        std::map<std::size_t, std::size_t> widths;
        std::size_t rows = 0;
        SplitRows(text, delimiter, [&](const std::vector<std::string>& row) {
            if (row.size() > 1) ++widths[row.size()];
            // Goes false at the twentieth row, which stops the splitting.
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

// Only A to Z are changed; other bytes pass through, whatever the locale or encoding.
std::string Lower(std::string_view text) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower;
}

// A word may stand anywhere in the heading, so "Transaction Date" matches "date". The words have
// to be in lower case, since only the heading is converted.
bool Mentions(std::string_view heading, std::initializer_list<std::string_view> words) {
    const std::string lower = Lower(heading);
    return std::any_of(words.begin(), words.end(), [&](std::string_view word) { return lower.find(word) != std::string::npos; });
}

bool DateHeading(std::string_view cell) {
    return Mentions(cell, {"date", "datum", "fecha", "data", "posted", "booked", "buchungstag", "wertstellung", "valuta"});
}
bool DebitHeading(std::string_view cell) {
    return Mentions(cell, {"debit", "withdraw", "paid out", "money out", "soll", "ausgang", "charge"});
}
bool CreditHeading(std::string_view cell) {
    return Mentions(cell, {"credit", "deposit", "paid in", "money in", "haben", "eingang", "receipt"});
}
bool AmountHeading(std::string_view cell) {
    return Mentions(cell, {"amount", "betrag", "importe", "montant", "value", "sum", "umsatz"});
}
// "libell" stops before the accented letter of the French word, so it matches however that letter
// is encoded.
bool MemoHeading(std::string_view cell) {
    return Mentions(cell, {"payee", "description", "memo", "narrative", "details", "name", "reference", "text",
                           "verwendungszweck", "beschreibung", "concepto", "libell", "merchant"});
}

// Column 0 and columns beyond a short row give an empty cell, which spares the callers a check.
// The empty string is static because a reference to it is returned.
const std::string& Cell(const std::vector<std::string>& row, int column) {
    static const std::string kNone;
    return column >= 1 && static_cast<std::size_t>(column) <= row.size() ? row[static_cast<std::size_t>(column - 1)]
                                                                        : kNone;
}

bool Empty(const std::vector<std::string>& row) {
    return std::all_of(row.begin(), row.end(), [](const std::string& cell) {
        return cell.find_first_not_of(" \t") == std::string::npos;
    });
}

std::size_t Width(const CsvTable& table) {
    std::size_t width = 0;
    for (const auto& row : table.rows) width = std::max(width, row.size());
    return width;
}

bool Blank(std::string_view cell) { return cell.find_first_not_of(" \t") == std::string_view::npos; }

}  // namespace

CsvTable SplitCsv(std::string_view text) {
    // A byte order mark would otherwise count as the start of the first cell, and a quote after it
    // would not open a quoted cell.
    text = WithoutByteOrderMark(text);
    CsvTable table;
    table.delimiter = ChooseDelimiter(text);
    SplitRows(text, table.delimiter, [&](std::vector<std::string>& row) {
        // Checked before adding, so a table of exactly kMostRows is not marked; only a further row
        // sets the flag and ends the splitting.
        if (table.rows.size() == kMostRows) {
            table.tooManyRows = true;
            return false;
        }
        table.rows.push_back(std::move(row));
        return true;
    });
    return table;
}

std::string MappingRefusal(const CsvMapping& mapping, const CsvTable& table) {
    const int width = static_cast<int>(Width(table));
    // A needed column has to be 1 to width, another may also be 0: with five columns, 6 is refused
    // either way.
    auto column = [&](int c, bool needed) { return needed ? c >= 1 && c <= width : c >= 0 && c <= width; };
    if (!column(mapping.dateColumn, true)) return "INVALID DATE COLUMN";
    // Either an amount column or at least one of debit and credit has to be named.
    const bool signedAmounts = mapping.amountColumn != 0;
    if (!column(mapping.amountColumn, false) || !column(mapping.debitColumn, false) ||
        !column(mapping.creditColumn, false) ||
        (!signedAmounts && mapping.debitColumn == 0 && mapping.creditColumn == 0))
        return "INVALID AMOUNT COLUMN";
    if (!column(mapping.memoColumn, false)) return "INVALID MEMO COLUMN";
    if (mapping.decimalMark != '.' && mapping.decimalMark != ',') return "DECIMAL MARK: . OR ,";
    return {};
}

// A heading has to name both a date and some kind of amount, so a note above it that mentions only
// a date is passed over. With -1 for none, the result plus one is the first row of data in both
// cases.
int HeadingRow(const CsvTable& table) {
    const std::size_t rows = std::min(table.rows.size(), kRowsLookedAt);
    for (std::size_t r = 0; r < rows; ++r) {
        const auto& row = table.rows[r];
        const bool dated = std::any_of(row.begin(), row.end(), [](const std::string& c) { return DateHeading(c); });
        const bool valued = std::any_of(row.begin(), row.end(), [](const std::string& c) {
            return AmountHeading(c) || DebitHeading(c) || CreditHeading(c);
        });
        if (dated && valued) return static_cast<int>(r);
    }
    return -1;
}

CsvMapping GuessCsvMapping(const CsvTable& table) {
    CsvMapping mapping;
    const int heading = HeadingRow(table);
    const int width = static_cast<int>(Width(table));
    if (heading >= 0) {
        const auto& row = table.rows[static_cast<std::size_t>(heading)];
        // Each heading fills at most one field, and the order of the tests decides which: "Debit
        // Amount" goes to debit while that is open, because debit is tested before amount. A
        // running balance is kept out of the amount column.
        for (int c = 1; c <= static_cast<int>(row.size()); ++c) {
            const std::string& name = row[static_cast<std::size_t>(c - 1)];
            if (mapping.dateColumn == 0 && DateHeading(name)) mapping.dateColumn = c;
            else if (mapping.debitColumn == 0 && DebitHeading(name)) mapping.debitColumn = c;
            else if (mapping.creditColumn == 0 && CreditHeading(name)) mapping.creditColumn = c;
            else if (mapping.amountColumn == 0 && AmountHeading(name) && !Mentions(name, {"balance", "saldo"}))
                mapping.amountColumn = c;
            else if (mapping.memoColumn == 0 && MemoHeading(name)) mapping.memoColumn = c;
        }
        // ReadCsv ignores debit and credit once there is an amount column; clearing them also
        // frees those columns for the memo search below.
        if (mapping.amountColumn != 0) mapping.debitColumn = mapping.creditColumn = 0;
    }
    // The cells of the rows after the heading tell the rest.
    const std::size_t first = static_cast<std::size_t>(heading + 1);
    const std::size_t last = std::min(table.rows.size(), first + kRowsLookedAt);
    // True when more than half of the cells that are not blank pass the test: 3 of 5 is enough, 2
    // of 4 is not. A column of blanks never passes.
    auto share = [&](int c, auto reads) {
        int yes = 0, cells = 0;
        for (std::size_t r = first; r < last; ++r) {
            const std::string& cell = Cell(table.rows[r], c);
            if (Blank(cell)) continue;
            ++cells;
            if (reads(cell)) ++yes;
        }
        return cells > 0 && yes * 2 > cells;
    };
    // The date order and the decimal mark are not known yet, so a cell that reads in any of them
    // counts.
    auto dateLike = [](const std::string& cell) {
        return ReadStatementDate(cell, DateOrder::DayMonthYear) || ReadStatementDate(cell, DateOrder::MonthDayYear) ||
               ReadStatementDate(cell, DateOrder::YearMonthDay);
    };
    auto amountLike = [](const std::string& cell) {
        return ReadStatementAmount(cell, '.').has_value() || ReadStatementAmount(cell, ',').has_value();
    };
    for (int c = 1; c <= width && mapping.dateColumn == 0; ++c)
        if (share(c, dateLike)) mapping.dateColumn = c;
    // Only searched when the headings named no amount, debit or credit. The leftmost fitting
    // column is taken, and the date column is passed over so that it cannot serve twice.
    if (mapping.amountColumn == 0 && mapping.debitColumn == 0 && mapping.creditColumn == 0)
        for (int c = 1; c <= width && mapping.amountColumn == 0; ++c)
            if (c != mapping.dateColumn && share(c, amountLike)) mapping.amountColumn = c;
    for (int c = 1; c <= width && mapping.memoColumn == 0; ++c) {
        if (c == mapping.dateColumn || c == mapping.amountColumn || c == mapping.debitColumn || c == mapping.creditColumn)
            continue;
        // The memo is the first free column whose cells are mostly neither amounts nor dates.
        if (share(c, [&](const std::string& cell) { return !amountLike(cell) && !dateLike(cell); })) mapping.memoColumn = c;
    }

    std::vector<std::string_view> dates, amounts;
    // Up to 200 rows are gathered here, more than for the columns, since a date such as 03/04/24
    // alone fits both DMY and MDY. The views point into the table's cells and are used only while
    // it exists.
    for (std::size_t r = first; r < table.rows.size() && dates.size() < 200; ++r) {
        dates.push_back(Cell(table.rows[r], mapping.dateColumn));
        for (int c : {mapping.amountColumn, mapping.debitColumn, mapping.creditColumn})
            if (c != 0) amounts.push_back(Cell(table.rows[r], c));
    }
    mapping.decimalMark = GuessDecimalMark(amounts);
    if (mapping.decimalMark == '.' && table.delimiter == ';') {
        // A semicolon usually means a decimal comma; amounts of whole thousands do not tell.
        bool points = false;
        // A point in any amount leaves the guessed mark as it is.
        for (std::string_view amount : amounts) points = points || amount.find('.') != std::string_view::npos;
        if (!points) mapping.decimalMark = ',';
    }
    // The decimal mark has to be settled before this, as it decides the order handed over: DMY
    // with a comma, MDY with a point.
    mapping.order = GuessDateOrder(dates, mapping.decimalMark == ',' ? DateOrder::DayMonthYear : DateOrder::MonthDayYear);
    return mapping;
}

Statement ReadCsv(const CsvTable& table, const CsvMapping& mapping) {
    Statement statement;
    statement.format = StatementFormat::Csv;
    statement.tooManyLines = table.tooManyRows;
    // Until the first good row, rows that do not read are taken for headings and notes and are not
    // counted. After it each such row counts: two heading rows, ten good ones and a closing total
    // without a date give one unreadable row.
    bool started = false;
    for (const auto& row : table.rows) {
        if (Empty(row)) continue;
        const auto date = ReadStatementDate(Cell(row, mapping.dateColumn), mapping.order);
        std::optional<double> amount;
        if (mapping.amountColumn != 0) {
            amount = ReadStatementAmount(Cell(row, mapping.amountColumn), mapping.decimalMark);
        } else {
            const std::string& debitCell = Cell(row, mapping.debitColumn);
            const std::string& creditCell = Cell(row, mapping.creditColumn);
            const auto debit = ReadStatementAmount(debitCell, mapping.decimalMark);
            const auto credit = ReadStatementAmount(creditCell, mapping.decimalMark);
            // A cell that holds something must be an amount; one of the two must hold one.
            if ((debit || Blank(debitCell)) && (credit || Blank(creditCell)) && (debit || credit))
                amount = std::fabs(credit.value_or(0)) - std::fabs(debit.value_or(0));
        }
        if (!date || !amount) {
            if (started) ++statement.unreadable;
            continue;
        }
        started = true;
        // The flag is set only when one more readable row follows a full statement, so exactly
        // kMostStatementLines lines pass unmarked.
        if (statement.lines.size() == kMostStatementLines) {
            statement.tooManyLines = true;
            break;
        }
        StatementLine line;
        line.date = *date;
        line.amount = *amount;
        // With memo column 0 the cell is empty, so the line is still kept.
        line.memo = MemoText(Cell(row, mapping.memoColumn));
        statement.lines.push_back(std::move(line));
    }
    return statement;
}

}  // namespace statement_import
