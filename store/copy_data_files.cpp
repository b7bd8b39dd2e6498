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

    void Busy() const { ui.console.PrintAt(19, 2, mode == CopyMode::Transfer ? "Transfering . . ." : "Copying . . .   "); }
    void Progress(std::string_view text) const { ui.console.PrintAt(20, 2, text); }
    // The progress is seen file by file, not only at the next wait for a key.
    void Show() const { ui.console.Present(); }
};

// A counted file of the source as read.
struct SourceFile {
    std::string count;  // the 3 bytes of its count record
    CountedFile::ItemBytes items;
    bool there() const { return !items.bytes.empty(); }  // an empty file holds no more than a missing one
    std::string_view Item(int i, int length) const { return items.Item(i, static_cast<std::size_t>(length)); }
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
// become `items`; every other byte stays, records past the count included.
void WriteItems(const std::string& dosPath, int length, const SourceFile& from, const std::vector<std::string>& items) {
    RecordFile file(dosPath, length);
    const auto size = static_cast<std::size_t>(length);
    const std::string old = file.ReadAll();
    std::string bytes = old;
    bytes.resize(std::max(bytes.size(), (items.size() + 1) * size), '\0');
    bytes.replace(0, from.count.size(), from.count);
    for (std::size_t i = 0; i < items.size(); ++i) bytes.replace((i + 1) * size, size, items[i]);
    Overwrite(file, old, bytes, from.there());
}

// A transferred account: name and code as they were, the budget kept, the month total 0,
// and the balance `balance` (the stored bytes of December's, or 0).
std::string TransferredAccount(std::string_view item, std::string_view balance) {
    std::string record(item.substr(0, kBalanceAt));
    record += balance;
    record += item.substr(kBudgetAt, kAmountWidth);
    record += EncodeAmount(0);
    return record;
}

void CopyAccounts(const Copy& copy, std::string_view kind) {
    const std::string zero = EncodeAmount(0);
    // December's balances by item position, as stored; as many as the kind has.
    std::vector<std::string> decemberBalances;
    for (std::string_view month : kCopyMonths) {
        const SourceFile from = ReadSource(KindFile(copy.source, month, kind), MonthAccount::kLength);
        const bool opening = month == "JAN" && IsBalanceSheetKind(kind);
        if (month == "JAN") copy.copied.accounts += from.items.count;
        std::vector<std::string> items;
        items.reserve(static_cast<std::size_t>(from.items.count));
        for (int i = 1; i <= from.items.count; ++i) {
            const std::string_view item = from.Item(i, MonthAccount::kLength);
            const auto position = static_cast<std::size_t>(i - 1);
            if (month == "DEC") decemberBalances.emplace_back(item.substr(kBalanceAt, kAmountWidth));
            copy.Busy();
            copy.Progress(std::string(month) + "/" + std::string(kind) + "/" + std::string(item.substr(0, kNameWidth)) + " ");
            if (copy.mode == CopyMode::Backup) {
                items.emplace_back(item);
            } else {
                const bool kept = opening && position < decemberBalances.size();
                items.push_back(TransferredAccount(item, kept ? std::string_view(decemberBalances[position]) : zero));
            }
        }
        copy.Show();
        WriteItems(KindFile(copy.destination, month, kind), MonthAccount::kLength, from, items);
        copy.Progress(std::string(kProgressWidth, ' '));
    }
}

// A counted file of the data directory or of a month folder, item by item as it is; the
// number of items.
int CopyCounted(const Copy& copy, const std::string& name, int length) {
    const SourceFile from = ReadSource(copy.source + name, length);
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(from.items.count));
    for (int i = 1; i <= from.items.count; ++i) items.emplace_back(from.Item(i, length));
    copy.Show();
    WriteItems(copy.destination + name, length, from, items);
    return from.items.count;
}

void CopyReminders(const Copy& copy, std::string_view month) {
    const std::string name = std::string(month) + "\\REMIND.DAT";
    if (copy.mode == CopyMode::Backup) {
        copy.copied.bills += CopyCounted(copy, name, ReminderRecord::kLength);
        return;
    }
    // A new year's bills are all still to pay.
    const SourceFile from = ReadSource(copy.source + name, ReminderRecord::kLength);
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(from.items.count));
    for (int i = 1; i <= from.items.count; ++i)
        items.push_back(std::string(from.Item(i, ReminderRecord::kLength).substr(0, kPaidAt)) + " ");
    copy.copied.bills += from.items.count;
    copy.Show();
    WriteItems(copy.destination + name, ReminderRecord::kLength, from, items);
}

// Records 1 to `records` of a file that is not counted, whole; what lies past them stays.
void CopyRecords(const Copy& copy, std::string_view name, int length, int records) {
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
void EmptyTransactions(const Copy& copy, std::string_view month) {
    RecordFile file(MonthFile(copy.destination, month, "DAY.DAT"), TransactionRecord::kLength);
    std::string record = file.Read(1);
    const std::string none = EncodeCount(0);
    if (file.isOpen() && record.compare(0, none.size(), none) == 0) return;
    record.replace(0, none.size(), none);
    file.Write(1, record);
}

// A file of the import, whole; a destination's own stays when the source has none.
void CopyImportFile(const Copy& copy, std::string_view name) {
    RecordFile from(DataFile(copy.source, name), 1, Access::Read);
    if (!from.isOpen()) return;
    const std::string bytes = from.ReadAll();
    RecordFile to(DataFile(copy.destination, name), 1);
    Overwrite(to, to.ReadAll(), bytes, true);
}

void CopyBooks(const Copy& copy) {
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
        CopyBooks({ui, copyMode, source, destination, copied});
    }
    return CopyOutcome::Copied;
}

}  // namespace store
