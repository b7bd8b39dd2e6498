// The operations of the other subsystems that start-up, the main loop and the menus start.
#pragma once

#include <string>

#include "common/program_state.h"

namespace common {

// Start-up: carrying the balances into the new month, loading the owner's name and
// listing the bills that are due.
void CarryOver(ProgramState& state);
void LoadOwnerName(ProgramState& state);
void ListDueBills(ProgramState& state);

// After a bill reminder was chosen on the reminder list: its editor.
void EditReminder(ProgramState& state, int selectedLine);

// Transactions.
void Reconcile(ProgramState& state);

// Reports.
void IncomeExpenseStatement(ProgramState& state);  // in the form last chosen
void NetWorthStatement(ProgramState& state);
void AccountBalances(ProgramState& state);
void TaxItems(ProgramState& state);
void PaymentReminders(ProgramState& state);
void LoanAmortization(ProgramState& state);

// Budgets.
void CostBudgets(ProgramState& state);
void CashBudget(ProgramState& state);

// Utilities.
void CopyDataFiles(ProgramState& state, int copyMode);  // 0 transfer, 1 backup
void NameAndAddress(ProgramState& state);
void BarGraphs(ProgramState& state);
void PrintScreen(ProgramState& state);

}  // namespace common
