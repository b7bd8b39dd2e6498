// The hint line of row 24, the two-way question and the message line of row 25.
#pragma once

#include <string>

#include "ui/toolkit.h"

namespace ui {

// Draws row 24 from the three hint texts and empties them.
void ShowHints(Toolkit& ui);

// Asks `question` at row 19 with "F9:" + `f9Word` on row 24: true for F9, false for Esc.
bool Confirm(Toolkit& ui, const std::string& question, const std::string& f9Word);

// The message line of row 25 (columns 41-78): a refusal in the highlight, and the
// double line that wipes it at the next key.
void ShowRefusal(Toolkit& ui, const std::string& message);
void ClearRefusal(Toolkit& ui);
// The oldest notice waiting in `ui.notices`, written at row 25, column 41 in the highlight
// with the attention tone, and taken off the list; nothing when none waits.
void ShowPendingNotice(Toolkit& ui);

}  // namespace ui
