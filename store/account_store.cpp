/*
 * Loads accounts from the month files into the caller's table and writes single accounts back to
 * those files and to the catalogue. AccountStore picks one helper by mode; helpers that are given
 * only a code go through KindOf first, since the catalogue gives the kind and the kind names the
 * month file to open. A change to a stored account reads its record, patches bytes at fixed
 * offsets and writes the record back to the same item. Refusals come back through storeStatus,
 * which the caller has to test after the call.
 */
#include "store/account_store.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "store/counted_file.h"
#include "store/data_paths.h"
#include "store/fields.h"
#include "store/records.h"
#include "ui/error_handling.h"
#include "ui/number_text.h"
#include "ui/pause.h"

namespace store {

namespace {

// Byte offsets of the fields that the writing modes change in place; the other bytes of
// a record stay as stored.
constexpr std::size_t kNameAt = 0, kNameWidth = 24;
constexpr std::size_t kCodeAt = 24, kCodeWidth = 2;
// An amount takes 8 bytes, so the balance fills bytes 26 to 33 and the budget bytes 34 to 41.
constexpr std::size_t kBalanceAt = 26, kBudgetAt = 34;

// TextField brings the value to the field's width, so the record keeps its length and the later
// fields keep their offsets.
void PutText(std::string& record, std::size_t offset, std::size_t width, std::string_view value) {
    record.replace(offset, width, TextField(value, static_cast<int>(width)));
}

void PutAmount(std::string& record, std::size_t offset, double amount) {
    record.replace(offset, 8, EncodeAmount(amount));
}

// A field shorter than two characters is filled with blanks, so the result has two characters
// whatever the record holds.
std::string CodeOf(std::string_view record) {
    std::string code(FieldAt(record, kCodeAt, kCodeWidth));
    code.resize(kCodeWidth, ' ');
    return code;
}

// A code as a record holds it: two characters, cut or filled with blanks.
std::string StoredCode(std::string_view code) { return TextField(code, static_cast<int>(kCodeWidth)); }

// The first item whose code is exactly `code`.
std::optional<int> FindCode(CountedFile& file, std::string_view code) {
    const std::vector<std::string> items = file.Items();
    // Items are numbered from 1 but the vector from 0: a match at index 4 returns item 5, ready
    // for Item and WriteItem. The comparison is exact, so a one-character code such as "A" does
    // not match a stored "A ".
    for (std::size_t i = 0; i < items.size(); ++i)
        if (CodeOf(items[i]) == code) return static_cast<int>(i) + 1;
    return std::nullopt;
}

// The kind of the catalogue item coded `code`.
std::optional<std::string> KindOf(const std::string& dataDirectory, std::string_view code) {
    // The catalogue is read anew on each call and nothing is kept between calls, so a code changed
    // by Adjust is seen by the next lookup.
    CountedFile catalogue(DataFile(dataDirectory, "CAT.DAT"), CatalogueItem::kLength, Access::Read);
    const auto item = FindCode(catalogue, code);
    if (!item) return std::nullopt;
    return CatalogueItem::Decode(catalogue.Item(*item)).kind;
}

// Right-aligns the count in three characters and adds a comma: 3 gives "  3," and 100 gives
// "100,". A kind can load no more than the table's 100 accounts, so the text stays four characters
// wide, which KindCount relies on.
std::string CountText(int count) {
    std::string digits = std::to_string(count);
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), ' ');
    return digits + ",";
}

// Fills the table from element 1 on: k runs across all the kinds, while loaded starts again for
// each one. Elements above the final k keep what they held before the call, so readers must stop
// at count.
void Load(StoreMode mode, std::string& key, AccountTable& table, int& count, int& storeStatus,
          const std::string& dataDirectory, const std::string& monthCode) {
    // Copied first, because key is both the kind list and the place where the count text is built.
    const std::string kinds = key;
    key.clear();
    int k = 0;
    // When the kinds hold more than the table, the first accounts in list and file order
    // are loaded and the count text tells how many of each.
    for (std::size_t position = 0; position < kinds.size(); position += 4) {
        // A kind takes three characters and its separator one, hence the step of 4: "BAN,CRC"
        // gives BAN at 0 and CRC at 4.
        const std::string kind = kinds.substr(position, 3);
        if (storeStatus == kStoreTableFull) {
            // Later kinds keep their place in the count text; their files are not opened.
            key += CountText(0);
            continue;
        }
        CountedFile file(KindFile(dataDirectory, monthCode, kind), MonthAccount::kLength, Access::Read);
        const AccountKind* named = KindNamed(kind);
        const std::vector<std::string> items = file.Items();
        const int n = static_cast<int>(items.size());
        int loaded = 0;
        for (int i = 1; i <= n; ++i) {
            // Tested before an account is stored, so the table counts as full only when a further
            // account turns up; exactly 100 accounts leave the status at kStoreDone.
            if (k == AccountTable::kSize) {
                storeStatus = kStoreTableFull;
                break;
            }
            ++k;
            ++loaded;
            const MonthAccount account = MonthAccount::Decode(items[static_cast<std::size_t>(i - 1)]);
            table.accountNames[k] = account.name;
            table.accountCodes[k] = account.code;
            switch (mode) {
            case StoreMode::Collect:
                // Collect leaves secondValues as it was, so a caller must not read it after this
                // mode.
                table.firstValues[k] = account.balance;
                break;
            case StoreMode::CollBud:
                table.firstValues[k] = account.monthTotal;
                table.secondValues[k] = account.budget;
                break;
            case StoreMode::CollCat:
                // A kind that KindNamed does not know keeps the plain name; the values are then
                // filled as in the modes below.
                if (named) table.accountNames[k] += named->listLabel;
                [[fallthrough]];
            case StoreMode::CollNtw:
            case StoreMode::CollIne:
            default:
                table.firstValues[k] = account.balance;
                table.secondValues[k] = account.monthTotal;
                break;
            }
        }
        key += CountText(loaded);
    }
    count = k;
}

// The code must be both in the catalogue, which gives its kind, and in that kind's month file,
// which gives the amounts. If either lacks it, the table is left untouched.
void Find(StoreMode mode, const std::string& key, AccountTable& table, int& storeStatus,
          const std::string& dataDirectory, const std::string& monthCode) {
    const auto kind = KindOf(dataDirectory, key);
    if (!kind) {
        storeStatus = kStoreCodeRefused;
        return;
    }
    CountedFile file(KindFile(dataDirectory, monthCode, *kind), MonthAccount::kLength, Access::Read);
    const auto item = FindCode(file, key);
    if (!item) {
        storeStatus = kStoreCodeRefused;
        return;
    }
    const MonthAccount account = MonthAccount::Decode(file.Item(*item));
    table.accountNames[1] = account.name;
    // The kind, not the code, goes into accountCodes here; the caller already has the code in key.
    table.accountCodes[1] = *kind;
    table.firstValues[1] = mode == StoreMode::FindBud ? account.monthTotal : account.balance;
    table.secondValues[1] = account.budget;
}

void Budget(AccountTable& table, int count, int& storeStatus, const std::string& dataDirectory,
            const std::string& monthCode) {
    // Entries past the table do not exist.
    const int last = std::min(count, AccountTable::kSize);
    // Each entry is written as soon as it is reached. A refused code ends the loop, with the
    // entries before it already written and those after it not tried.
    for (int n = 1; n <= last; ++n) {
        const std::string code = table.accountCodes[n];
        const auto kind = KindOf(dataDirectory, code);
        if (!kind) {
            storeStatus = kStoreCodeRefused;
            return;
        }
        CountedFile file(KindFile(dataDirectory, monthCode, *kind), MonthAccount::kLength, Access::Write);
        const auto item = FindCode(file, code);
        if (!item) {
            storeStatus = kStoreCodeRefused;
            return;
        }
        std::string record = file.Item(*item);
        // Only the eight budget bytes change, so the balance and the month total stay as stored.
        PutAmount(record, kBudgetAt, table.secondValues[n]);
        file.WriteItem(*item, record);
    }
}

void Create(const std::string& key, AccountTable& table, int& storeStatus, const std::string& dataDirectory) {
    CountedFile catalogue(DataFile(dataDirectory, "CAT.DAT"), CatalogueItem::kLength, Access::Write);
    // The code as it would be stored is the one that must be free.
    if (FindCode(catalogue, StoredCode(table.accountCodes[1]))) {
        storeStatus = kStoreCodeRefused;
        return;
    }
    // Here key is the kind of the new account, which KindOf later reads back to find the month
    // file.
    catalogue.Append(CatalogueItem{table.accountNames[1], table.accountCodes[1], table.firstValues[1], key}.Encode());
}

// Looks nothing up and so takes no storeStatus: the value set by AccountStore before the switch
// stands.
void Distrib(const std::string& key, AccountTable& table, const std::string& dataDirectory,
             const std::string& monthCode) {
    CountedFile file(KindFile(dataDirectory, monthCode, key), MonthAccount::kLength, Access::Write);
    file.Append(
        MonthAccount{table.accountNames[1], table.accountCodes[1], table.firstValues[1], table.secondValues[1], 0}
            .Encode());
}

void Adjust(AccountTable& table, int& storeStatus, const std::string& dataDirectory) {
    CountedFile catalogue(DataFile(dataDirectory, "CAT.DAT"), CatalogueItem::kLength, Access::Write);
    // The new code is brought to two characters but the old one is compared as given, so element 2
    // must hold the code at its full stored width.
    const std::string newCode = StoredCode(table.accountCodes[1]);
    const std::string& oldCode = table.accountCodes[2];
    // With a changed code any holder of the new code is another account.
    if (newCode != oldCode && FindCode(catalogue, newCode)) {
        storeStatus = kStoreCodeRefused;
        return;
    }
    const auto item = FindCode(catalogue, oldCode);
    if (!item) {
        storeStatus = kStoreCodeRefused;
        return;
    }
    std::string record = catalogue.Item(*item);
    PutText(record, kNameAt, kNameWidth, table.accountNames[1]);
    PutText(record, kCodeAt, kCodeWidth, newCode);
    catalogue.WriteItem(*item, record);
}

// Here count is a switch and not a number of entries: 1 overwrites the balance too, and another
// value leaves it as stored.
void AdjDist(const std::string& key, AccountTable& table, int count, int& storeStatus,
             const std::string& dataDirectory, const std::string& monthCode) {
    CountedFile file(KindFile(dataDirectory, monthCode, key), MonthAccount::kLength, Access::Write);
    const auto item = FindCode(file, table.accountCodes[2]);
    if (!item) {
        storeStatus = kStoreCodeRefused;
        return;
    }
    std::string record = file.Item(*item);
    PutText(record, kNameAt, kNameWidth, table.accountNames[1]);
    PutText(record, kCodeAt, kCodeWidth, table.accountCodes[1]);
    if (count == 1) PutAmount(record, kBalanceAt, table.firstValues[1]);
    file.WriteItem(*item, record);
}

}  // namespace

int KindCount(const std::string& countText, int k) {
    const auto at = static_cast<std::size_t>(4 * (k - 1));
    // In "  3,  0," kind 1 starts at 0 and gives 3, and kind 2 starts at 4 and gives 0. Kind 3
    // would start at 8, the end of the text, and gives 0 without reading, as does a k below 1.
    if (k < 1 || at >= countText.size()) return 0;
    return static_cast<int>(ui::ReadNumber(countText.substr(at, 3)));
}

void AccountStore(ui::Toolkit& ui, StoreMode mode, std::string& key, AccountTable& table, int& count,
                  int& storeStatus, const std::string& dataDirectory, const std::string& monthCode) {
    ui::HandlerScope scope(ui::Handler::Utility);
    ui::BusyScope busy(ui);
    // Set before the switch because the helpers write the status only for a refusal or a full
    // table. Load also tests it as it runs: a kStoreTableFull left from an earlier call would make
    // it skip every kind.
    storeStatus = kStoreDone;
    switch (mode) {
    case StoreMode::Collect:
    case StoreMode::CollBud:
    case StoreMode::CollCat:
    case StoreMode::CollNtw:
    case StoreMode::CollIne:
        Load(mode, key, table, count, storeStatus, dataDirectory, monthCode);
        break;
    case StoreMode::Find:
    case StoreMode::FindBud:
        Find(mode, key, table, storeStatus, dataDirectory, monthCode);
        break;
    case StoreMode::Budget:
        Budget(table, count, storeStatus, dataDirectory, monthCode);
        break;
    case StoreMode::Create:
        Create(key, table, storeStatus, dataDirectory);
        break;
    case StoreMode::Distrib:
        Distrib(key, table, dataDirectory, monthCode);
        break;
    case StoreMode::Adjust:
        Adjust(table, storeStatus, dataDirectory);
        break;
    case StoreMode::AdjDist:
        AdjDist(key, table, count, storeStatus, dataDirectory, monthCode);
        break;
    }
}

}  // namespace store
