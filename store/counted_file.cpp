#include "store/counted_file.h"

#include <algorithm>

#include "store/fields.h"
#include "ui/dos_error.h"

namespace store {

int CountedFile::Count() { return std::max(0, DecodeCount(file_.Read(1))); }

void CountedFile::WriteCount(int count) {
    std::string record = file_.Read(1);
    record.replace(0, 3, EncodeCount(count));
    file_.Write(1, record);
}

void CountedFile::Append(std::string_view bytes) {
    const int count = Count();
    // The count is a 16-bit number: a file that holds as many items as it can count is full.
    if (count >= kMostItems) throw ui::DosError(61, "counted file full");
    WriteCount(count + 1);
    WriteItem(count + 1, bytes);
}

void CountedFile::Remove(int i) {
    const int count = Count();
    if (i < 1 || i > count) return;
    for (int j = i; j < count; ++j) file_.Write(j + 1, file_.Read(j + 2));
    WriteCount(count - 1);
}

void CountedFile::Rewrite(const std::vector<std::string>& items) {
    for (std::size_t i = 0; i < items.size(); ++i) WriteItem(static_cast<int>(i) + 1, items[i]);
    WriteCount(static_cast<int>(items.size()));
}

}  // namespace store
