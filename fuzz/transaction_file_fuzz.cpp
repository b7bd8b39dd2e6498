// Arbitrary bytes as a month's transaction file, and an arbitrary list line. The reading
// modes leave every file as it was and give the lines callers rely on; storing the
// collected list, with lines changed, added, removed or sorted, writes back the very record
// of every line not changed; the reconciliation marks change nothing but cleared bytes;
// a list line and a record turn into each other without losing a text byte.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/sandbox.h"
#include "store/dos_path.h"
#include "store/fields.h"
#include "store/records.h"
#include "store/sort_lines.h"
#include "store/transaction_file.h"
#include "store/transaction_line.h"
#include "ui/error_handling.h"
#include "ui/format_amount.h"
#include "ui/script_backend.h"

namespace {

using fuzzing::Require;
using store::TransactionFromLine;
using store::TransactionListLine;
using store::TransactionMode;
using store::TransactionRecord;
using store::TransactionStatus;

constexpr std::size_t kLength = TransactionRecord::kLength;
constexpr int kMostLines = ui::ListBuffer::kSize;
constexpr std::size_t kTextBytes = 42;  // every record byte before the amount
constexpr std::size_t kAmountAt = kTextBytes;
const std::string kData = "DATA\\";
const std::string kMonth = "JAN";

std::string LineOf(const std::string& record) { return TransactionListLine(TransactionRecord::Decode(record)); }

bool AmountShows(double amount) {
    return std::isfinite(amount) && ui::FormatAmount(amount).size() <= store::kAmountAreaWidth;
}

// A line of any text: the record it stands for keeps every text byte through another
// line and back, and once its amount is one a line can show, line and record are fixed.
void LineRoundTrip(const std::string& line) {
    const TransactionRecord item = TransactionFromLine(line);
    const std::string record = item.Encode();
    Require(record.size() == kLength, "a record of 50 bytes");
    Require(TransactionRecord::Decode(record).Encode() == record, "decode and encode give the record back");
    Require(item.amount == store::LineAmount(line), "the amount is the number in the amount area");
    const std::string shown = TransactionListLine(item);
    Require(shown.size() == store::kListLineLength, "a list line of 84 characters");
    Require(TransactionFromLine(shown).Encode().compare(0, kTextBytes, record, 0, kTextBytes) == 0,
            "the text fields survive a list line");
    const std::string tax = store::TaxLine(item);
    Require(tax.size() <= kTextBytes + store::kAmountAreaWidth && shown.compare(0, tax.size(), tax) == 0,
            "the tax line is the list line up to its amount");
    if (AmountShows(item.amount))
        Require(TransactionListLine(TransactionFromLine(shown)) == shown, "a shown line reads back as itself");
}

void RequireUntouched(const fuzzing::Files& before, const std::filesystem::path& data, const char* what) {
    Require(fuzzing::Snapshot(data) == before, what);
}

// Whether `lines` (first `count` characters of each) is a subsequence of `of`.
bool InOrderAmong(const std::vector<std::string>& lines, const std::vector<std::string>& of, std::size_t count) {
    std::size_t j = 0;
    for (const std::string& line : lines) {
        while (j < of.size() && of[j].compare(0, count, line, 0, count) != 0) ++j;
        if (j == of.size()) return false;
        ++j;
    }
    return true;
}

std::vector<std::string> LinesOf(const ui::ListBuffer& list) {
    std::vector<std::string> lines;
    for (int k = 1; k <= list.count; ++k) lines.push_back(list.Line(k));
    return lines;
}

struct Reconciled {
    TransactionStatus status;
    std::vector<std::string> lines;
    double sum;
};

Reconciled Reconcile(ui::Toolkit& ui, const std::string& key) {
    double sum = 0;
    const TransactionStatus status = store::TransactionFile(ui, TransactionMode::Reconcile, key, sum, ui.list, kData, kMonth);
    Require(ui.list.count >= 0 && ui.list.count <= kMostLines, "count within the list");
    return {status, LinesOf(ui.list), sum};
}

// What the fuzzer does to the collected list before it is stored.
enum class Change { Edit, Remove, Add };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static fuzzing::ProgramDirectory sandbox;
    ui::ResponderScope responder([](ui::Handler, ui::Step, const ui::DosError&) { return ui::Resume::Skip; });
    fuzzing::InputScope run;
    ui::Toolkit ui{std::make_unique<ui::ScriptBackend>()};
    const std::filesystem::path data = sandbox.directory / "DATA";
    const std::filesystem::path day = data / "JAN" / "DAY.DAT";
    std::error_code error;
    std::filesystem::remove_all(data, error);
    std::filesystem::create_directories(data / "JAN");

    FuzzedDataProvider input(bytes, size);
    const bool tile = input.ConsumeIntegralInRange(0, 31) == 31;  // long loads are slow: one input in 32
    const int keySource = input.ConsumeIntegralInRange(0, 3);
    const bool shortKey = input.ConsumeBool();  // "CH 1": only the last character names the register
    const std::uint64_t marks = input.ConsumeIntegral<std::uint64_t>();
    const char mark = input.PickValueInArray({'C', ' ', 'c', '\0'});
    struct Step {
        Change change;
        int line;
        std::size_t at;
    };
    std::vector<Step> steps(input.ConsumeIntegralInRange(0, 3));
    for (Step& step : steps)
        step = {input.PickValueInArray({Change::Edit, Change::Remove, Change::Add}), input.ConsumeIntegral<std::uint16_t>(),
                input.ConsumeIntegralInRange<std::size_t>(0, store::kListLineLength - 1)};
    const bool sort = input.ConsumeBool();
    const std::string anyLine = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(0, 90));
    std::string file = input.ConsumeRemainingBytesAsString();

    // Counts far past the end only add zero records; past the list's size, the whole
    // records are repeated so that loads are cut short without very long inputs.
    if (file.size() >= 2 && store::DecodeCount(file) > kMostLines + 20)
        file.replace(0, 2, store::EncodeCount(store::DecodeCount(file) % (kMostLines + 21)).substr(0, 2));
    if (tile && file.size() >= 2 * kLength) {
        const std::string records = file.substr(kLength, (file.size() / kLength - 1) * kLength);
        const std::size_t whole = file.size() / kLength * kLength;
        file.resize(whole);
        // The copies get small amounts: formatting a huge one is slow and was done once.
        for (std::size_t i = 0; file.size() < (kMostLines + 12) * kLength; i = (i + 1) % (records.size() / kLength))
            file += records.substr(i * kLength, kAmountAt) + store::EncodeAmount(static_cast<double>(file.size() % 9973) / 100);
        file.replace(0, 2, store::EncodeCount(kMostLines + 11 - static_cast<int>(marks % 4)).substr(0, 2));
    }
    if (!file.empty()) fuzzing::Put(day, file);
    const fuzzing::Files before = fuzzing::Snapshot(data);
    const bool damaged = fuzzing::Damaged(file, kLength);

    LineRoundTrip(anyLine);
    const std::vector<std::string> items = fuzzing::ItemsOf(file, kLength);
    std::vector<std::string> all;
    for (const std::string& record : items) {
        all.push_back(LineOf(record));
        if (all.size() <= 16) LineRoundTrip(all.back());
        Require(TransactionFromLine(all.back()).Encode().compare(0, kTextBytes, record, 0, kTextBytes) == 0,
                "a list line shows every text byte of its record");
    }
    const int n = static_cast<int>(items.size());
    const bool tooMany = n > kMostLines;

    // Collect: the items in file order, as far as the list holds them.
    double untouched = 12.5;
    ui::ListBuffer& list = ui.list;
    TransactionStatus status = store::TransactionFile(ui, TransactionMode::Collect, "", untouched, list, kData, kMonth);
    Require(untouched == 12.5, "collect leaves the running sum");
    Require((status == TransactionStatus::TooMany) == tooMany && list.incomplete == tooMany, "a cut load says so");
    Require(list.count == std::min(n, kMostLines), "collect holds every item that fits");
    Require(list.origins.size() == static_cast<std::size_t>(list.count), "each line keeps its record");
    for (int k = 1; k <= list.count; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        Require(list.Line(k) == all[i] && list.origins[i].first == all[i] && list.origins[i].second == items[i],
                "line k is item k");
    }
    RequireUntouched(before, data, "collect writes nothing");
    Require(run.About("JAN\\DAY.DAT") == (damaged ? 1 : 0), "a damaged file is told of once");

    // Reconcile: the uncleared items of the account, the same on either register but for
    // the sign of the sum.
    std::string code = anyLine.substr(0, 2);
    if (keySource > 0 && n > 0) code = items[marks % static_cast<std::size_t>(n)].substr(keySource == 1 ? 4 : 6, 2);
    code.resize(2, ' ');
    const Reconciled bank = Reconcile(ui, code + "  0");
    for (const std::string& line : bank.lines) {
        Require(line[0] != 'C' && (line.compare(7, 2, code) == 0 || line.compare(10, 2, code) == 0),
                "reconcile takes uncleared items of the account");
    }
    Require(InOrderAmong(bank.lines, all, store::kListLineLength), "reconcile keeps file order");
    const Reconciled card = Reconcile(ui, code + (shortKey ? " 1" : "  1"));
    Require(card.lines == bank.lines && card.status == bank.status, "both registers take the same items");
    Require(card.sum == -bank.sum || (std::isnan(card.sum) && std::isnan(bank.sum)), "a card register negates the sum");
    RequireUntouched(before, data, "reconcile writes nothing");

    // Taxes: the tax items in file order, each its list line up to the amount.
    untouched = 12.5;
    list.count = 0;  // the tax lines follow what the list holds
    status = store::TransactionFile(ui, TransactionMode::Taxes, "", untouched, list, kData, kMonth);
    Require(untouched == 12.5, "taxes leave the running sum");
    const int taxItems = static_cast<int>(std::count_if(items.begin(), items.end(), [](const std::string& record) {
        return record[1] != ' ' && record[1] != '\0';
    }));
    Require(list.count == std::min(taxItems, kMostLines) && (status == TransactionStatus::TooMany) == (taxItems > kMostLines),
            "taxes count the tax items");
    std::vector<std::string> taxLines = LinesOf(list);
    for (const std::string& line : taxLines)
        Require(line.size() <= kTextBytes + store::kAmountAreaWidth && line[2] != ' ' && line[2] != '\0',
                "a tax line is of a tax item");
    Require(InOrderAmong(taxLines, all, kTextBytes), "tax lines keep file order");
    RequireUntouched(before, data, "taxes write nothing");

    // Store of the collected list, changed here and there, then collect again.
    untouched = 12.5;
    status = store::TransactionFile(ui, TransactionMode::Collect, "", untouched, list, kData, kMonth);
    std::map<std::string, int> original;
    for (int k = 1; k <= list.count; ++k) ++original[list.Line(k)];
    for (const Step& step : steps) {
        if (list.count == 0 && step.change != Change::Add) continue;
        const int k = list.count == 0 ? 1 : 1 + step.line % list.count;
        if (step.change == Change::Remove) {
            for (int j = k; j < list.count; ++j) list.Line(j) = list.Line(j + 1);
            list.Line(list.count--).clear();
            continue;
        }
        std::string changed = step.change == Change::Add || list.count == 0 ? std::string(store::kListLineLength, ' ') : list.Line(k);
        changed.replace(step.at, std::min(anyLine.size(), changed.size() - step.at), anyLine.substr(0, changed.size() - step.at));
        if (step.change == Change::Edit) changed[step.at] ^= 1;  // changed, even when anyLine is empty
        if (original.count(changed)) continue;                    // would stand for a loaded record
        if (step.change == Change::Add) {
            if (list.count == kMostLines) continue;
            list.Line(++list.count) = changed;
        } else {
            list.Line(k) = changed;
        }
    }
    if (sort) store::SortLines(store::SortMode::Tran, list, list.count);
    const std::vector<std::string> stored = LinesOf(list);
    status = store::TransactionFile(ui, TransactionMode::Store, "", untouched, list, kData, kMonth);
    Require(untouched == 12.5, "store leaves the running sum");
    if (tooMany) {
        Require(status == TransactionStatus::TooMany, "a cut list is not stored");
        RequireUntouched(before, data, "a cut list writes nothing");
    } else {
        Require(status == TransactionStatus::Done, "a whole list is stored");
        // A line not changed stands for the next of the records loaded with its text.
        std::map<std::string, std::deque<std::string>> loaded;
        for (std::size_t i = 0; i < items.size(); ++i) loaded[all[i]].push_back(items[i]);
        std::vector<std::string> records;
        std::vector<bool> kept;
        for (const std::string& line : stored) {
            auto& pool = loaded[line];
            kept.push_back(!pool.empty());
            records.push_back(pool.empty() ? TransactionFromLine(line).Encode() : pool.front());
            if (!pool.empty()) pool.pop_front();
        }
        const std::string after = fuzzing::Get(day);
        const std::size_t count = stored.size();
        const std::size_t whole = file.size() / kLength;
        Require(after.size() == std::max(whole, count + 1) * kLength, "the file keeps its whole records");
        Require(after.compare(0, 3, store::EncodeCount(static_cast<int>(count))) == 0, "the count of the lines");
        std::string first = file.substr(0, kLength);
        first.resize(kLength, '\0');
        Require(after.compare(3, kLength - 3, first, 3, kLength - 3) == 0, "the rest of record 1 stays");
        for (std::size_t i = 0; i < count; ++i)
            Require(after.compare((i + 1) * kLength, kLength, records[i]) == 0, "each line as its record");
        if (after.size() > (count + 1) * kLength)
            Require(after.substr((count + 1) * kLength) == file.substr((count + 1) * kLength, after.size() - (count + 1) * kLength),
                    "records past the count stay");

        status = store::TransactionFile(ui, TransactionMode::Collect, "", untouched, list, kData, kMonth);
        Require(status == TransactionStatus::Done && list.count == static_cast<int>(count), "the stored lines load again");
        for (std::size_t i = 0; i < count; ++i) {
            const std::string& line = list.Line(static_cast<int>(i) + 1);
            Require(line == (kept[i] ? stored[i] : TransactionListLine(TransactionFromLine(stored[i]))),
                    "a stored line loads as itself");
            Require(list.origins[i].second == records[i], "and with its record");
        }
        status = store::TransactionFile(ui, TransactionMode::Store, "", untouched, list, kData, kMonth);
        Require(status == TransactionStatus::Done && fuzzing::Get(day) == after, "storing what was loaded changes nothing");
    }

    // StoreCon on the first file with the bank register's lines, some marked: only the
    // cleared bytes of the selected items change.
    if (!file.empty()) fuzzing::Put(day, file);
    else std::filesystem::remove(day, error);
    list.Clear();
    for (std::size_t k = 0; k < bank.lines.size(); ++k) {
        list.Line(static_cast<int>(k) + 1) = bank.lines[k];
        if (marks >> (k % 64) & 1) list.Line(static_cast<int>(k) + 1)[0] = mark;
    }
    list.count = static_cast<int>(bank.lines.size());
    std::string expected = file;
    std::size_t k = 0;
    for (std::size_t i = 0; i < items.size() && k < bank.lines.size(); ++i) {
        const std::string& record = items[i];
        if (record[0] == 'C' || (record.compare(4, 2, code) != 0 && record.compare(6, 2, code) != 0)) continue;
        expected[(i + 1) * kLength] = list.Line(static_cast<int>(++k))[0];
    }
    store::TransactionFile(ui, TransactionMode::StoreCon, code + "  0", untouched, list, kData, kMonth);
    Require(fuzzing::Get(day) == expected, "the marks change only cleared bytes of the selected items");
    return 0;
}
