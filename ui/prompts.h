// The hint line of row 24 and the two-way question.
#pragma once

#include <string>

#include "ui/toolkit.h"

namespace ui {

// Draws row 24 from the three hint texts and empties them.
void ShowHints(Toolkit& ui);

// Asks `question` at row 19 with "F9:" + `f9Word` on row 24: true for F9, false for Esc.
bool Confirm(Toolkit& ui, const std::string& question, const std::string& f9Word);

}  // namespace ui
