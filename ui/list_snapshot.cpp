/*
 * Packs all the strings of a list buffer end to end and later cuts them out again by their end
 * offsets. Both passes must take the parts in the same order, lines first and then each origin's
 * pair, because nothing stored says which part is which.
 */
#include "ui/list_snapshot.h"

#include <string_view>

namespace ui {

ListSnapshot::ListSnapshot(const ListBuffer& list)
    : count_(list.count), top_(list.top), markPosition_(list.markPosition), incomplete_(list.incomplete) {
    std::size_t size = 0;
    for (const std::string& line : list.lines) size += line.size();
    for (const auto& [line, record] : list.origins) size += line.size() + record.size();
    text_.reserve(size);
    ends_.reserve(list.lines.size() + 2 * list.origins.size());
    auto keep = [&](const std::string& part) {
        text_ += part;
        ends_.push_back(text_.size());
    };
    for (const std::string& line : list.lines) keep(line);
    for (const auto& [line, record] : list.origins) {
        keep(line);
        keep(record);
    }
}

void ListSnapshot::RestoreInto(ListBuffer& list) const {
    std::size_t part = 0;
    auto next = [&] {
        const std::size_t start = part == 0 ? 0 : ends_[part - 1];
        const std::size_t end = ends_[part++];
        return std::string_view(text_).substr(start, end - start);
    };
    for (std::string& line : list.lines) line = next();
    // The ends left after the lines come in pairs: 26 ends and 20 lines give 3 origins. This needs
    // as many lines in the list as when it was taken.
    list.origins.resize((ends_.size() - list.lines.size()) / 2);
    for (auto& [line, record] : list.origins) {
        line = next();
        record = next();
    }
    list.count = count_;
    list.top = top_;
    list.markPosition = markPosition_;
    list.incomplete = incomplete_;
}

}  // namespace ui
