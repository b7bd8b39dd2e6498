// The field editor: the programs' only keyboard and mouse reader. It echoes keys
// into a field on the screen and returns on the first key the caller must act on;
// the caller reads the field back from the screen.
#pragma once

#include <string>

#include "ui/toolkit.h"

namespace ui {

// One visit of the field at (row, column) with `length` cells. Row 0 and column 0 make
// the wait-for-one-key form. When listColumn > 0, a left click on a list line of that
// box returns an empty key and sets listColumn to the clicked row minus 2.
void EditField(Toolkit& ui, int row, int column, int length, std::string& key, int& listColumn,
               int helpTopic);

// A field visit without a list to click in.
std::string EditField(Toolkit& ui, int row, int column, int length, int helpTopic);

// The wait-for-one-key form.
std::string WaitForKey(Toolkit& ui, int helpTopic);

}  // namespace ui
