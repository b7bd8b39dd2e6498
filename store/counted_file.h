// Counted record files: record 1 holds the item count in bytes 0-2, items are records
// 2 to count + 1. Records past the count are stale and never read.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/record_file.h"

namespace store {

class CountedFile {
public:
    static constexpr int kMostItems = 32767;

    CountedFile(std::string_view dosPath, int recordLength, Access access = Access::Write)
        : file_(dosPath, recordLength, access) {}

    // The items there are: the stored count, or, when the file is damaged, which is told
    // to the user once, the whole records it holds (a count below 0) or up to them (a
    // count past them, a cut record).
    int Count();
    // Record 1 is read, its bytes 0-2 replaced by the count and a blank, and written back.
    void WriteCount(int count);
    std::string Item(int i) { return file_.Read(i + 1); }
    // Items 1 to Count(), read in one call.
    std::vector<std::string> Items();
    // The same as the file's bytes, item i at bytes i * length to (i + 1) * length (zero
    // filled to the count), and the count of items.
    struct ItemBytes {
        std::string bytes;
        int count = 0;
        std::string_view Item(int i, std::size_t length) const {
            return std::string_view(bytes).substr(static_cast<std::size_t>(i) * length, length);
        }
    };
    ItemBytes ReadItems();
    void WriteItem(int i, std::string_view bytes) { file_.Write(i + 1, bytes); }

    // The item as record n + 2 (over a stale record if one is there), then the count n + 1,
    // so a failure between the two leaves the file as it was; a file already holding
    // kMostItems is full (error 61).
    void Append(std::string_view bytes);
    // Items after i move down one; the count drops by one and the last record stays as a stale copy.
    void Remove(int i);
    // The items as records 2 to n + 1 and the count n, in one replacement of the whole
    // file: every other byte stays as it was.
    void Rewrite(const std::vector<std::string>& items);
    void Rewrite(std::span<const std::string_view> items);

    RecordFile& records() { return file_; }

private:
    template <typename ItemList>
    void RewriteItems(const ItemList& items);
    // The items a file of `size` bytes holds of the `stored` count; damage is told.
    int ItemsThere(int stored, long long size);

    RecordFile file_;
};

}  // namespace store
