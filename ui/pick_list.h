// The pick list: a framed box hanging from row 2 in which the user chooses one line.
#pragma once

#include <span>
#include <string>

#include "ui/toolkit.h"

namespace ui {

// Shows `items` (each right-trimmed and padded to the box width on return; a line starting
// with code 196 becomes a full-width separator) with its first text cell at `column`, or
// centred without a visible highlight when column is -1 (column then holds the one used).
// `choice` is the line highlighted first (0 means 1) and on return the chosen line, or 0
// after Esc. The screen under the box is restored as it was.
void PickList(Toolkit& ui, std::span<std::string> items, int& column, int& choice);

}  // namespace ui
