// Waiting on the clock, and the busy mark shown while files are read.
#pragma once

#include "ui/toolkit.h"

namespace ui {

// Returns once `seconds` have passed on the clock, also across midnight.
void Pause(Toolkit& ui, double seconds);

// On: a blinking highlight code 15 at row 24, column 3; off: a blank there. Shown around
// a file read, BusyScope is the one to use: it puts back what the mark covered.
void BusyMark(Toolkit& ui, bool on);

// The busy mark for the lifetime of the object, also when an error passes through.
// Row 24 may hold a question's hint line: the cell under the mark is put back, not blanked.
class BusyScope {
public:
    explicit BusyScope(Toolkit& ui);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Toolkit& ui_;
    Cell under_;
    Cell mark_;
};

}  // namespace ui
