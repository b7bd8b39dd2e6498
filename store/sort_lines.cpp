#include "store/sort_lines.h"

#include <algorithm>
#include <string_view>

#include "store/fields.h"
#include "ui/number_text.h"

namespace store {

namespace {

// Characters 5-6, or what a short line has of them. string_view compares its characters
// as unsigned bytes, so code 200 sorts after "9".
std::string_view DayKey(const std::string& line) { return FieldAt(line, 4, 2); }

double DueDayKey(const std::string& line) { return ui::ReadNumber(FieldAt(line, 29, 3)); }

// The stable sort gives the order that passes of neighbour swaps give. A list in order
// but for its last line, as adding a line leaves it, only has that line moved: after
// every line whose key is not greater, where the stable sort puts it.
template <typename Before>
void SortInOrder(std::string* first, std::string* last, Before before) {
    if (last - first < 2) return;
    std::string* const unsorted = std::is_sorted_until(first, last, before);
    if (unsorted == last) return;
    if (unsorted != last - 1) {
        std::stable_sort(first, last, before);
        return;
    }
    std::string* const place = std::upper_bound(first, unsorted, *unsorted, before);
    std::rotate(place, unsorted, last);
}

}  // namespace

void SortLines(SortMode mode, ui::ListBuffer& list, int count) {
    const int n = std::clamp(count, 0, ui::ListBuffer::kSize);
    std::string* const first = list.lines.data();
    std::string* const last = first + n;
    switch (mode) {
    case SortMode::Tran:
        SortInOrder(first, last, [](const std::string& a, const std::string& b) { return DayKey(a) < DayKey(b); });
        break;
    case SortMode::Bills:
        SortInOrder(first, last,
                    [](const std::string& a, const std::string& b) { return DueDayKey(a) < DueDayKey(b); });
        break;
    }
}

}  // namespace store
