// The pull-down menus of the menu bar, each a pick list hanging under its word.
#pragma once

#include "common/program_state.h"

namespace shell {

void TransactionsMenu(common::ProgramState& state);  // Alt-T
void ReportsMenu(common::ProgramState& state);       // Alt-R
void BudgetsMenu(common::ProgramState& state);       // Alt-B
void UtilitiesMenu(common::ProgramState& state);     // Alt-U

// Alt-V: the month list; a choice becomes the viewed month and the list window is rebuilt.
void ChooseViewMonth(common::ProgramState& state);

// Rebuilds what the list window showed, for the viewed month.
void RebuildListWindow(common::ProgramState& state);

}  // namespace shell
