#include "reports/statement_output.h"

#include <algorithm>
#include <string_view>

#include "reports/csv_journal.h"
#include "reports/tax_items.h"
#include "ui/cp437.h"

namespace reports {

namespace {

constexpr std::size_t kShownWidth = 78;    // an entry as the window shows it
constexpr std::size_t kHeadingWidth = 79;  // row 2, columns 2 to 80
// Where the first amount column of each statement starts: the width of its labels.
constexpr std::size_t kNetWorthLabel = 30, kIncomeLabel = 34, kCashLabel = 26;

// Code 255 and NUL show as blanks (an empty Check # holds code 255), and are written as such.
bool IsBlank(char c) { return c == ' ' || c == '\0' || c == '\xff'; }
bool IsRule(char c) { return c == '\xc4' || c == '\xcd'; }

std::string_view Part(std::string_view line, std::size_t from, std::size_t width = std::string_view::npos) {
    return from >= line.size() ? std::string_view{} : line.substr(from, width);
}

void AppendUtf8(std::string& out, std::string_view cp437) {
    std::size_t plain = 0;  // the start of the printable ASCII not yet appended
    for (std::size_t i = 0; i < cp437.size(); ++i) {
        const char c = cp437[i];
        if (c >= ' ' && c < '\x7f') continue;
        out.append(cp437.data() + plain, i - plain);
        plain = i + 1;
        if (IsBlank(c)) out += ' ';
        else out += ui::Utf8(ui::Cp437ToUnicode(static_cast<std::uint8_t>(c)));
    }
    out.append(cp437.data() + plain, cp437.size() - plain);
}

std::string Utf8(std::string_view cp437) {
    std::string out;
    AppendUtf8(out, cp437);
    return out;
}

// A line as the window shows it, without the blanks after it.
void AppendShownLine(std::string& out, std::string_view cp437, std::size_t width) {
    cp437 = cp437.substr(0, std::min(cp437.size(), width));
    while (!cp437.empty() && IsBlank(cp437.back())) cp437.remove_suffix(1);
    AppendUtf8(out, cp437);
    out += '\n';
}

// A field: the text without the blanks and rules around it.
std::string Field(std::string_view cp437) {
    const auto around = [](char c) { return IsBlank(c) || IsRule(c); };
    std::size_t first = 0, last = cp437.size();
    while (first < last && around(cp437[first])) ++first;
    while (last > first && around(cp437[last - 1])) --last;
    return Utf8(cp437.substr(first, last - first));
}

bool HoldsText(std::string_view line) {
    return std::any_of(line.begin(), line.end(), [](char c) { return !IsBlank(c) && !IsRule(c); });
}

std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i])) ++i;
        if (i > start) words.push_back(text.substr(start, i - start));
    }
    return words;
}

// An amount as the statements show it: "-12.50", "0.00", or asterisks where it does not fit.
bool IsAmount(std::string_view word) {
    if (word.empty()) return false;
    if (word.find_first_not_of('*') == std::string_view::npos) return true;
    const std::size_t digits = word.front() == '-' ? 1 : 0;
    const std::size_t point = word.find('.');
    if (point == std::string_view::npos || point == digits || word.size() - point != 3) return false;
    for (std::size_t i = digits; i < word.size(); ++i)
        if (i != point && (word[i] < '0' || word[i] > '9')) return false;
    return true;
}

void AddRow(std::string& csv, const std::vector<std::string>& fields) {
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) csv += ',';
        // Most fields need no quotes, and no copy.
        if (fields[i].find_first_of(",\"\r\n") == std::string::npos) csv += fields[i];
        else csv += CsvField(fields[i]);
    }
    csv += "\r\n";
}

// An entry of a label and `amounts` amount columns, the label in the first `labelWidth`
// characters. An entry whose text after the label is no amounts is all label (a long
// heading such as "For the Month Ended December 2026").
std::vector<std::string> LabelRow(std::string_view line, std::size_t labelWidth, std::size_t amounts,
                                  bool variance = false) {
    std::vector<std::string> row(1 + amounts);
    std::vector<std::string_view> words = Words(Part(line, labelWidth));
    std::string_view mark;
    if (variance && !words.empty() && (words.back() == "F" || words.back() == "U")) {
        mark = words.back();
        words.pop_back();
    }
    if (words.size() > amounts || !std::all_of(words.begin(), words.end(), IsAmount)) {
        row[0] = Field(line);
        return row;
    }
    row[0] = Field(Part(line, 0, labelWidth));
    for (std::size_t i = 0; i < words.size(); ++i) row[1 + i] = std::string(words[i]);
    // Unfavourable is below budget: the variance signed as a spreadsheet would add it.
    if (mark == "U" && words.size() == amounts && row.back() != "0.00") row.back() = "-" + row.back();
    return row;
}

// The columns of a transaction list line (store/transaction_line.h): the amount under
// its column by the line's column code, or where it stands when the line has none (a tax line).
std::vector<std::string> TransactionRow(std::string_view line) {
    constexpr std::size_t kAmountArea = 42, kAmountWidth = 36, kColumnCode = 78;
    std::string amounts[3];
    const std::string_view area = Part(line, kAmountArea, kAmountWidth);
    if (HoldsText(area)) {
        const std::string_view code = Part(line, kColumnCode, 2);
        int column = code == "37" ? 0 : code == "49" ? 1 : code == "61" ? 2 : -1;
        if (column < 0) {
            const std::size_t end = kAmountArea + area.find_last_not_of(' ') + 1;  // its last character
            column = end <= 53 ? 0 : end <= 65 ? 1 : 2;
        }
        amounts[column] = Field(area);
    }
    return {Field(Part(line, 0, 1)),  Field(Part(line, 2, 1)),   Field(Part(line, 4, 2)),
            Field(Part(line, 7, 2)),  Field(Part(line, 10, 2)),  Field(Part(line, 13, 4)),
            Field(Part(line, 18, 24)), amounts[0], amounts[1], amounts[2]};
}

const std::vector<std::string> kTransactionColumns = {"cleared", "tax",         "day",     "from",   "to",
                                                      "check",   "description", "expense", "income", "transfer"};

}  // namespace

std::string StatementText(const ShownStatement& statement) {
    std::string text;
    text.reserve((statement.lines.size() + 1) * (kShownWidth + 1));
    AppendShownLine(text, statement.heading, kHeadingWidth);
    for (const std::string& line : statement.lines) AppendShownLine(text, line, kShownWidth);
    return text;
}

std::string StatementCsv(StatementLayout layout, const ShownStatement& statement) {
    std::string csv;
    csv.reserve((statement.lines.size() + 1) * (kShownWidth + 2));
    std::vector<std::string> header;
    std::string month;  // the tax items' month so far
    // The cash budget's months are the words of its title line after "Cash Budget".
    const std::vector<std::string_view> titleWords = Words(statement.heading);
    const std::size_t months = titleWords.size() > 2 ? titleWords.size() - 2 : 0;
    switch (layout) {
    case StatementLayout::NetWorth: header = {"item", "amount"}; break;
    case StatementLayout::IncomeExpenses: header = {"item", "year_to_date", "month"}; break;
    case StatementLayout::ProfitBudget: header = {"item", "actual", "budget", "variance"}; break;
    case StatementLayout::AccountBalances: header = {"account", "type", "code", "year_to_date", "month"}; break;
    case StatementLayout::Transactions: header = kTransactionColumns; break;
    case StatementLayout::TaxItems:
        header = {"month"};
        header.insert(header.end(), kTransactionColumns.begin(), kTransactionColumns.end());
        break;
    case StatementLayout::CashBudget:
        header = {"item"};
        for (std::size_t i = 2; i < titleWords.size(); ++i) header.emplace_back(titleWords[i]);
        break;
    }
    AddRow(csv, header);

    for (const std::string& line : statement.lines) {
        if (!HoldsText(line)) continue;
        switch (layout) {
        case StatementLayout::NetWorth: AddRow(csv, LabelRow(line, kNetWorthLabel, 1)); break;
        case StatementLayout::IncomeExpenses: AddRow(csv, LabelRow(line, kIncomeLabel, 2)); break;
        case StatementLayout::ProfitBudget: AddRow(csv, LabelRow(line, kIncomeLabel, 3, true)); break;
        case StatementLayout::CashBudget: AddRow(csv, LabelRow(line, kCashLabel, months)); break;
        case StatementLayout::AccountBalances: {
            // Name and kind label in 38 characters, a blank, the code, then the two amounts.
            std::vector<std::string> row = {Field(Part(line, 0, 24)), Field(Part(line, 24, 14)),
                                            Field(Part(line, 39, 2))};
            for (const std::string_view word : Words(Part(line, 41))) row.emplace_back(word);
            row.resize(header.size());
            AddRow(csv, row);
            break;
        }
        case StatementLayout::Transactions: AddRow(csv, TransactionRow(line)); break;
        case StatementLayout::TaxItems: {
            if (line.starts_with(kTaxMonthLine)) {
                month = Field(line);
            } else if (!line.starts_with(kNoTaxItems) && line != kTaxListCut) {
                std::vector<std::string> row = TransactionRow(line);
                row.insert(row.begin(), month);
                AddRow(csv, row);
            }
            break;
        }
        }
    }
    return csv;
}

}  // namespace reports
