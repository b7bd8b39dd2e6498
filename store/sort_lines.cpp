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

}  // namespace

void SortLines(SortMode mode, ui::ListBuffer& list, int count) {
    const int n = std::clamp(count, 0, ui::ListBuffer::kSize);
    const auto first = list.lines.begin();
    const auto last = first + n;
    // The stable sort gives the order that passes of neighbour swaps give.
    switch (mode) {
    case SortMode::Tran:
        std::stable_sort(first, last,
                         [](const std::string& a, const std::string& b) { return DayKey(a) < DayKey(b); });
        break;
    case SortMode::Bills:
        std::stable_sort(first, last,
                         [](const std::string& a, const std::string& b) { return DueDayKey(a) < DueDayKey(b); });
        break;
    }
}

}  // namespace store
