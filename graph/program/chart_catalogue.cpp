/*
 * Turns the records of CAT.DAT into fixed-layout text entries, which EntryCode and EntryKind cut
 * apart by position. The list is filled once and reused, a count above 0 being the sign that it
 * was read.
 */
#include "graph/program/chart_catalogue.h"

#include <utility>

#include "store/counted_file.h"
#include "store/data_paths.h"
#include "store/records.h"

namespace graph {

namespace {

constexpr std::string_view kReadingMessage = "Reading Account Codes. . .";

}  // namespace

std::string EntryCode(const std::string& entry) { return entry.substr(0, 2); }

// Text shorter than 3 is returned whole, since size() - 3 would wrap around.
std::string EntryKind(const std::string& entry) { return entry.size() < 3 ? entry : entry.substr(entry.size() - 3); }

void ReadChartCatalogue(ui::Toolkit& ui, ChartCatalogue& catalogue, const std::string& dataDirectory) {
    // An empty catalogue leaves count at 0, so the next call reads the file again.
    if (catalogue.count > 0) return;
    ui.console.PrintAt(24, 1, kReadingMessage);
    std::vector<std::string> items;
    {
        // Read only: a missing catalogue holds no items and is not made.
        store::CountedFile file(store::DataFile(dataDirectory, "CAT.DAT"), store::CatalogueItem::kLength,
                                store::Access::Read);
        items = file.Items();
    }
    // Filled aside, so a record that fails to decode cannot leave half a list behind.
    ChartCatalogue read;
    read.entries.reserve(items.size());
    read.names.reserve(items.size());
    for (const std::string& record : items) {
        const store::CatalogueItem item = store::CatalogueItem::Decode(record);
        read.entries.push_back(item.code + " " + item.name + " " + item.kind);
        read.names.push_back(item.name);
    }
    read.count = static_cast<int>(items.size());
    catalogue = std::move(read);
    ui.console.PrintAt(24, 1, std::string(kReadingMessage.size(), ' '));
}

}  // namespace graph
