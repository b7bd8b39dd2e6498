// Arbitrary bytes as the counted files of a data directory: the loader's reading modes and
// the catalogue list run over them and every item is decoded; then a reminder is marked
// paid. Beside the sanitizers it checks what callers rely on: the count text matches the
// count, the table is never passed, the busy mark goes, decoding then encoding gives every
// record back byte for byte, the catalogue list holds every item, reading writes nothing,
// and the paid mark changes one byte.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bills/reminder_payments.h"
#include "fuzz/sandbox.h"
#include "store/account_store.h"
#include "store/catalogue_list.h"
#include "store/counted_file.h"
#include "store/dos_path.h"
#include "store/fields.h"
#include "store/records.h"
#include "ui/error_handling.h"
#include "ui/number_text.h"
#include "ui/script_backend.h"

namespace {

using fuzzing::Put;
using fuzzing::Require;

namespace fs = std::filesystem;
using store::StoreMode;

// Counts far past the end of a file only add zero records, each read many times over;
// folding them to at most 300 keeps runs fast and still passes the table and the file's end.
std::string FoldedCount(std::string bytes) {
    if (bytes.size() < 2) return bytes;
    const int count = store::DecodeCount(bytes);
    if (count > 300) bytes.replace(0, 2, store::EncodeCount(100 + count % 201).substr(0, 2));
    return bytes;
}

// Gives catalogue item i the code of bank account i and the kind BAN, so that look-ups
// get past the catalogue as often as not.
void NameBankAccountsInCatalogue(std::string& catalogue, const std::string& bank) {
    for (std::size_t i = 1;; ++i) {
        const std::size_t item = i * store::CatalogueItem::kLength, account = i * store::MonthAccount::kLength;
        if (item + store::CatalogueItem::kLength > catalogue.size() || account + 26 > bank.size()) return;
        catalogue.replace(item + 24, 2, bank.substr(account + 24, 2));
        catalogue.replace(item + 34, 3, "BAN");
    }
}

template <typename Record>
void DecodeEach(const std::string& dosPath) {
    store::CountedFile file(dosPath, Record::kLength, store::Access::Read);
    const int count = file.Count();
    Require(count >= 0, "a count is never below 0");
    for (int i = 1; i <= count; ++i) {
        const std::string record = file.Item(i);
        Require(record.size() == static_cast<std::size_t>(Record::kLength), "items are whole records");
        Require(Record::Decode(record).Encode() == record, "decode and encode give the record back");
    }
}

void Load(ui::Toolkit& ui, StoreMode mode, const std::string& kinds) {
    std::string key = kinds;
    store::AccountTable table;
    int count = -1;
    int storeStatus = -1;
    store::AccountStore(ui, mode, key, table, count, storeStatus, "DATA\\", "JAN");
    Require(storeStatus == store::kStoreDone || storeStatus == store::kStoreTableFull, "a load sets 0 or 2");
    Require(count >= 0 && count <= store::AccountTable::kSize, "count within the table");
    const std::size_t listed = (kinds.size() + 3) / 4;
    Require(key.size() == 4 * listed, "four characters of count text a kind");
    int total = 0;
    for (std::size_t k = 0; k < listed; ++k) {
        Require(key[4 * k + 3] == ',', "each count ends in a comma");
        total += static_cast<int>(ui::ReadNumber(std::string_view(key).substr(4 * k, 3)));
    }
    Require(total == count, "the count text adds up to the count");
    Require(ui.console.CharAt(24, 3) == ' ', "the busy mark goes");
}

void Find(ui::Toolkit& ui, StoreMode mode, const std::string& code) {
    std::string key = code;
    store::AccountTable table;
    int count = 0;
    int storeStatus = -1;
    store::AccountStore(ui, mode, key, table, count, storeStatus, "DATA\\", "JAN");
    Require(storeStatus == store::kStoreDone || storeStatus == store::kStoreCodeRefused, "a find sets 0 or 1");
    if (storeStatus == store::kStoreDone) Require(table.accountCodes[1].size() == 3, "the kind in accountCodes[1]");
    else Require(table.accountCodes[1].empty(), "a failed find leaves the table alone");
}

// The codes of the first few items of a counted file.
std::vector<std::string> FirstCodes(const std::string& dosPath, int recordLength) {
    store::CountedFile file(dosPath, recordLength, store::Access::Read);
    std::vector<std::string> codes;
    for (int i = 1; i <= std::min(file.Count(), 4); ++i) codes.push_back(file.Item(i).substr(24, 2));
    return codes;
}

// Every catalogue item as its entry: code, two blanks and the 24-character name.
void RequireCatalogueList(ui::Toolkit& ui, const std::string& catalogue) {
    store::CatalogueList list;
    list.pick = 7;
    store::LoadCatalogueList(ui, list, "DATA\\");
    const std::vector<std::string> items = fuzzing::ItemsOf(catalogue, store::CatalogueItem::kLength);
    Require(list.count == static_cast<int>(items.size()) && list.entries.size() == items.size(), "an entry an item");
    Require(list.pick == 1, "the pick list offers the first entry");
    for (std::size_t i = 0; i < items.size(); ++i)
        Require(list.entries[i] == items[i].substr(24, 2) + "  " + items[i].substr(0, 24), "entry i is item i");
}

// Any bytes, a whole record or not, decode to fields that encode as a 39-byte record,
// which decodes to the same fields; a whole record comes back as it was.
void RequireReminderDecode(const std::string& bytes) {
    const std::string record = store::ReminderRecord::Decode(bytes).Encode();
    Require(record.size() == static_cast<std::size_t>(store::ReminderRecord::kLength), "a reminder of 39 bytes");
    Require(store::ReminderRecord::Decode(record).Encode() == record, "a reminder decodes to itself");
    if (bytes.size() >= record.size()) Require(record == bytes.substr(0, record.size()), "a whole reminder comes back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static fuzzing::ProgramDirectory sandbox;
    // A failed step is skipped, as the utility handler does with a missing folder.
    ui::ResponderScope responder([](ui::Handler, ui::Step, const ui::DosError&) { return ui::Resume::Skip; });
    fuzzing::InputScope run;

    const fs::path data = sandbox.directory / "DATA";
    std::error_code error;
    fs::remove_all(data, error);
    fs::create_directories(data / "JAN");

    ui::Toolkit ui{std::make_unique<ui::ScriptBackend>()};
    FuzzedDataProvider input(bytes, size);
    const char* const files[] = {"CAT.DAT", "STOCKS.DAT", "JAN/BAN.DAT", "JAN/CRC.DAT", "JAN/DAY.DAT", "JAN/REMIND.DAT"};
    std::vector<std::string> contents;
    for (std::size_t i = 0; i < std::size(files); ++i)
        contents.push_back(FoldedCount(input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(0, 1024))));
    if (input.ConsumeBool()) NameBankAccountsInCatalogue(contents.at(0), contents.at(2));
    for (std::size_t i = 0; i < std::size(files); ++i)
        if (!contents.at(i).empty()) Put(data / files[i], contents.at(i));
    const std::string kinds = input.ConsumeBool() ? input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(0, 16))
                                                  : std::string("BAN,CRC,GRP");
    const std::string extraCode = input.ConsumeBytesAsString(2);
    const int paidNumber = input.ConsumeIntegralInRange(-1, 12);
    const std::string reminderBytes = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(0, 45));
    const fuzzing::Files before = fuzzing::Snapshot(data);

    for (StoreMode mode : {StoreMode::Collect, StoreMode::CollBud, StoreMode::CollCat, StoreMode::CollNtw})
        Load(ui, mode, kinds);
    std::vector<std::string> codes = FirstCodes("DATA\\CAT.DAT", store::CatalogueItem::kLength);
    for (const std::string& code : FirstCodes("DATA\\JAN\\BAN.DAT", store::MonthAccount::kLength)) codes.push_back(code);
    codes.push_back(extraCode);
    for (const std::string& code : codes) {
        Find(ui, StoreMode::Find, code);
        Find(ui, StoreMode::FindBud, code);
    }

    DecodeEach<store::CatalogueItem>("DATA\\CAT.DAT");
    DecodeEach<store::MonthAccount>("DATA\\JAN\\BAN.DAT");
    DecodeEach<store::TransactionRecord>("DATA\\JAN\\DAY.DAT");
    DecodeEach<store::ReminderRecord>("DATA\\JAN\\REMIND.DAT");
    store::CountedFile holdings("DATA\\STOCKS.DAT", store::HoldingRecord::kLength, store::Access::Read);
    for (int i = 1; i <= holdings.Count(); ++i)
        Require(store::HoldingRecord::AccountCode(holdings.Item(i)).size() == 2, "a holding's code is two bytes");
    RequireCatalogueList(ui, before.count("CAT.DAT") ? before.at("CAT.DAT") : std::string());
    RequireReminderDecode(reminderBytes);
    Require(fuzzing::Snapshot(data) == before, "reading writes nothing");
    // Each damaged file read is told of once; the credit cards are read when listed.
    const std::pair<const char*, const char*> read[] = {
        {"CAT.DAT", "CAT.DAT"}, {"STOCKS.DAT", "STOCKS.DAT"}, {"JAN/BAN.DAT", "JAN\\BAN.DAT"},
        {"JAN/DAY.DAT", "JAN\\DAY.DAT"}, {"JAN/REMIND.DAT", "JAN\\REMIND.DAT"}, {"JAN/CRC.DAT", "JAN\\CRC.DAT"}};
    const std::size_t lengths[] = {store::CatalogueItem::kLength, store::HoldingRecord::kLength, store::MonthAccount::kLength,
                                   store::TransactionRecord::kLength, store::ReminderRecord::kLength, store::MonthAccount::kLength};
    for (std::size_t i = 0; i < std::size(read); ++i) {
        const auto found = before.find(read[i].first);
        const bool damaged = found != before.end() && fuzzing::Damaged(found->second, lengths[i]);
        const int told = run.About(read[i].second);
        Require(i + 1 == std::size(read) ? told <= (damaged ? 1 : 0) : told == (damaged ? 1 : 0), "a damaged file is told of once");
    }

    // The paid mark: byte 38 of that reminder becomes "P", and no other byte changes.
    fuzzing::Files expected = before;
    const auto reminders = expected.find("JAN/REMIND.DAT");
    if (reminders != expected.end()) {
        const auto count = fuzzing::ItemsOf(reminders->second, store::ReminderRecord::kLength).size();
        if (paidNumber >= 1 && static_cast<std::size_t>(paidNumber) <= count)
            reminders->second[static_cast<std::size_t>(paidNumber) * store::ReminderRecord::kLength + 38] = 'P';
    }
    bills::MarkReminderPaid(ui, "DATA\\", "JAN", paidNumber);
    Require(fuzzing::Snapshot(data) == expected, "the paid mark changes one byte");
    return 0;
}
