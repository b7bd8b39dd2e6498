// Waiting on the clock, and the busy mark shown while files are read.
#pragma once

#include "ui/toolkit.h"

namespace ui {

// Returns once `seconds` have passed on the clock, also across midnight.
void Pause(Toolkit& ui, double seconds);

// On: a blinking highlight code 15 at row 24, column 3; off: a blank there.
void BusyMark(Toolkit& ui, bool on);

// The busy mark for the lifetime of the object, also when an error passes through.
class BusyScope {
public:
    explicit BusyScope(Toolkit& ui) : ui_(ui) { BusyMark(ui_, true); }
    ~BusyScope() { BusyMark(ui_, false); }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    Toolkit& ui_;
};

}  // namespace ui
