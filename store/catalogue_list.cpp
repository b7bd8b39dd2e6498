#include "store/catalogue_list.h"

#include "store/counted_file.h"
#include "store/data_paths.h"
#include "store/records.h"
#include "ui/error_handling.h"

namespace store {

void LoadCatalogueList(ui::Toolkit&, CatalogueList& list, const std::string& dataDirectory) {
    ui::HandlerScope scope(ui::Handler::Utility);
    CountedFile catalogue(DataFile(dataDirectory, "CAT.DAT"), CatalogueItem::kLength, Access::Read);
    const int n = catalogue.Count();
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        const CatalogueItem item = CatalogueItem::Decode(catalogue.Item(i));
        entries.push_back(item.code + "  " + item.name);
    }
    // The list changes only once the whole catalogue is read.
    list.entries = std::move(entries);
    list.count = n;
    list.pick = 1;
}

}  // namespace store
