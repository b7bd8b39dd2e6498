#include "accounts/delete_account.h"

#include "store/change_journal.h"
#include "store/counted_file.h"
#include "store/data_paths.h"
#include "store/records.h"
#include "ui/pause.h"

namespace accounts {

namespace {

// The number of the first item of `file` whose code `codeOf` gives equals `code`, or 0.
template <typename CodeOf>
int FirstItemWithCode(store::CountedFile& file, const std::string& code, CodeOf codeOf) {
    const int count = file.Count();
    for (int i = 1; i <= count; ++i)
        if (codeOf(file.Item(i)) == code) return i;
    return 0;
}

}  // namespace

void DeleteAccount(ui::Toolkit& ui, const std::string& code, const std::string& dataDirectory) {
    ui::BusyScope busy(ui);
    // The catalogue, the twelve month files and the holdings lose the account together.
    store::ChangeScope change(dataDirectory);
    std::string kind;
    {
        store::CountedFile catalogue(store::DataFile(dataDirectory, "CAT.DAT"), store::CatalogueItem::kLength);
        const int item = FirstItemWithCode(catalogue, code, [](const std::string& record) {
            return store::CatalogueItem::Decode(record).code;
        });
        if (item == 0) return;
        kind = store::CatalogueItem::Decode(catalogue.Item(item)).kind;
        catalogue.Remove(item);
    }
    for (std::string_view month : store::kMonthCodes) {
        store::CountedFile file(store::KindFile(dataDirectory, month, kind), store::MonthAccount::kLength);
        const int item = FirstItemWithCode(file, code, [](const std::string& record) {
            return store::MonthAccount::Decode(record).code;
        });
        if (item != 0) file.Remove(item);
    }
    if (kind == "AST") {
        // Every holding of the account goes with it.
        store::CountedFile holdings(store::DataFile(dataDirectory, "STOCKS.DAT"), store::HoldingRecord::kLength);
        for (;;) {
            const int item = FirstItemWithCode(holdings, code, &store::HoldingRecord::AccountCode);
            if (item == 0) break;
            holdings.Remove(item);
        }
    }
}

}  // namespace accounts
