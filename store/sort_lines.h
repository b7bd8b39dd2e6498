// SortLines: list lines 1 to count in ascending order of a key, equal keys in the order
// they had.
#pragma once

#include "ui/toolkit.h"

namespace store {

enum class SortMode {
    Tran,   // characters 5-6 (the day of a transaction line), compared byte by byte
    Bills,  // the number in characters 30-32 (the due day of a reminder line)
};

// A count past the list's size sorts the whole list; one below 2 changes nothing.
void SortLines(SortMode mode, ui::ListBuffer& list, int count);

}  // namespace store
