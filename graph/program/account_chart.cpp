/*
 * Collects one account's figures month by month: the end of the entry picks the kind's row, its
 * start the code to look for in each month's file. A month without that code adds no point, so
 * callers must go by the point's month, not its position.
 */
#include "graph/program/account_chart.h"

#include "graph/program/books_files.h"
#include "graph/program/chart_catalogue.h"
#include "graph/program/chart_months.h"
#include "graph/program/kind_tables.h"
#include "store/data_paths.h"
#include "store/fields.h"
#include "store/records.h"

namespace graph {

std::vector<AccountPoint> ReadAccountPoints(const std::string& entry, const std::string& dataDirectory,
                                            int startMonth, int endMonth) {
    std::vector<AccountPoint> points;
    const KindRow* row = KindRowNamed(EntryKind(entry));
    if (row == nullptr) return points;
    const std::string code = EntryCode(entry);
    const auto length = static_cast<std::size_t>(store::MonthAccount::kLength);
    // Both ends count, so 3 to 5 reads three files; a start after the end reads none.
    for (int m = startMonth; m <= endMonth; ++m) {
        const store::CountedFile::ItemBytes items = ReadBooksItems(
            dataDirectory, store::KindFile(dataDirectory, ChartMonth(m), row->code), store::MonthAccount::kLength);
        for (int j = 1; j <= items.count; ++j) {
            const std::string_view record = items.Item(j, length);
            // The code is compared in the raw record, so only the match is decoded.
            if (store::FieldAt(record, 24, 2) != code) continue;
            const store::MonthAccount account = store::MonthAccount::Decode(record);
            points.push_back({m, account.monthTotal, account.budget, account.balance});
            break;
        }
    }
    return points;
}

}  // namespace graph
