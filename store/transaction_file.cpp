#include "store/transaction_file.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "store/counted_file.h"
#include "store/data_paths.h"
#include "store/records.h"
#include "store/transaction_line.h"
#include "ui/error_handling.h"
#include "ui/pause.h"

namespace store {

namespace {

constexpr const char* kTransactionFile = "DAY.DAT";

// The account and register of a reconciliation key: "CH  0" is CH in a bank register.
struct ReconcileKey {
    std::string code;
    bool creditCard;
};

ReconcileKey ReadKey(const std::string& key) {
    std::string code = key.substr(0, 2);
    code.resize(2, ' ');
    return {code, !key.empty() && key.back() == '1'};
}

bool Selected(const TransactionRecord& item, const ReconcileKey& key) {
    return item.cleared != "C" && (item.fromCode == key.code || item.toCode == key.code);
}

// A tax flag (byte 1) is any character but a blank; a record never written holds zero
// bytes and is no tax item. Read from the record itself, so other items are never decoded.
bool IsTaxItem(std::string_view record) { return record.size() > 1 && record[1] != ' ' && record[1] != '\0'; }

enum class WhenFull {
    Stop,    // every item has a line: the first that does not fit ends the reading
    ReadOn,  // an item that does not fit may have no line, or be needed beside the lines
};

// Fills the list after its first `held` lines with the lines `lineOf` gives for the item
// records `take` takes, in file order, as far as they fit; `take` sees every record, also
// those past a full list. Until it ends the list counts as incomplete, so that a load cut
// short by an error is never written back.
template <typename Take, typename LineOf>
TransactionStatus Load(CountedFile& file, ui::ListBuffer& list, const Take& take, const LineOf& lineOf,
                       WhenFull whenFull, bool keepOrigins = false, int held = 0) {
    list.incomplete = true;
    list.origins.clear();
    const CountedFile::ItemBytes items = file.ReadItems();
    if (keepOrigins) list.origins.reserve(static_cast<std::size_t>(std::clamp(items.count, 0, ui::ListBuffer::kSize)));
    const auto length = static_cast<std::size_t>(TransactionRecord::kLength);
    int lines = std::clamp(held, 0, ui::ListBuffer::kSize);
    bool cut = false;
    for (int i = 1; i <= items.count; ++i) {
        if (whenFull == WhenFull::Stop && lines == ui::ListBuffer::kSize) {
            cut = true;
            break;
        }
        const std::string_view record = items.Item(i, length);
        if (!take(record)) continue;
        if (lines == ui::ListBuffer::kSize) {
            cut = true;
            continue;
        }
        std::string line = lineOf(record);
        if (keepOrigins) list.origins.emplace_back(line, record);
        list.Line(++lines) = std::move(line);
    }
    list.count = lines;
    list.incomplete = cut;
    return cut ? TransactionStatus::TooMany : TransactionStatus::Done;
}

std::string ListLineOf(std::string_view record) { return TransactionListLine(TransactionView::Of(record)); }

// A line added or changed since the list was loaded.
constexpr int kNoOrigin = -1;

// Lines still in their loaded order, with a few added among them, take the origins in turn.
// That is the answer of OriginsOf only when every origin is taken and no added line has the text
// of a later kept one, which would have taken that line's origin; false otherwise.
bool TakenInTurn(const ui::ListBuffer& list, int count, std::vector<int>& from) {
    constexpr std::size_t kFewAdded = 16;
    std::array<const std::string*, kFewAdded> added{};
    std::size_t addedCount = 0;
    std::size_t next = 0;
    for (int k = 1; k <= count; ++k) {
        const std::string& line = list.Line(k);
        if (next < list.origins.size() && list.origins[next].first == line) {
            for (std::size_t a = 0; a < addedCount; ++a)
                if (*added[a] == line) return false;
            from[static_cast<std::size_t>(k - 1)] = static_cast<int>(next++);
        } else {
            if (addedCount == kFewAdded) return false;
            added[addedCount++] = &line;
        }
    }
    return next == list.origins.size();
}

// The loaded line each of lines 1 to `count` is (its index in the origins), or kNoOrigin:
// the first loaded line of the same text that no earlier line took.
std::vector<int> OriginsOf(const ui::ListBuffer& list, int count) {
    std::vector<int> from(static_cast<std::size_t>(count), kNoOrigin);
    if (TakenInTurn(list, count, from)) return from;
    std::fill(from.begin(), from.end(), kNoOrigin);
    std::unordered_map<std::string_view, std::vector<int>> unchanged;
    for (std::size_t i = list.origins.size(); i-- > 0;)
        unchanged[list.origins[i].first].push_back(static_cast<int>(i));
    for (int k = 1; k <= count; ++k) {
        const auto found = unchanged.find(list.Line(k));
        if (found == unchanged.end() || found->second.empty()) continue;
        from[static_cast<std::size_t>(k - 1)] = found->second.back();
        found->second.pop_back();
    }
    return from;
}

TransactionStatus Store(ui::ListBuffer& list, const std::string& path) {
    // Lines that hold only part of the month would write back a shorter month.
    if (list.incomplete || list.count > ui::ListBuffer::kSize) return TransactionStatus::TooMany;
    const int count = std::max(0, list.count);
    const std::vector<int> from = OriginsOf(list, count);
    // Each origin goes to one line at most, so the kept ones are moved, not copied; a
    // failed store puts them back, for the next store to find.
    std::vector<std::pair<std::string, std::string>> origins;
    origins.reserve(static_cast<std::size_t>(count));
    try {
        for (int k = 1; k <= count; ++k) {
            const int i = from[static_cast<std::size_t>(k - 1)];
            if (i == kNoOrigin) {
                const std::string& line = list.Line(k);
                origins.emplace_back(line, TransactionFromLine(line).Encode());
            } else {
                origins.push_back(std::move(list.origins[static_cast<std::size_t>(i)]));
            }
        }
        std::vector<std::string_view> items;
        items.reserve(origins.size());
        for (const auto& origin : origins) items.push_back(origin.second);
        CountedFile file(path, TransactionRecord::kLength, Access::Write);
        file.Rewrite(items);
    } catch (...) {
        for (std::size_t k = 0; k < origins.size(); ++k)
            if (const int i = from[k]; i != kNoOrigin) list.origins[static_cast<std::size_t>(i)] = std::move(origins[k]);
        throw;
    }
    list.origins = std::move(origins);
    return TransactionStatus::Done;
}

void StoreCon(const ReconcileKey& key, const ui::ListBuffer& list, const std::string& path) {
    CountedFile file(path, TransactionRecord::kLength, Access::Write);
    const int lines = std::clamp(list.count, 0, ui::ListBuffer::kSize);
    const std::vector<std::string> items = file.Items();
    const int n = static_cast<int>(items.size());
    int k = 0;
    for (int i = 1; i <= n && k < lines; ++i) {
        std::string record = items[static_cast<std::size_t>(i - 1)];
        if (!Selected(TransactionRecord::Decode(record), key)) continue;
        const std::string& line = list.Line(++k);
        record[0] = line.empty() ? ' ' : line[0];
        file.WriteItem(i, record);
    }
}

}  // namespace

TransactionStatus TransactionFile(ui::Toolkit& ui, TransactionMode mode, const std::string& key, double& runningSum,
                                  ui::ListBuffer& list, const std::string& dataDirectory,
                                  const std::string& monthCode) {
    ui::HandlerScope scope(ui::Handler::Utility);
    ui::BusyScope busy(ui);
    const std::string path = MonthFile(dataDirectory, monthCode, kTransactionFile);
    switch (mode) {
    case TransactionMode::Collect: {
        CountedFile file(path, TransactionRecord::kLength, Access::Read);
        return Load(file, list, [](std::string_view) { return true; }, ListLineOf, WhenFull::Stop, true);
    }
    case TransactionMode::Reconcile: {
        const ReconcileKey account = ReadKey(key);
        CountedFile file(path, TransactionRecord::kLength, Access::Read);
        // The sum takes every selected item, also those past the lines the list holds; it
        // changes only once the whole file is read.
        double sum = runningSum;
        const TransactionStatus status = Load(
            file, list,
            [&](std::string_view record) {
                const TransactionRecord item = TransactionRecord::Decode(record);
                if (!Selected(item, account)) return false;
                double signedAmount = item.toCode == account.code ? -item.amount : item.amount;
                if (account.creditCard) signedAmount = -signedAmount;
                sum += signedAmount;
                return true;
            },
            ListLineOf, WhenFull::ReadOn);
        runningSum = sum;
        return status;
    }
    case TransactionMode::Taxes: {
        CountedFile file(path, TransactionRecord::kLength, Access::Read);
        // After the lines the list holds: a tax list holds the earlier months above.
        return Load(
            file, list, IsTaxItem, [](std::string_view record) { return TaxLine(TransactionView::Of(record)); },
            WhenFull::ReadOn, false, list.count);
    }
    case TransactionMode::Store:
        return Store(list, path);
    case TransactionMode::StoreCon:
        StoreCon(ReadKey(key), list, path);
        return TransactionStatus::Done;
    }
    return TransactionStatus::Done;
}

}  // namespace store
