// The pull-down menus of the menu bar, each a pick list hanging under its word.
#pragma once

#include "shell/program_state.h"

namespace shell {

void TransactionsMenu(ProgramState& state);  // Alt-T
void ReportsMenu(ProgramState& state);       // Alt-R
void BudgetsMenu(ProgramState& state);       // Alt-B
void UtilitiesMenu(ProgramState& state);     // Alt-U

// Alt-V: the month list; a choice becomes the viewed month and the list window is rebuilt.
void ChooseViewMonth(ProgramState& state);

// Rebuilds what the list window showed, for the viewed month.
void RebuildListWindow(ProgramState& state);

}  // namespace shell
