// The operations of the other subsystems that start-up and the main loop start.
#pragma once

#include "shell/program_state.h"

namespace shell {

void TransactionsMenu(ProgramState& state);  // Alt-T
void ReportsMenu(ProgramState& state);       // Alt-R
void BudgetsMenu(ProgramState& state);       // Alt-B
void CreateMenu(ProgramState& state);        // Alt-C
void UtilitiesMenu(ProgramState& state);     // Alt-U
void ChooseViewMonth(ProgramState& state);   // Alt-V

// F1 on the list window: the selection of a listed line, by what the window shows.
void EditListedLine(ProgramState& state);

// Start-up: carrying the balances into the new month, loading the owner's name and
// listing the bills that are due.
void CarryOver(ProgramState& state);
void LoadOwnerName(ProgramState& state);
void ListDueBills(ProgramState& state);

}  // namespace shell
