// Waiting for whatever key comes next, printable keys included.
#pragma once

#include <string>

#include "ui/toolkit.h"

namespace ui {

// The next key as the keyboard gives it (27 for Esc, " " for the space bar); a press of
// the right mouse button counts as Esc.
std::string WaitForAnyKey(Toolkit& ui);

}  // namespace ui
