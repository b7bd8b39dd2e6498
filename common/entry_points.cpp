#include "common/entry_points.h"

// Each operation is filled in as its screen is built; until then it leaves
// everything as it was.

namespace common {

void CarryOver(ProgramState&) {}
void LoadOwnerName(ProgramState&) {}
void ListDueBills(ProgramState&) {}
void EditReminder(ProgramState&, int) {}
void Reconcile(ProgramState&) {}
void IncomeExpenseStatement(ProgramState&) {}
void NetWorthStatement(ProgramState&) {}
void PaymentReminders(ProgramState&) {}
void CostBudgets(ProgramState&) {}
void CashBudget(ProgramState&) {}
void CopyDataFiles(ProgramState&, int) {}
void NameAndAddress(ProgramState&) {}
void BarGraphs(ProgramState&) {}
void PrintScreen(ProgramState&) {}

}  // namespace common
