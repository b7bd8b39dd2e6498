#include "store/counted_file.h"

#include <algorithm>

#include "store/damage_notices.h"
#include "store/fields.h"
#include "ui/dos_error.h"

namespace store {

int CountedFile::ItemsThere(int stored, long long size) {
    const long long length = file_.recordLength();
    const int held = static_cast<int>(std::clamp<long long>(size / length - 1, 0, kMostItems));
    const bool partRecord = size % length != 0;
    if (stored < 0 || stored > held || partRecord)
        NoteDamagedFile(file_.dosPath(), file_.hostPath(), held, stored, partRecord);
    // A count below 0 says nothing of how many there are: every record there is an item,
    // so that the next rewrite keeps them all.
    return stored < 0 ? held : std::min(stored, held);
}

int CountedFile::Count() {
    const int stored = DecodeCount(file_.Read(1));
    if (!file_.isOpen()) return std::max(0, stored);
    return ItemsThere(stored, file_.Size());
}

CountedFile::ItemBytes CountedFile::ReadItems() {
    ItemBytes items;
    const auto length = static_cast<std::size_t>(file_.recordLength());
    items.bytes = file_.ReadAll();
    if (items.bytes.empty()) return items;
    items.count = ItemsThere(DecodeCount(items.bytes), static_cast<long long>(items.bytes.size()));
    // This adds bytes only when the file is shorter than its count record, because the count never
    // exceeds the whole records held.
    items.bytes.resize(std::max(items.bytes.size(), (static_cast<std::size_t>(items.count) + 1) * length), '\0');
    return items;
}

std::vector<std::string> CountedFile::Items() {
    const auto length = static_cast<std::size_t>(file_.recordLength());
    const ItemBytes read = ReadItems();
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(read.count));
    for (int i = 1; i <= read.count; ++i) items.emplace_back(read.Item(i, length));
    return items;
}

void CountedFile::WriteCount(int count) {
    std::string record = file_.Read(1);
    record.replace(0, 3, EncodeCount(count));
    file_.Write(1, record);
}

void CountedFile::Append(std::string_view bytes) {
    const int count = Count();
    // The count is a 16-bit number: a file that holds as many items as it can count is full.
    if (count >= kMostItems) throw ui::DosError(61, "counted file full");
    WriteItem(count + 1, bytes);
    WriteCount(count + 1);
}

void CountedFile::Remove(int i) {
    const int count = Count();
    if (i < 1 || i > count) return;
    // Going upwards, each record is read before it is overwritten. With 4 items, Remove(2) copies
    // record 4 to 3 and record 5 to 4.
    for (int j = i; j < count; ++j) file_.Write(j + 1, file_.Read(j + 2));
    WriteCount(count - 1);
}

template <typename ItemList>
void CountedFile::RewriteItems(const ItemList& items) {
    const std::size_t length = static_cast<std::size_t>(file_.recordLength());
    std::string bytes = file_.ReadAll();
    // A part record at the end is never read; the rest of the old file stays.
    bytes.resize(std::max(bytes.size() / length, items.size() + 1) * length, '\0');
    bytes.replace(0, 3, EncodeCount(static_cast<int>(items.size())));
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Each record cut or filled with blanks to its length.
        const std::string_view item = std::string_view(items[i]).substr(0, length);
        char* const record = bytes.data() + (i + 1) * length;
        std::copy(item.begin(), item.end(), record);
        std::fill(record + item.size(), record + length, ' ');
    }
    file_.Replace(bytes);
}

void CountedFile::Rewrite(const std::vector<std::string>& items) { RewriteItems(items); }

void CountedFile::Rewrite(std::span<const std::string_view> items) { RewriteItems(items); }

}  // namespace store
