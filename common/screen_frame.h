// The screen frame every screen draws into: title line, list window and message panel.
#pragma once

#include "common/program_state.h"

namespace common {

// Empties the list buffer, writes the title line and draws the empty list window.
void ClearListWindow(ProgramState& state);

// Draws rows 18 to 25 with both panels blank and empties the hint texts.
void DrawMessagePanel(ProgramState& state);

// Row 2: the program's title, over the whole row.
void DrawTitleLine(ProgramState& state);

}  // namespace common
