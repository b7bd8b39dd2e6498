// Counted record files: record 1 holds the item count in bytes 0-2, items are records
// 2 to count + 1. Records past the count are stale and never read.
#pragma once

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

    // The stored count; one below 0 reads as no items.
    int Count();
    // Record 1 is read, its bytes 0-2 replaced by the count and a blank, and written back.
    void WriteCount(int count);
    std::string Item(int i) { return file_.Read(i + 1); }
    void WriteItem(int i, std::string_view bytes) { file_.Write(i + 1, bytes); }

    // Count n + 1, then the item as record n + 2 (over a stale record if one is there);
    // a file already holding kMostItems is full (error 61).
    void Append(std::string_view bytes);
    // Items after i move down one; the count drops by one and the last record stays as a stale copy.
    void Remove(int i);
    // The items as records 2 to n + 1, then the count n.
    void Rewrite(const std::vector<std::string>& items);

    RecordFile& records() { return file_; }

private:
    RecordFile file_;
};

}  // namespace store
