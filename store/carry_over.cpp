/*
 * Builds the account files of a month from those of the month before, one kind after another.
 * CarryOver turns the range of months into pairs, CarryMonth goes through the kinds, and CarryKind
 * joins the old month's items with the budgets already in the new file. The pairs must run in
 * ascending order, since each one reads what the one before it has written.
 */
#include "store/carry_over.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "store/change_journal.h"
#include "store/counted_file.h"
#include "store/data_paths.h"
#include "store/fields.h"
#include "store/records.h"
#include "ui/error_handling.h"

namespace store {

namespace {

constexpr std::size_t kLength = MonthAccount::kLength;
constexpr std::size_t kBudgetAt = 34, kMonthTotalAt = 42, kAmountWidth = 8;
// Budget and month total end the record without a gap: 34 + 8 = 42 and 42 + 8 = 50. A record
// length that no longer fits stops the build here.
static_assert(kBudgetAt + kAmountWidth == kMonthTotalAt && kMonthTotalAt + kAmountWidth == kLength);

void CarryKind(const std::string& dataDirectory, std::string_view previousMonth, std::string_view newMonth,
               std::string_view kind) {
    const CountedFile::ItemBytes previous =
        CountedFile(KindFile(dataDirectory, previousMonth, kind), MonthAccount::kLength, Access::Read).ReadItems();
    if (previous.count <= 0) return;

    CountedFile target(KindFile(dataDirectory, newMonth, kind), MonthAccount::kLength, Access::Write);
    // The budget of item A is taken from record A + 1 as it lies, also past the new
    // month's count (a stale record) or past the end of the file (zeros).
    std::string held = target.records().ReadAll();
    // With 3 accounts the buffer holds at least 4 records, 200 bytes; the budget for item 3 starts
    // at 3 * 50 + 34 = 184 and so lies inside it.
    held.resize(std::max(held.size(), (static_cast<std::size_t>(previous.count) + 1) * kLength), '\0');

    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(previous.count));
    const std::string noTotal = EncodeAmount(0);
    for (int a = 1; a <= previous.count; ++a) {
        // Name, code and balance byte for byte as the previous month holds them.
        std::string record(previous.Item(a, kLength).substr(0, kBudgetAt));
        record += std::string_view(held).substr(static_cast<std::size_t>(a) * kLength + kBudgetAt, kAmountWidth);
        record += noTotal;
        items.push_back(std::move(record));
    }
    target.Rewrite(items);
}

}  // namespace

void CarryMonth(const std::string& dataDirectory, std::string_view previousMonth, std::string_view newMonth) {
    for (std::string_view kind : kCarryKinds) CarryKind(dataDirectory, previousMonth, newMonth, kind);
}

void CarryOver(const std::string& dataDirectory, int lastUseMonth, int newMonth) {
    // The limits keep month between 1 and 11, so month - 1 stays within the pairs. From 3 to 5,
    // MAR is carried into APR and then APR into MAY.
    const int first = std::max(lastUseMonth, 1);
    const int last = std::min(newMonth, 12);
    if (first >= last) return;
    ui::HandlerScope scope(ui::Handler::Utility);
    ChangeScope change(dataDirectory);
    for (int month = first; month < last; ++month) {
        const auto& [previousMonth, nextMonth] = kMonthPairs[static_cast<std::size_t>(month - 1)];
        CarryMonth(dataDirectory, previousMonth, nextMonth);
    }
}

}  // namespace store
