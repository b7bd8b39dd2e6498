// The list window of rows 4 to 17, where reports and lists are shown from listLines.
#pragma once

#include <string>

#include "ui/toolkit.h"

namespace ui {

// Redraws rows 4-17 from the list buffer and the scroll mark; PgUp, PgDn, Home and
// End in `key` scroll first.
void ShowList(Toolkit& ui, const std::string& key = {});

// A bar's row (1 = row 4) kept on the rows the list uses: before the first it goes to the
// last row in use, also in a scrolled list; past the last to the first; 1 when none is used.
int WrapBarRow(const ListBuffer& list, int bar);

// Redraws rows 3-18 of the frame around the list window without emptying it, then the list.
void DrawListFrame(Toolkit& ui);

// Draws rows 3 to 17 of the frame, the list cells blank.
void DrawListBox(Toolkit& ui);

}  // namespace ui
