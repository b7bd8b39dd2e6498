#include "shell/menus.h"

#include <span>
#include <string>
#include <vector>

#include "help/show_help.h"
#include "shell/configuration.h"
#include "shell/entry_points.h"
#include "shell/menu_bar.h"
#include "shell/screen_frame.h"
#include "transactions/register.h"
#include "store/data_paths.h"
#include "ui/number_text.h"
#include "ui/pick_list.h"

namespace shell {

namespace {

const std::string kSeparator = "\xc4";

// Shows a menu at `column` with line 1 highlighted; the chosen line, or 0 after Esc.
int OpenMenu(ProgramState& state, std::vector<std::string> items, int column) {
    int choice = 1;
    ui::PickList(state.ui, items, column, choice);
    return choice;
}

}  // namespace

void TransactionsMenu(ProgramState& state) { transactions::TransactionScreen(state); }

void ReportsMenu(ProgramState& state) {
    state.statementForm = StatementForm::Actual;
    const int choice = OpenMenu(state,
                                {"Transaction List", "Income & Expenses", "Personal Net Worth", "Account Balances ",
                                 "Tax Items", "Payment Reminders", "Loan Amortization"},
                                18);
    if (!state.dataPresent && choice != 6) return ShowHelpTopic(state, help::kNoDataFileTopic);
    switch (choice) {
    case 1: return transactions::ShowTransactionList(state);
    case 2: return IncomeExpenseStatement(state);
    case 3: return NetWorthStatement(state);
    case 4: return AccountBalances(state);
    case 5: return TaxItems(state);
    case 6: return PaymentReminders(state);
    case 7: return LoanAmortization(state);
    default: return;
    }
}

void BudgetsMenu(ProgramState& state) {
    DrawMessagePanel(state);
    const int choice = OpenMenu(state, {"Cost Budgets. . .", "Profit Budget", "Cash Budget"}, 27);
    if (choice == 0) return;
    if (!state.dataPresent) return ShowHelpTopic(state, help::kNoDataFileTopic);
    switch (choice) {
    case 1: return CostBudgets(state);
    case 2:
        state.statementForm = StatementForm::Budget;
        return IncomeExpenseStatement(state);
    case 3: return CashBudget(state);
    default: return;
    }
}

void UtilitiesMenu(ProgramState& state) {
    const int choice = OpenMenu(state,
                                {"Select new File...", "File Transfer", "File Backup", "Name & Address",
                                 "Screen Colors", "Bar Graphs", "Print Screen"},
                                43);
    switch (choice) {
    case 1: return SelectNewFile(state);
    case 2: return CopyDataFiles(state, 0);
    case 3: return CopyDataFiles(state, 1);
    case 4: return NameAndAddress(state);
    case 5: return ScreenColours(state);
    case 6: return BarGraphs(state);
    case 7: return PrintScreen(state);
    default: return;
    }
}

void ChooseViewMonth(ProgramState& state) {
    std::vector<std::string> months(store::kMonthNames.begin(), store::kMonthNames.end());
    int column = 70;
    int choice = CurrentMonth(state);
    ui::PickList(state.ui, months, column, choice);
    if (choice == 0) return;
    SetViewMonth(state, choice);
    ClearListWindow(state);
    RebuildListWindow(state);
}

void RebuildListWindow(ProgramState& state) {
    switch (state.screenKind) {
    case ScreenKind::TransactionList: return transactions::ShowTransactionList(state);
    case ScreenKind::IncomeExpense: return IncomeExpenseStatement(state);
    case ScreenKind::NetWorth: return NetWorthStatement(state);
    case ScreenKind::AccountBalances: return AccountBalances(state);
    case ScreenKind::Reconciliation: return Reconcile(state);
    case ScreenKind::TaxItems: return TaxItems(state);
    case ScreenKind::PaymentReminders: return PaymentReminders(state);
    case ScreenKind::Nothing: return;
    }
}

}  // namespace shell
