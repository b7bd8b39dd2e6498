/*
 * Turns each catalogue record into one line of text for the pick list, its code before its name.
 */
#include "store/catalogue_list.h"

#include "store/counted_file.h"
#include "store/data_paths.h"
#include "store/records.h"
#include "ui/error_handling.h"

namespace store {

void LoadCatalogueList(ui::Toolkit&, CatalogueList& list, const std::string& dataDirectory) {
    ui::HandlerScope scope(ui::Handler::Utility);
    CountedFile catalogue(DataFile(dataDirectory, "CAT.DAT"), CatalogueItem::kLength, Access::Read);
    const std::vector<std::string> items = catalogue.Items();
    const int n = static_cast<int>(items.size());
    std::vector<std::string> entries;
    entries.reserve(items.size());
    for (const std::string& record : items) {
        const CatalogueItem item = CatalogueItem::Decode(record);
        entries.push_back(item.code + "  " + item.name);
    }
    // The list changes only once the whole catalogue is read.
    list.entries = std::move(entries);
    // An empty catalogue gives 0, which is also the mark of a stale list, so such a list still
    // counts as not loaded.
    list.count = n;
    list.pick = 1;
}

}  // namespace store
