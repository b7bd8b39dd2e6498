// ListSnapshot: a list buffer as it was, held in one block of text rather than a string per
// line, so that a change can put the list back when it fails without paying an allocation
// per line each time it succeeds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "ui/toolkit.h"

namespace ui {

class ListSnapshot {
public:
    explicit ListSnapshot(const ListBuffer& list);
    // The list as it was taken: every line (also those past its count), the count, the
    // top, the scroll mark, the incomplete mark and the origins.
    void RestoreInto(ListBuffer& list) const;

private:
    std::string text_;               // every line, then each origin's line and record
    std::vector<std::size_t> ends_;  // where each of them ends in text_
    int count_;
    int top_;
    int markPosition_;
    bool incomplete_;
};

}  // namespace ui
