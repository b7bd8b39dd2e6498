/*
 * Leads the user from a choice of account into the register or into reconciliation.
 * TransactionScreen offers the collected accounts in a pick list and passes the chosen one on
 * through a Register; OpenRegister then draws the month's list, resets and draws the form, and
 * runs the register. EditFromMenuBar reaches the same register loop through an entry edit instead.
 * Both work on the shared ProgramState and set its entry mode before the register runs.
 */
#include <vector>

#include "help/show_help.h"
#include "common/entry_points.h"
#include "common/menu_bar.h"
#include "common/screen_frame.h"
#include "store/account_store.h"
#include "store/catalogue_list.h"
#include "store/transaction_file.h"
#include "transactions/reconciliation.h"
#include "transactions/register.h"
#include "ui/list_window.h"
#include "ui/prompts.h"
#include "ui/number_text.h"
#include "ui/pick_list.h"

namespace transactions {

namespace {

void OpenRegister(Register& reg) {
    common::ProgramState& state = reg.state;
    // A count of 0 stands for "not loaded yet", so a catalogue that is really empty is read again
    // at each visit.
    if (state.catalogue.count == 0) store::LoadCatalogueList(state.ui, state.catalogue, state.dataDirectory);
    ShowTransactionList(state);
    ResetForm(reg);
    DrawForm(reg);
    RunRegister(reg);
}

}  // namespace

void ShowTransactionList(common::ProgramState& state) {
    // The list window is cleared only on arrival from another kind of screen; a redraw of the same
    // list writes over what is there.
    if (state.screenKind != common::ScreenKind::TransactionList) {
        state.screenKind = common::ScreenKind::TransactionList;
        common::ClearListWindow(state);
    }
    state.ui.list.top = 1;
    WriteListHeading(state);
    // The call wants a variable for the sum, but the value is not used here.
    double sum = 0;
    const auto status = store::TransactionFile(state.ui, store::TransactionMode::Collect, {}, sum, state.ui.list,
                                               state.dataDirectory, state.viewMonthCode);
    ui::ShowList(state.ui);
    // Told after the list is drawn, so the user sees the entries that did fit behind the message.
    if (status == store::TransactionStatus::TooMany) ui::ShowRefusal(state.ui, "Month holds over 380: shows 380");
}

void TransactionScreen(common::ProgramState& state) {
    if (!state.dataPresent) {
        common::ShowHelpTopic(state, help::kNoDataFileTopic);
        return;
    }
    const int currentMonth = common::CurrentMonth(state);
    // With May as the current month, a view of August falls back to May, while a view of March
    // stays.
    if (state.viewMonth > currentMonth) common::SetViewMonth(state, currentMonth);
    state.entryMode = common::EntryMode::New;

    // The register accounts with their balances of the current month, whichever month is viewed.
    std::string kinds = "BAN,CRC";
    int count = 0;
    int status = 0;
    store::AccountStore(state.ui, store::StoreMode::Collect, kinds, state.accounts, count, status,
                        state.dataDirectory, MonthCode(currentMonth));
    const int bankAccounts = store::KindCount(kinds, 1);

    std::vector<std::string> items;
    for (int i = 1; i <= count; ++i) items.push_back(state.accounts.accountNames[i]);
    // A line character parts the accounts from the command. With 3 accounts it is item 4 and the
    // command item 5, which is why count + 1 is passed over below and count + 2 reconciles.
    items.push_back("\xc4");
    items.push_back("Reconcile Accounts...");
    int column = 4;
    int choice = 1;
    ui::PickList(state.ui, items, column, choice);
    if (choice == 0 || choice == count + 1) return;
    if (choice == count + 2) return ReconcileAccounts(state);

    Register reg(state);
    // Relies on the bank accounts standing first, in the order of the kinds: with 2 of them,
    // choice 3 is a card. The account arrays are used from index 1, so the choice indexes them
    // directly.
    reg.context.registerIsCard = choice > bankAccounts;
    reg.context.registerCode = state.accounts.accountCodes[choice];
    state.registerCode = reg.context.registerCode;
    reg.context.registerName = state.accounts.accountNames[choice];
    reg.context.registerBalance = state.accounts.firstValues[choice];
    OpenRegister(reg);
}

void EditFromMenuBar(common::ProgramState& state) {
    // A later month's list cannot be posted to: the register posts from the viewed month on.
    if (state.viewMonth > common::CurrentMonth(state)) {
        state.ui.console.Tone(349, 0.7);
        return;
    }
    Register reg(state);
    reg.fromMenuBar = true;
    // This path does not go through OpenRegister, so the catalogue has to be loaded here before
    // the entry is edited.
    if (state.catalogue.count == 0) store::LoadCatalogueList(state.ui, state.catalogue, state.dataDirectory);
    state.entryMode = common::EntryMode::New;
    EditEntry(reg);
    // The edit can itself ask to leave, and then the register loop must not start.
    if (!reg.leave) RunRegister(reg);
}

}  // namespace transactions
