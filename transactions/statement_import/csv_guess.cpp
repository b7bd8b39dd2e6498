// The mapping guessed for a CSV table: from what its cells hold, its headings deciding
// between columns alike.
#include <algorithm>
#include <set>

#include "transactions/statement_import/csv_reader.h"

namespace statement_import {

namespace {

constexpr std::size_t kRowsLookedAt = 20;  // for the heading
constexpr std::size_t kSampleRows = 50;    // for what the columns hold

std::string Lower(std::string_view text) {
    std::string lower;
    for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower;
}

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
bool BalanceHeading(std::string_view cell) { return Mentions(cell, {"balance", "saldo", "solde", "kontostand"}); }
bool MemoHeading(std::string_view cell) {
    return Mentions(cell, {"payee", "description", "memo", "narrative", "details", "name", "reference", "text",
                           "verwendungszweck", "beschreibung", "concepto", "libell", "merchant"});
}
// The dates of a statement's period or of a value, beside the day a line was booked.
bool OtherDateHeading(std::string_view cell) {
    return Mentions(cell, {"initial", "final", "start", "end", "begin", "from", "until", "period", "opening",
                           "closing", "statement", "export", "value", "valuta", "wertstellung"});
}
bool BookingHeading(std::string_view cell) {
    return Mentions(cell, {"book", "buchung", "posted", "posting", "transaction", "operation", "fecha", "trans"});
}

bool Blank(std::string_view cell) { return cell.find_first_not_of(" \t") == std::string_view::npos; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
}

bool DateLike(const std::string& cell) {
    return ReadStatementDate(cell, DateOrder::DayMonthYear) || ReadStatementDate(cell, DateOrder::MonthDayYear) ||
           ReadStatementDate(cell, DateOrder::YearMonthDay);
}

// An amount as banks write one: digits with at most a currency's code beside them, so that
// an id such as "TX1234" is none.
std::optional<double> AmountIn(const std::string& cell) {
    if (std::count_if(cell.begin(), cell.end(), IsLetter) > 3) return std::nullopt;
    if (auto amount = ReadStatementAmount(cell, '.')) return amount;
    return ReadStatementAmount(cell, ',');
}

// Cents after a decimal mark: two digits at the end.
bool HasCents(std::string_view cell) {
    const auto end = cell.find_last_of("0123456789");
    if (end == std::string_view::npos || end < 2) return false;
    return IsDigit(cell[end - 1]) && (cell[end - 2] == '.' || cell[end - 2] == ',');
}

// What one column holds in the sample rows.
struct Profile {
    int cells = 0;     // not blank
    int dates = 0;
    int amounts = 0;   // amounts that are no dates
    int cents = 0;     // of them, with cents
    int negative = 0;  // of them, below zero
    int text = 0;      // cells mostly of letters
    std::size_t textLength = 0;
    std::set<std::string> values;  // the different cells, a few of them
    bool Varies() const { return values.size() > 1; }
    bool Mostly(int count) const { return cells > 0 && count * 2 > cells; }
};

Profile ProfileOf(const CsvTable& table, int column, std::size_t first, std::size_t last) {
    Profile profile;
    for (std::size_t r = first; r < last; ++r) {
        const std::string& cell = CsvCell(table.rows[r], column);
        if (Blank(cell)) continue;
        ++profile.cells;
        if (profile.values.size() < 3) profile.values.insert(cell);
        if (DateLike(cell)) {
            ++profile.dates;
            continue;
        }
        if (const auto amount = AmountIn(cell)) {
            ++profile.amounts;
            if (HasCents(cell)) ++profile.cents;
            if (*amount < 0) ++profile.negative;
            continue;
        }
        const auto letters = std::count_if(cell.begin(), cell.end(), IsLetter);
        const auto shown = std::count_if(cell.begin(), cell.end(), [](char c) { return c != ' '; });
        if (letters * 2 >= shown) {
            ++profile.text;
            profile.textLength += cell.size();
        }
    }
    return profile;
}

// The column with the highest score above 0, the first of equals; 0 when none has one.
template <typename Score>
int Best(int width, Score score) {
    int best = 0;
    int bestScore = 0;
    for (int c = 1; c <= width; ++c) {
        const int s = score(c);
        if (s > bestScore) {
            best = c;
            bestScore = s;
        }
    }
    return best;
}

}  // namespace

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
    const int width = TableWidth(table);
    const std::size_t first = static_cast<std::size_t>(heading + 1);
    const std::size_t last = std::min(table.rows.size(), first + kSampleRows);
    std::vector<Profile> profiles(static_cast<std::size_t>(width) + 1);
    std::vector<std::string> headings(static_cast<std::size_t>(width) + 1);
    for (int c = 1; c <= width; ++c) {
        profiles[static_cast<std::size_t>(c)] = ProfileOf(table, c, first, last);
        if (heading >= 0)
            headings[static_cast<std::size_t>(c)] = CsvCell(table.rows[static_cast<std::size_t>(heading)], c);
    }
    auto profile = [&](int c) -> const Profile& { return profiles[static_cast<std::size_t>(c)]; };
    auto named = [&](int c) -> const std::string& { return headings[static_cast<std::size_t>(c)]; };
    // With a few lines only, a column that stays the same tells nothing.
    const bool enoughLines = last - std::min(first, last) >= 3;

    mapping.dateColumn = Best(width, [&](int c) {
        const Profile& p = profile(c);
        if (!p.Mostly(p.dates)) return 0;
        int score = 10;
        if (enoughLines && !p.Varies()) score -= 8;
        if (DateHeading(named(c))) score += 2;
        if (BookingHeading(named(c))) score += 2;
        if (OtherDateHeading(named(c))) score -= 4;
        return std::max(score, 1);
    });

    // Debit and credit columns as their headings name them, when they hold amounts.
    int debit = 0, credit = 0;
    for (int c = 1; c <= width; ++c) {
        const Profile& p = profile(c);
        const bool amounts = p.cells == 0 || p.Mostly(p.amounts);
        if (!amounts || c == mapping.dateColumn || BalanceHeading(named(c))) continue;
        if (debit == 0 && DebitHeading(named(c))) debit = c;
        else if (credit == 0 && CreditHeading(named(c))) credit = c;
    }
    mapping.amountColumn = Best(width, [&](int c) {
        const Profile& p = profile(c);
        if (c == mapping.dateColumn || c == debit || c == credit || !p.Mostly(p.amounts)) return 0;
        int score = 10;
        if (p.Mostly(p.cents)) score += 4;
        if (p.negative > 0) score += 4;
        if (enoughLines && !p.Varies()) score -= 8;
        if (AmountHeading(named(c))) score += 3;
        if (BalanceHeading(named(c))) score -= 9;
        return std::max(score, 1);
    });
    // A signed amount column beats a pair only when it holds amounts both ways.
    if (debit != 0 && credit != 0 && (mapping.amountColumn == 0 || profile(mapping.amountColumn).negative == 0 ||
                                      !AmountHeading(named(mapping.amountColumn)))) {
        mapping.amountColumn = 0;
        mapping.debitColumn = debit;
        mapping.creditColumn = credit;
    }

    mapping.memoColumn = Best(width, [&](int c) {
        const Profile& p = profile(c);
        if (c == mapping.dateColumn || c == mapping.amountColumn || c == mapping.debitColumn ||
            c == mapping.creditColumn || !p.Mostly(p.text))
            return 0;
        if (enoughLines && !p.Varies()) return 1;
        // The widest, in characters a cell; a heading that names a memo counts half a character more.
        const auto width = static_cast<int>(2 * p.textLength / static_cast<std::size_t>(p.text));
        return width + (MemoHeading(named(c)) ? 1 : 0) + 2;
    });

    std::vector<std::string_view> dates, amounts;
    for (std::size_t r = first; r < table.rows.size() && dates.size() < 200; ++r) {
        dates.push_back(CsvCell(table.rows[r], mapping.dateColumn));
        for (int c : {mapping.amountColumn, mapping.debitColumn, mapping.creditColumn})
            if (c != 0) amounts.push_back(CsvCell(table.rows[r], c));
    }
    mapping.decimalMark = GuessDecimalMark(amounts);
    if (mapping.decimalMark == '.' && table.delimiter == ';') {
        // A semicolon usually means a decimal comma; amounts of whole thousands do not tell.
        bool points = false;
        for (std::string_view amount : amounts) points = points || amount.find('.') != std::string_view::npos;
        if (!points) mapping.decimalMark = ',';
    }
    mapping.order = GuessDateOrder(dates, mapping.decimalMark == ',' ? DateOrder::DayMonthYear : DateOrder::MonthDayYear);
    return mapping;
}

}  // namespace statement_import
