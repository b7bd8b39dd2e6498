/*
 * Loads the account catalogue into two parallel lists, the full entries and the bare names, and
 * takes entries apart again by position from either end.
 */
#include "graph/program/chart_catalogue.h"

#include <utility>

#include "graph/program/books_files.h"
#include "store/data_paths.h"
#include "store/records.h"

namespace graph {

namespace {

constexpr std::string_view kReadingMessage = "Reading Account Codes. . .";

}  // namespace

std::string EntryCode(const std::string& entry) { return entry.substr(0, 2); }

// The size test keeps the unsigned subtraction from wrapping, which would make substr throw; a
// shorter entry comes back whole.
std::string EntryKind(const std::string& entry) { return entry.size() < 3 ? entry : entry.substr(entry.size() - 3); }

void ReadChartCatalogue(ui::Toolkit& ui, ChartCatalogue& catalogue, const std::string& dataDirectory) {
    // A catalogue that held no items leaves count at 0, so the next call reads it again.
    if (catalogue.count > 0) return;
    ui.console.PrintAt(24, 1, kReadingMessage);
    const auto length = static_cast<std::size_t>(store::CatalogueItem::kLength);
    const store::CountedFile::ItemBytes items =
        ReadBooksItems(dataDirectory, store::DataFile(dataDirectory, "CAT.DAT"), store::CatalogueItem::kLength);
    // Filled aside and moved over at the end, so a throw midway leaves the caller's list alone.
    ChartCatalogue read;
    read.entries.reserve(static_cast<std::size_t>(items.count));
    read.names.reserve(static_cast<std::size_t>(items.count));
    for (int i = 1; i <= items.count; ++i) {
        const store::CatalogueItem item = store::CatalogueItem::Decode(items.Item(i, length));
        read.entries.push_back(item.code + " " + item.name + " " + item.kind);
        read.names.push_back(item.name);
    }
    read.count = items.count;
    catalogue = std::move(read);
    // Blanks of the message's own length wipe it; after a throw it stays on the screen.
    ui.console.PrintAt(24, 1, std::string(kReadingMessage.size(), ' '));
}

}  // namespace graph
