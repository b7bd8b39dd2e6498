/*
 * Loads the twelve month files of an account kind into a table on first use and answers amounts
 * and sums from it. ReadKindTable takes the file code, field and message from the kind's row, and
 * later calls return the same table without touching the files.
 */
#include "graph/program/kind_tables.h"

#include <utility>

#include "graph/program/books_files.h"
#include "graph/program/chart_months.h"
#include "store/data_paths.h"
#include "store/fields.h"
#include "store/records.h"
#include "ui/text.h"

namespace graph {

namespace {

constexpr std::size_t kBalanceOffset = 26;
constexpr std::size_t kMonthTotalOffset = 42;

}  // namespace

// Indexes by the enumerator's value, so kKindRows must stay in the order of ChartKind.
const KindRow& RowOf(ChartKind kind) { return kKindRows.at(static_cast<std::size_t>(kind)); }

const KindRow* KindRowNamed(std::string_view code) {
    const std::string upper = ui::UpperCased(std::string(code));
    for (const KindRow& row : kKindRows)
        if (row.code == upper) return &row;
    return nullptr;
}

// An account out of range gives 0, but a month outside 1 to 12 throws std::out_of_range from at().
double KindTable::Amount(int month, int account) const {
    const std::vector<double>& accounts = amount.at(static_cast<std::size_t>(month - 1));
    if (account < 1 || account > static_cast<int>(accounts.size())) return 0;
    return accounts.at(static_cast<std::size_t>(account - 1));
}

// A month whose file holds fewer accounts than accountCount adds 0 for the missing ones.
double KindTable::Sum(int month) const {
    double sum = 0;
    for (int j = 1; j <= accountCount; ++j) sum += Amount(month, j);
    return sum;
}

const KindTable& ReadKindTable(ui::Toolkit& ui, KindTables& tables, ChartKind kind, const std::string& dataDirectory) {
    KindTable& table = TableOf(tables, kind);
    if (table.read()) return table;
    const KindRow& row = RowOf(kind);
    ui.console.PrintAt(24, 1, row.message);
    const std::size_t offset = row.field == KindField::Balance ? kBalanceOffset : kMonthTotalOffset;
    const auto length = static_cast<std::size_t>(store::MonthAccount::kLength);
    // Filled aside, so that a month that fails leaves the table unread rather than half read.
    KindTable read;
    int count = 0;
    for (int m = 1; m <= 12; ++m) {
        const store::CountedFile::ItemBytes items = ReadBooksItems(
            dataDirectory, store::KindFile(dataDirectory, ChartMonth(m), row.code), store::MonthAccount::kLength);
        std::vector<double>& amounts = read.amount.at(static_cast<std::size_t>(m - 1));
        amounts.reserve(static_cast<std::size_t>(items.count));
        for (int j = 1; j <= items.count; ++j)
            amounts.push_back(store::DecodeAmount(store::FieldAt(items.Item(j, length), offset, 8)));
        count = items.count;
    }
    // The count left over is that of the last month read, December. If it is 0, read() stays false
    // and the next call reads the files again.
    read.accountCount = count;
    table = std::move(read);
    return table;
}

}  // namespace graph
