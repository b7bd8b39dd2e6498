#include "shell/entry_points.h"

// Each operation is filled in as its screen is built; until then it leaves
// everything as it was.

namespace shell {

void TransactionsMenu(ProgramState&) {}
void ReportsMenu(ProgramState&) {}
void BudgetsMenu(ProgramState&) {}
void CreateMenu(ProgramState&) {}
void UtilitiesMenu(ProgramState&) {}
void ChooseViewMonth(ProgramState&) {}
void EditListedLine(ProgramState&) {}
void CarryOver(ProgramState&) {}
void LoadOwnerName(ProgramState&) {}
void ListDueBills(ProgramState&) {}

}  // namespace shell
