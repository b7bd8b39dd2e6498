/*
 * Turns a CSV mapping into a line of words and back, and keeps one such line for each account
 * code. The lines stay text in memory: For parses one when it is asked for, and Remember compares
 * the new words with the stored ones to see whether anything changed. Writing the file is left to
 * the caller, who can ask changed() before calling Save.
 */
#include "transactions/statement_import/csv_mappings.h"

#include <charconv>
#include <vector>

#include "transactions/statement_import/our_files.h"
#include "ui/text.h"

namespace statement_import {

namespace {

// The whole text has to be a number: "12x" fails because parsing stops early, and an empty text
// fails as an error. 0 is accepted, since it stands for no column.
std::optional<int> ColumnOfWord(std::string_view text) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0 ||
        value > static_cast<int>(kMostCsvColumns))
        return std::nullopt;
    return value;
}

}  // namespace

std::string OrderWord(DateOrder order) {
    switch (order) {
    case DateOrder::DayMonthYear: return "DMY";
    case DateOrder::MonthDayYear: return "MDY";
    case DateOrder::YearMonthDay: break;
    }
    // Returning after the switch gives every path a value, with YearMonthDay leaving through its
    // break.
    return "YMD";
}

// Case and surrounding blanks do not matter, so " d/m/y" gives DayMonthYear.
std::optional<DateOrder> OrderOfWord(const std::string& word) {
    const std::string upper = ui::UpperCased(ui::Trimmed(word));
    if (upper == "DMY" || upper == "D/M/Y") return DateOrder::DayMonthYear;
    if (upper == "MDY" || upper == "M/D/Y") return DateOrder::MonthDayYear;
    if (upper == "YMD" || upper == "Y-M-D") return DateOrder::YearMonthDay;
    return std::nullopt;
}

// MappingOfWords looks for these seven names and wants seven words, so the two functions have to
// change together.
std::string MappingWords(const CsvMapping& mapping) {
    return "date=" + std::to_string(mapping.dateColumn) + " amount=" + std::to_string(mapping.amountColumn) +
           " debit=" + std::to_string(mapping.debitColumn) + " credit=" + std::to_string(mapping.creditColumn) +
           " memo=" + std::to_string(mapping.memoColumn) + " order=" + OrderWord(mapping.order) +
           " decimal=" + mapping.decimalMark;
}

std::optional<CsvMapping> MappingOfWords(const std::string& words) {
    CsvMapping mapping;
    int found = 0;
    std::size_t at = 0;
    while (at < words.size()) {
        // The last word has no blank after it; the min then turns npos into the end of the text.
        // Two blanks in a row give an empty word, which is skipped for want of an equals sign.
        const std::size_t end = std::min(words.find(' ', at), words.size());
        const std::string_view word = std::string_view(words).substr(at, end - at);
        at = end + 1;
        const std::size_t equals = word.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view name = word.substr(0, equals);
        const std::string_view value = word.substr(equals + 1);
        if (name == "order") {
            const auto order = OrderOfWord(std::string(value));
            if (!order) return std::nullopt;
            mapping.order = *order;
        } else if (name == "decimal") {
            if (value != "." && value != ",") return std::nullopt;
            mapping.decimalMark = value.front();
        } else {
            int* column = name == "date"     ? &mapping.dateColumn
                          : name == "amount" ? &mapping.amountColumn
                          : name == "debit"  ? &mapping.debitColumn
                          : name == "credit" ? &mapping.creditColumn
                          : name == "memo"   ? &mapping.memoColumn
                                             : nullptr;
            // Unknown names are skipped without being counted, whereas a bad value for a known
            // name refuses the whole line.
            if (column == nullptr) continue;
            const auto number = ColumnOfWord(value);
            if (!number) return std::nullopt;
            *column = *number;
        }
        ++found;
    }
    // An incomplete line is refused, and so is one without a date column. Whether the columns
    // exist in a given table is for MappingRefusal to check.
    if (found < 7 || mapping.dateColumn == 0) return std::nullopt;
    return mapping;
}

CsvMappings CsvMappings::Load(const std::string& dataDirectory) {
    CsvMappings mappings;
    // A line needs a two-character code, a blank and words that parse; others are dropped and will
    // be absent from the next Save. A later line for the same code replaces the earlier one.
    for (const std::string& line : ReadOurFile(dataDirectory, kCsvMappingsFile))
        if (line.size() > 3 && line[2] == ' ' && MappingOfWords(line.substr(3)))
            mappings.lines_[line.substr(0, 2)] = line.substr(3);
    return mappings;
}

void CsvMappings::Save(const std::string& dataDirectory) const {
    std::vector<std::string> lines;
    for (const auto& [code, words] : lines_) lines.push_back(code + " " + words);
    WriteOurFile(dataDirectory, kCsvMappingsFile, lines);
}

std::optional<CsvMapping> CsvMappings::For(const std::string& accountCode) const {
    const auto line = lines_.find(accountCode);
    return line == lines_.end() ? std::nullopt : MappingOfWords(line->second);
}

void CsvMappings::Remember(const std::string& accountCode, const CsvMapping& mapping) {
    std::string words = MappingWords(mapping);
    // A new account gets an empty entry here, which differs from any words and so counts as a
    // change. Remembering the same mapping again leaves changed_ alone.
    auto& stored = lines_[accountCode];
    if (stored == words) return;
    stored = std::move(words);
    changed_ = true;
}

}  // namespace statement_import
