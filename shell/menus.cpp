/*
 * Turns a chosen menu line into a call of the function behind it. The reports, budgets and
 * utilities menus go through OpenMenu, which gives the line number or 0 after Esc, and a switch on
 * that number; the transactions menu opens its screen without a list. The statements share
 * ProgramState: statementForm tells actual figures from the budget, and screenKind tells
 * RebuildListWindow what to build again after ChooseViewMonth has changed the month.
 */
#include "shell/menus.h"

#include <span>
#include <string>
#include <vector>

#include "help/show_help.h"
#include "shell/configuration.h"
#include "common/entry_points.h"
#include "common/menu_bar.h"
#include "common/screen_frame.h"
#include "transactions/find_transactions.h"
#include "transactions/register.h"
#include "transactions/statement_import/import_screen.h"
#include "store/data_paths.h"
#include "ui/number_text.h"
#include "ui/pick_list.h"

namespace shell {

namespace {

const std::string kSeparator = "\xc4";

// Shows a menu at `column` with line 1 highlighted; the chosen line, or 0 after Esc.
int OpenMenu(common::ProgramState& state, std::vector<std::string> items, int column) {
    int choice = 1;
    ui::PickList(state.ui, items, column, choice);
    return choice;
}

}  // namespace

void TransactionsMenu(common::ProgramState& state) { transactions::TransactionScreen(state); }

void ReportsMenu(common::ProgramState& state) {
    // IncomeExpenseStatement serves this menu and the Profit Budget alike; without this line it
    // would still find the Budget form that BudgetsMenu left in the state.
    state.statementForm = common::StatementForm::Actual;
    const int choice = OpenMenu(state,
                                {"Transaction List", "Income & Expenses", "Personal Net Worth", "Account Balances ",
                                 "Tax Items", "Payment Reminders", "Loan Amortization", "Find Transactions..."},
                                18);
    if (!state.dataPresent && choice != 6) return common::ShowHelpTopic(state, help::kNoDataFileTopic);
    switch (choice) {
    case 1: return transactions::ShowTransactionList(state);
    case 2: return common::IncomeExpenseStatement(state);
    case 3: return common::NetWorthStatement(state);
    case 4: return common::AccountBalances(state);
    case 5: return common::TaxItems(state);
    case 6: return common::PaymentReminders(state);
    case 7: return common::LoanAmortization(state);
    case 8: return transactions::FindTransactions(state);
    default: return;
    }
}

void BudgetsMenu(common::ProgramState& state) {
    common::DrawMessagePanel(state);
    const int choice = OpenMenu(state, {"Cost Budgets. . .", "Profit Budget", "Cash Budget"}, 27);
    // Esc is answered before the test for books, so leaving the menu opens no help topic.
    if (choice == 0) return;
    if (!state.dataPresent) return common::ShowHelpTopic(state, help::kNoDataFileTopic);
    switch (choice) {
    case 1: return common::CostBudgets(state);
    case 2:
        // Stays in the state after the return, so that RebuildListWindow, which sets no form
        // itself, shows the budget again for another month.
        state.statementForm = common::StatementForm::Budget;
        return common::IncomeExpenseStatement(state);
    case 3: return common::CashBudget(state);
    default: return;
    }
}

void UtilitiesMenu(common::ProgramState& state) {
    const int choice = OpenMenu(state,
                                {"Select new File...", "File Transfer", "File Backup", "Name & Address",
                                 "Screen Colors", "Bar Graphs", "Print Screen", "Import Statement"},
                                43);
    // dataPresent is not tested here, unlike in the two menus above, so each of these is also
    // entered without books.
    switch (choice) {
    case 1: return SelectNewFile(state);
    case 2: return common::CopyDataFiles(state, 0);
    case 3: return common::CopyDataFiles(state, 1);
    case 4: return common::NameAndAddress(state);
    case 5: return ScreenColours(state);
    case 6: return common::BarGraphs(state);
    case 7: return common::PrintScreen(state);
    case 8: return statement_import::ImportStatement(state);
    default: return;
    }
}

void ChooseViewMonth(common::ProgramState& state) {
    std::vector<std::string> months(store::kMonthNames.begin(), store::kMonthNames.end());
    int column = 70;
    // The highlight starts on the month CurrentMonth gives, not on the one viewed. The chosen line
    // number is itself the month number that SetViewMonth gets.
    int choice = common::CurrentMonth(state);
    ui::PickList(state.ui, months, column, choice);
    if (choice == 0) return;
    // The month is set first because the builders take it from the state. When the window showed
    // nothing, it just stays cleared.
    common::SetViewMonth(state, choice);
    common::ClearListWindow(state);
    RebuildListWindow(state);
}

void RebuildListWindow(common::ProgramState& state) {
    switch (state.screenKind) {
    case common::ScreenKind::TransactionList: return transactions::ShowTransactionList(state);
    case common::ScreenKind::IncomeExpense: return common::IncomeExpenseStatement(state);
    case common::ScreenKind::NetWorth: return common::NetWorthStatement(state);
    case common::ScreenKind::AccountBalances: return common::AccountBalances(state);
    case common::ScreenKind::Reconciliation: return common::Reconcile(state);
    case common::ScreenKind::TaxItems: return common::TaxItems(state);
    case common::ScreenKind::PaymentReminders: return common::PaymentReminders(state);
    case common::ScreenKind::FoundTransactions: return transactions::ShowFoundTransactions(state);
    case common::ScreenKind::Nothing: return;
    }
}

}  // namespace shell
