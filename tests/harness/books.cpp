/*
 * Lets tests read, extend and replace the record files under DATA, and capture a folder's contents
 * for comparison. The record helpers open a CountedFile for the call, with the length of the
 * record type they encode or decode, and keep no state between calls. Their paths begin at DATA,
 * whereas the snapshots walk a directory handed in by the caller.
 */
#include "tests/harness/books.h"

#include <fstream>
#include <iterator>

#include "store/books_lock.h"
#include "store/counted_file.h"
#include "store/fields.h"

namespace testing_support {

namespace {
// Month "JAN" and kind "DAY" give DATA\JAN\DAY.DAT.
std::string KindFile(const std::string& month, const std::string& kind) { return "DATA\\" + month + "\\" + kind + ".DAT"; }
}  // namespace

store::MonthAccount MonthItem(const std::string& month, const std::string& kind, int item) {
    // Items are numbered from 1 to Count(), as the loops in AccountIn and DayItems run.
    store::CountedFile file(KindFile(month, kind), store::MonthAccount::kLength);
    return store::MonthAccount::Decode(file.Item(item));
}

int MonthCount(const std::string& month, const std::string& kind) {
    return store::CountedFile(KindFile(month, kind), store::MonthAccount::kLength).Count();
}

store::MonthAccount AccountIn(const std::string& month, const std::string& kind, const std::string& code) {
    store::CountedFile file(KindFile(month, kind), store::MonthAccount::kLength);
    for (int i = 1; i <= file.Count(); ++i) {
        const auto account = store::MonthAccount::Decode(file.Item(i));
        // Codes are compared whole, padding included, and the first match wins.
        if (account.code == code) return account;
    }
    // An unknown code yields a default MonthAccount, not a failure, so a test should check the
    // code it gets back.
    return {};
}

store::CatalogueItem CatalogueItemAt(int item) {
    store::CountedFile file("DATA\\CAT.DAT", store::CatalogueItem::kLength);
    return store::CatalogueItem::Decode(file.Item(item));
}

int CatalogueCount() { return store::CountedFile("DATA\\CAT.DAT", store::CatalogueItem::kLength).Count(); }

// Adds the account to the catalogue and to its kind's file in each of kMonths, with the same
// balance throughout. Nothing looks for an existing code: a second call with the same code and
// kind appends again, and AccountIn still finds the earlier record.
void AddAccount(const std::string& name, const std::string& code, const std::string& kind, double balance) {
    store::CountedFile("DATA\\CAT.DAT", store::CatalogueItem::kLength)
        .Append(store::CatalogueItem{name, code, balance, kind}.Encode());
    for (const char* month : kMonths)
        store::CountedFile(KindFile(month, kind), store::MonthAccount::kLength)
            .Append(store::MonthAccount{name, code, balance}.Encode());
}

store::TransactionRecord Payment(const std::string& day, const std::string& memo, double amount) {
    // Only day, memo and amount vary. The memo is fitted by TextField to 24, while the day is
    // stored as passed and so must already have its field's form.
    return {" ", " ", day, "CH", "ME", "    ", store::TextField(memo, 24), "37", " 1", " 0", amount};
}

void WriteKind(const std::string& month, const std::string& kind, const std::vector<store::MonthAccount>& accounts) {
    std::vector<std::string> records;
    for (const auto& account : accounts) records.push_back(account.Encode());
    store::CountedFile(KindFile(month, kind), store::MonthAccount::kLength).Rewrite(records);
}

std::map<std::string, std::string> BooksSnapshot(const std::filesystem::path& programDirectory) {
    return FolderSnapshot(programDirectory / "DATA");
}

std::map<std::string, std::string> FolderSnapshot(const std::filesystem::path& root, const std::string& prefix) {
    std::map<std::string, std::string> files;
    // A missing folder gives the same empty map as an empty one; without this check the iterator
    // would throw.
    if (!std::filesystem::exists(root)) return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::string name = prefix + std::filesystem::relative(entry.path(), root).string();
        // The lock file says which program has the books open; it is none of the books.
        if (entry.path().filename() == store::kLockName) continue;
        // Folders get an entry of their own, so that an empty one appearing or vanishing also
        // changes the snapshot.
        if (entry.is_directory()) {
            files[name] = "<folder>";
            continue;
        }
        // Binary mode keeps the bytes exact, with no line-end translation.
        std::ifstream file(entry.path(), std::ios::binary);
        files[name] = {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    return files;
}

std::vector<store::TransactionRecord> DayItems(const std::string& month) {
    store::CountedFile file(KindFile(month, "DAY"), store::TransactionRecord::kLength);
    std::vector<store::TransactionRecord> items;
    for (int i = 1; i <= file.Count(); ++i) items.push_back(store::TransactionRecord::Decode(file.Item(i)));
    return items;
}

// Takes the list in the form DayItems returns, so a test can read a month, alter items and write
// them back in order.
void WriteDay(const std::string& month, const std::vector<store::TransactionRecord>& items) {
    std::vector<std::string> records;
    for (const auto& item : items) records.push_back(item.Encode());
    store::CountedFile(KindFile(month, "DAY"), store::TransactionRecord::kLength).Rewrite(records);
}

}  // namespace testing_support
