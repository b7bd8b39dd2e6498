// Waiting on the clock, and the busy mark shown while files are read.
#pragma once

#include "ui/toolkit.h"

namespace ui {

// Returns once `seconds` have passed on the clock, also across midnight.
void Pause(Toolkit& ui, double seconds);

// On: a blinking highlight code 15 at row 24, column 3; off: a blank there.
void BusyMark(Toolkit& ui, bool on);

}  // namespace ui
