#include "store/copy_data_files.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <vector>

#include "store/books_files.h"
#include "store/books_lock.h"
#include "store/change_journal.h"
#include "store/counted_file.h"
#include "store/data_paths.h"
#include "store/dos_path.h"
#include "store/fields.h"
#include "store/last_use_file.h"
#include "store/record_file.h"
#include "store/records.h"
#include "ui/date_text.h"
#include "ui/dos_error.h"
#include "ui/error_handling.h"

namespace store {

namespace {

constexpr std::size_t kNameWidth = 24;
constexpr std::size_t kBalanceAt = 26, kBudgetAt = 34, kAmountWidth = 8;
static_assert(kBalanceAt + kAmountWidth == kBudgetAt && kBudgetAt + 2 * kAmountWidth == MonthAccount::kLength);
constexpr std::size_t kPaidAt = ReminderRecord::kLength - 1;
constexpr int kOwnerRecords = 4;
constexpr int kProgressWidth = 36;
// The progress is shown at most ten times a second: a frame costs more than a small file.
constexpr double kProgressInterval = 0.1;
constexpr double kSecondsPerDay = 86400.0;

bool IsBalanceSheetKind(std::string_view kind) {
    return kind == "BAN" || kind == "CRC" || kind == "AST" || kind == "LIA";
}

// One copy in progress.
struct Copy {
    ui::Toolkit& ui;
    CopyMode mode;
    const std::string& source;
    const std::string& destination;
    CopiedBooks& copied;

    bool shown = false;    // a frame of the progress was shown
    double shownAt = 0;    // when, on the console's clock

    void Busy() const { ui.console.PrintAt(19, 2, mode == CopyMode::Transfer ? "Transfering . . ." : "Copying . . .   "); }
    void Progress(std::string_view text) const { ui.console.PrintAt(20, 2, text); }
    // The screen holds the progress of the file at hand; it is seen as the copy goes, not
    // only at the next wait for a key, though not more often than the eye follows.
    void Show() {
        const double now = ui.console.Seconds();
        double since = now - shownAt;
        if (since < 0) since += kSecondsPerDay;  // past midnight
        if (shown && since < kProgressInterval) return;
        ui.console.Present();
        shown = true;
        shownAt = now;
    }
    // The last progress is seen however short the copy was.
    void ShowLast() { ui.console.Present(); }
};

// A counted file of the source as read.
struct SourceFile {
    std::string count;  // the 3 bytes of its count record
    CountedFile::ItemBytes items;
    bool there() const { return !items.bytes.empty(); }  // an empty file holds no more than a missing one
    std::string_view Item(int i, int length) const { return items.Item(i, static_cast<std::size_t>(length)); }
    // Items 1 to count, one after the other, as stored.
    std::string_view Items(int length) const {
        if (items.count == 0) return {};
        const auto size = static_cast<std::size_t>(length);
        return std::string_view(items.bytes).substr(size, static_cast<std::size_t>(items.count) * size);
    }
};

SourceFile ReadSource(const std::string& dosPath, int length) {
    SourceFile file{{}, CountedFile(dosPath, length, Access::Read).ReadItems()};
    const std::string& bytes = file.items.bytes;
    if (bytes.empty()) file.count.assign(3, '\0');  // a missing file reads as zeros
    else if (DecodeCount(bytes) == file.items.count) file.count = bytes.substr(0, 3);
    else file.count = EncodeCount(file.items.count);  // damaged: the items it holds
    return file;
}

// The destination file becomes `bytes`, in one step. A file that holds them already is not
// written again, and one that is missing where the source's is too is not made: either
// way the books read the same.
void Overwrite(RecordFile& file, const std::string& old, const std::string& bytes, bool sourceThere) {
    if (file.isOpen() ? bytes == old : !sourceThere) return;
    file.Replace(bytes);
}

// The destination's count record gets `from`'s count in its first 3 bytes and its items
// become `items`, whole records one after the other; every other byte stays, records past
// the count included. The new bytes are put together once, in order.
void WriteItems(const std::string& dosPath, int length, const SourceFile& from, std::string_view items) {
    RecordFile file(dosPath, length);
    const auto size = static_cast<std::size_t>(length);
    const std::string old = file.ReadAll();
    const std::size_t itemsEnd = size + items.size();
    std::string bytes;
    bytes.reserve(std::max(old.size(), itemsEnd));
    bytes += from.count;
    const std::string_view countRecord = std::string_view(old).substr(0, size);
    if (countRecord.size() > bytes.size()) bytes += countRecord.substr(bytes.size());
    bytes.resize(size, '\0');
    bytes += items;
    if (old.size() > itemsEnd) bytes.append(old, itemsEnd);
    Overwrite(file, old, bytes, from.there());
}

// A transferred account: name and code as they were, the budget kept, the month total 0,
// and the balance `balance` (the stored bytes of December's, or 0).
void AppendTransferredAccount(std::string& records, std::string_view item, std::string_view balance) {
    records += item.substr(0, kBalanceAt);
    records += balance;
    records += item.substr(kBudgetAt, kAmountWidth);
    records += EncodeAmount(0);
}

void CopyAccounts(Copy& copy, std::string_view kind) {
    const std::string zero = EncodeAmount(0);
    // December's balances by item position, as stored; as many as the kind has.
    std::vector<std::string> decemberBalances;
    for (std::string_view month : kCopyMonths) {
        const SourceFile from = ReadSource(KindFile(copy.source, month, kind), MonthAccount::kLength);
        const int count = from.items.count;
        const bool opening = month == "JAN" && IsBalanceSheetKind(kind);
        if (month == "JAN") copy.copied.accounts += count;
        std::string transferred;
        if (copy.mode == CopyMode::Transfer) transferred.reserve(static_cast<std::size_t>(count) * MonthAccount::kLength);
        for (int i = 1; i <= count; ++i) {
            const std::string_view item = from.Item(i, MonthAccount::kLength);
            const auto position = static_cast<std::size_t>(i - 1);
            if (month == "DEC") decemberBalances.emplace_back(item.substr(kBalanceAt, kAmountWidth));
            if (copy.mode == CopyMode::Transfer) {
                const bool kept = opening && position < decemberBalances.size();
                AppendTransferredAccount(transferred, item, kept ? std::string_view(decemberBalances[position]) : zero);
            }
        }
        // Only the file's last account would be seen before the file is written.
        if (count > 0) {
            const std::string_view name = from.Item(count, MonthAccount::kLength).substr(0, kNameWidth);
            copy.Busy();
            copy.Progress(std::string(month) + "/" + std::string(kind) + "/" + std::string(name) + " ");
        }
        copy.Show();
        const std::string_view items = copy.mode == CopyMode::Backup ? from.Items(MonthAccount::kLength) : transferred;
        WriteItems(KindFile(copy.destination, month, kind), MonthAccount::kLength, from, items);
        copy.Progress(std::string(kProgressWidth, ' '));
    }
}

// A counted file of the data directory or of a month folder, item by item as it is; the
// number of items.
int CopyCounted(Copy& copy, const std::string& name, int length) {
    const SourceFile from = ReadSource(copy.source + name, length);
    copy.Show();
    WriteItems(copy.destination + name, length, from, from.Items(length));
    return from.items.count;
}

void CopyReminders(Copy& copy, std::string_view month) {
    const std::string name = std::string(month) + "\\REMIND.DAT";
    if (copy.mode == CopyMode::Backup) {
        copy.copied.bills += CopyCounted(copy, name, ReminderRecord::kLength);
        return;
    }
    // A new year's bills are all still to pay.
    const SourceFile from = ReadSource(copy.source + name, ReminderRecord::kLength);
    std::string items;
    items.reserve(static_cast<std::size_t>(from.items.count) * ReminderRecord::kLength);
    for (int i = 1; i <= from.items.count; ++i) {
        items += from.Item(i, ReminderRecord::kLength).substr(0, kPaidAt);
        items += ' ';
    }
    copy.copied.bills += from.items.count;
    copy.Show();
    WriteItems(copy.destination + name, ReminderRecord::kLength, from, items);
}

// Records 1 to `records` of a file that is not counted, whole; what lies past them stays.
void CopyRecords(Copy& copy, std::string_view name, int length, int records) {
    RecordFile from(DataFile(copy.source, name), length, Access::Read);
    RecordFile to(DataFile(copy.destination, name), length);
    std::string copied;
    for (int record = 1; record <= records; ++record) copied += from.Read(record);
    const std::string old = to.ReadAll();
    std::string bytes = old;
    bytes.resize(std::max(bytes.size(), copied.size()), '\0');
    bytes.replace(0, copied.size(), copied);
    copy.Show();
    Overwrite(to, old, bytes, from.Size() > 0);
}

// Only the count record: the new year's months start without transactions.
void EmptyTransactions(Copy& copy, std::string_view month) {
    RecordFile file(MonthFile(copy.destination, month, "DAY.DAT"), TransactionRecord::kLength);
    std::string record = file.Read(1);
    const std::string none = EncodeCount(0);
    if (file.isOpen() && record.compare(0, none.size(), none) == 0) return;
    record.replace(0, none.size(), none);
    file.Write(1, record);
}

// A file of the import, whole; a destination's own stays when the source has none.
void CopyImportFile(Copy& copy, std::string_view name) {
    RecordFile from(DataFile(copy.source, name), 1, Access::Read);
    if (!from.isOpen()) return;
    const std::string bytes = from.ReadAll();
    RecordFile to(DataFile(copy.destination, name), 1);
    Overwrite(to, to.ReadAll(), bytes, true);
}

void CopyBooks(Copy& copy) {
    copy.Busy();
    for (std::string_view kind : kCopyKinds) CopyAccounts(copy, kind);
    for (std::string_view month : kMonthCodes) {
        copy.Progress(std::string(month) + "/DAY ");
        const std::string day = std::string(month) + "\\DAY.DAT";
        if (copy.mode == CopyMode::Backup) {
            copy.copied.transactions += CopyCounted(copy, day, TransactionRecord::kLength);
        } else {
            copy.Show();
            EmptyTransactions(copy, month);
        }
    }
    for (std::string_view month : kMonthCodes) {
        copy.Progress(std::string(month) + "/REMIND");
        CopyReminders(copy, month);
    }
    CopyCounted(copy, "CAT.DAT", CatalogueItem::kLength);
    copy.Progress("DEC/PERSON ");
    copy.ShowLast();
    CopyRecords(copy, "PERSON.DAT", kOwnerRecordLength, kOwnerRecords);
    if (copy.mode == CopyMode::Backup) {
        CopyRecords(copy, "LAST.DAT", kLastUseRecordLength, 1);
    } else {
        // The source's last use would date the new books in the year they close.
        const std::chrono::year_month_day newYear{std::chrono::year{copy.copied.year}, std::chrono::January,
                                                  std::chrono::day{1}};
        WriteLastUse(copy.destination, ui::FormatDateText(newYear));
    }
    // What the import has learned goes along, so the new books propose the same accounts.
    for (std::string_view name : kImportFiles) CopyImportFile(copy, name);
}

}  // namespace

int TransferYear(const std::string& today) {
    const auto date = ui::ParseDateText(today);
    if (!date) return 0;
    const int year = static_cast<int>(date->year());
    return date->month() == std::chrono::December ? year + 1 : year;
}

bool HoldsMonthFolders(const std::string& dataDirectory) {
    return std::all_of(kMonthCodes.begin(), kMonthCodes.end(), [&](std::string_view month) {
        std::error_code error;
        return std::filesystem::is_directory(HostPath(dataDirectory + std::string(month)), error);
    });
}

bool SameFolder(const std::string& first, const std::string& second) {
    std::error_code error;
    return std::filesystem::equivalent(HostPath(first), HostPath(second), error);
}

CopyOutcome CopyDataFiles(ui::Toolkit& ui, CopyMode copyMode, const std::string& source,
                          const std::string& destination) {
    CopiedBooks copied;
    return CopyDataFiles(ui, copyMode, source, destination, copied);
}

CopyOutcome CopyDataFiles(ui::Toolkit& ui, CopyMode copyMode, const std::string& source,
                          const std::string& destination, CopiedBooks& copied) {
    ui::HandlerScope utility(ui::Handler::Utility);
    // A source that is not there would copy empty books over the destination's.
    if (!HoldsMonthFolders(source)) return CopyOutcome::NoSourceBooks;
    // Copied onto itself, a transfer would wipe the year it reads.
    if (SameFolder(source, destination)) return CopyOutcome::SameFolder;
    const bool ready = ui::RunStep(ui::Step::Write, [&] {
        if (!HoldsMonthFolders(destination)) throw ui::DosError(76, "no month folders in " + destination);
    });
    if (!ready) return CopyOutcome::NoDestination;
    // A link out of the destination would have the copy write outside it.
    if (const auto link = LinkOutOfBooks(destination)) {
        ui::RunStep(ui::Step::Write, [&] { throw ui::DosError(kChangeRefused, LinkOutRefusal(*link)); });
        return CopyOutcome::NoDestination;
    }

    ui::OrdinaryColours(ui);
    {
        // A failure half-way leaves the destination as it was.
        ChangeScope change(destination);
        RemoveStrayFiles(HostPath(destination), true);
        copied = {};
        if (copyMode == CopyMode::Transfer) copied.year = TransferYear(ui.console.DateText());
        Copy copy{ui, copyMode, source, destination, copied};
        CopyBooks(copy);
    }
    return CopyOutcome::Copied;
}

}  // namespace store
