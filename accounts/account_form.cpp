/*
 * Runs the Create menu and the account form that creates, modifies or deletes one account.
 * CreateMenu and ModifyAccount each put the account in element 1 of the account table, set the
 * entry mode and hand an AccountFormState to RunAccountForm, which edits field after field until a
 * key ends the form. What the user types stays on the screen until Record reads it back, checks it
 * and writes it to the store. The entry mode decides which rows, hints, keys and store modes
 * apply, so it must be set before the form opens.
 */
#include "accounts/account_form.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "accounts/delete_account.h"
#include "help/show_help.h"
#include "common/entry_points.h"
#include "common/screen_frame.h"
#include "store/account_store.h"
#include "store/change_journal.h"
#include "store/counted_file.h"
#include "store/create_data_file.h"
#include "store/data_paths.h"
#include "store/fields.h"
#include "store/records.h"
#include "transactions/register.h"
#include "ui/edit_field.h"
#include "ui/format_amount.h"
#include "ui/keys.h"
#include "ui/list_window.h"
#include "ui/number_text.h"
#include "ui/pick_list.h"
#include "ui/prompts.h"
#include "ui/text.h"

namespace accounts {

namespace {

namespace keys = ui::keys;
using common::EntryMode;
using common::ProgramState;

constexpr int kHelpTopic = 2;
// DrawForm, the field editor and Record all use this column. The labels start at column 40 and are
// 11 characters long, so the values follow them directly.
constexpr int kValueColumn = 51;
// Counts from 1 and includes the separator at place 7, so it must move whenever the menu items in
// CreateMenu do.
constexpr int kCreateFileEntry = 8;

// What the form keeps beside the working account (element 1 of the account table).
struct AccountFormState {
    std::string formKind;
    std::string formLabel;
    double storedBalance = 0;       // modify: the balance as stored,
    // Empty when creating, so it cannot equal the eleven columns read from the screen, and the
    // typed balance is then the one used.
    std::string shownBalanceText;   // and as the form showed it
    std::string balanceText = std::string(11, ' ');
    // The budget row is neither drawn nor read when modifying, so this stays blank there.
    std::string budgetText = std::string(11, ' ');
};

// CreateMenu offers its menu again only after Recorded; any other end leaves it.
enum class FormEnd { Left, Recorded, Deleted };

// Months count from 1 and the code table from 0: March, month 3, is element 2. A month outside 1
// to 12 makes at() throw.
std::string CurrentMonthCode(ProgramState& state) {
    return std::string(store::kMonthCodes.at(static_cast<std::size_t>(common::CurrentMonth(state) - 1)));
}

bool Creating(const ProgramState& state) { return state.entryMode == EntryMode::New; }
// Only a new account has the budget row, 23. The up and down keys wrap at this row.
int LastRow(const ProgramState& state) { return Creating(state) ? 23 : 22; }

void DrawForm(ProgramState& state, const AccountFormState& form) {
    ui::Toolkit& ui = state.ui;
    store::AccountTable& table = state.accounts;
    auto line = [&](int row, const char* label, const std::string& value) {
        ui::OrdinaryColours(ui);
        ui.console.PrintAt(row, 40, label);
        ui::ReverseColours(ui);
        ui.console.PrintAt(row, kValueColumn, value);
    };
    line(19, " Type    : ", form.formLabel);
    line(20, " Name    : ", store::TextField(table.accountNames[1], 24));
    line(21, " Balance : ", form.balanceText);
    line(22, " Code    : ", store::TextField(table.accountCodes[1], 2));
    if (Creating(state)) line(23, " Budget  : ", form.budgetText);
    ui::OrdinaryColours(ui);
}

void SetHints(ProgramState& state) {
    if (Creating(state)) {
        state.ui.hints.f9 = "RECORD";
    } else {
        state.ui.hints.f9 = "MODIFY";
        state.ui.hints.f5 = "DELETE";
    }
    ui::ShowHints(state.ui);
}

// The refusal when the books already hold as many accounts as the account table can.
std::string LimitRefusal(ProgramState& state, const std::string& kind) {
    // The limits are tested before the new account is added, hence >= below: with 99 accounts in
    // all there is room for one more, with 100 there is none. The count relies on the current
    // month's files listing the accounts, which holds because Record writes a new account into all
    // twelve months. An empty result means there is room.
    int all = 0;
    int ofKind = 0;
    for (int row = 0; row < 6; ++row) {
        const std::string_view code = store::kAccountKinds.at(static_cast<std::size_t>(row)).code;
        store::CountedFile file(store::KindFile(state.dataDirectory, CurrentMonthCode(state), code),
                                store::MonthAccount::kLength, store::Access::Read);
        const int count = file.Count();
        all += count;
        if (code == kind) ofKind = count;
    }
    if (all >= kMostAccounts) return "No room: 100 accounts at most";
    if (ofKind >= kMostOfOneKind) return "No room: 99 accounts of a kind at most";
    return {};
}

// Redraws what the list window showed, after the accounts changed.
void RedrawListWindow(ProgramState& state) {
    // Tax items come back as the account balances list. A screen kind not named here leaves the
    // window as it is.
    switch (state.screenKind) {
    case common::ScreenKind::TransactionList: return transactions::ShowTransactionList(state);
    case common::ScreenKind::IncomeExpense: return common::IncomeExpenseStatement(state);
    case common::ScreenKind::NetWorth: return common::NetWorthStatement(state);
    case common::ScreenKind::AccountBalances:
    case common::ScreenKind::TaxItems: return common::AccountBalances(state);
    case common::ScreenKind::Reconciliation: return common::Reconcile(state);
    default: return;
    }
}

// F9: checks the form and writes the account into the catalogue and all twelve months.
// False when something was refused (the message is on row 25) or the question declined.
bool Record(ProgramState& state, AccountFormState& form, int& row) {
    ui::Toolkit& ui = state.ui;
    ui::Console& console = ui.console;
    store::AccountTable& table = state.accounts;
    const std::string question = (Creating(state) ? "Create " : "Modify ") + ui::UpperCased(form.formLabel) + " Account?";
    if (!ui::Confirm(ui, question, "YES")) {
        // Declining sends the cursor back to the name; a refusal further down leaves it on the row
        // where F9 was pressed.
        row = 20;
        return false;
    }

    // The screen is the only place that holds the typed text, so the positions and widths here
    // must match those RunAccountForm gives the field editor.
    const std::string name = console.TextAt(20, kValueColumn, 24);
    form.balanceText = console.TextAt(21, kValueColumn, 11);
    if (Creating(state)) form.budgetText = console.TextAt(23, kValueColumn, 11);
    const std::string code = ui::UpperCased(console.TextAt(22, kValueColumn, 2));
    // A balance left as shown keeps its stored value, also one too long to show whole.
    const std::optional<double> balance =
        form.balanceText == form.shownBalanceText ? form.storedBalance : ui::ReadAmount(form.balanceText);
    const std::optional<double> budget = ui::ReadAmount(form.budgetText);

    // Only a wholly blank code is caught here; one letter and a blank passes.
    if (code == "  ") {
        ui::ShowRefusal(state.ui, "ILLEGAL CODE");
        return false;
    }
    if (name == std::string(24, ' ')) {
        ui::ShowRefusal(state.ui, "ILLEGAL NAME");
        return false;
    }
    // A field that holds more than one amount is refused, not recorded as a part of it.
    if (!balance || !budget) {
        ui::ShowRefusal(state.ui, "INVALID AMOUNT");
        return false;
    }
    // Modifying adds no account, so the limits matter only when creating.
    if (Creating(state)) {
        if (const std::string refusal = LimitRefusal(state, form.formKind); !refusal.empty()) {
            ui::ShowRefusal(state.ui, refusal);
            return false;
        }
    }

    table.accountNames[1] = name;
    table.accountCodes[1] = code;
    table.firstValues[1] = *balance;
    int count = 0;
    int status = 0;
    std::string key = form.formKind;
    // The catalogue and the twelve month files change together or not at all.
    state.catalogue.count = 0;
    {
        // The change lasts until the closing brace, so it covers the catalogue and all the months
        // and has ended before the list window is redrawn.
        store::ChangeScope change(state.dataDirectory);
        const store::StoreMode catalogueMode = Creating(state) ? store::StoreMode::Create : store::StoreMode::Adjust;
        store::AccountStore(ui, catalogueMode, key, table, count, status, state.dataDirectory, CurrentMonthCode(state));
        // The catalogue is written first so that a code in use is found before any month file is
        // touched. The form stays open with its text for another try.
        if (status == store::kStoreCodeRefused) {
            ui::ShowRefusal(state.ui, code + " Already in use!");
            return false;
        }

        const int currentMonth = common::CurrentMonth(state);
        for (int month = 1; month <= 12; ++month) {
            // Only the current month gets the balance, while the budget goes to all twelve. With
            // 250.00 entered in March, month 3 gets 250.00 and flag 1, the other eleven get 0 and
            // flag 0. Element 1, the flag and the key are set anew for each month, so nothing the
            // previous call left in them carries over.
            const bool balanceMonth = month == currentMonth;
            table.accountNames[1] = name;
            table.accountCodes[1] = code;
            table.firstValues[1] = balanceMonth ? *balance : 0.0;
            table.secondValues[1] = *budget;
            int balanceFlag = balanceMonth ? 1 : 0;
            key = form.formKind;
            store::AccountStore(ui, Creating(state) ? store::StoreMode::Distrib : store::StoreMode::AdjDist, key, table,
                                balanceFlag, status, state.dataDirectory,
                                std::string(store::kMonthCodes.at(static_cast<std::size_t>(month - 1))));
        }
    }

    common::DrawMessagePanel(state);
    state.catalogue.count = 0;
    RedrawListWindow(state);
    return true;
}

bool Delete(ProgramState& state, int& row) {
    if (!ui::Confirm(state.ui, "DELETE this Account?", "YES")) {
        row = 20;
        return false;
    }
    // Element 2 holds the code the form was opened with. Element 1 will not do: a refused Record
    // may already have put a newly typed code there.
    DeleteAccount(state.ui, state.accounts.accountCodes[2], state.dataDirectory);
    state.screenKind = common::ScreenKind::Nothing;
    state.catalogue.count = 0;
    state.entryMode = EntryMode::New;
    common::DrawMessagePanel(state);
    common::ClearListWindow(state);
    common::AccountBalances(state);
    return true;
}

void LeaveForm(ProgramState& state) {
    common::DrawMessagePanel(state);
    ui::ShowList(state.ui);
}

FormEnd RunAccountForm(ProgramState& state, AccountFormState& form) {
    ui::Toolkit& ui = state.ui;
    if (!state.dataPresent) {
        // Without a data file there is nothing to edit, so the help topic takes the place of the
        // form.
        common::ShowHelpTopic(state, help::kNoDataFileTopic);
        return FormEnd::Left;
    }
    DrawForm(state, form);
    int row = 20;
    for (;;) {
        SetHints(state);
        ui::ReverseColours(ui);
        const bool amountRow = row == 21 || row == 23;
        // The widths are 24 for the name, 2 for the code and 11 for the amounts. Row 19, the type,
        // is shown but never edited.
        const int width = row == 20 ? 24 : row == 22 ? 2 : 11;
        std::string key;
        int listColumn = amountRow ? 1 : 0;
        ui::EditField(ui, row, kValueColumn, width, key, listColumn, kHelpTopic,
                      amountRow ? ui::FieldRule::Amount : ui::FieldRule::Overwrite);
        // A refusal from the previous pass stays readable while the next field is edited and goes
        // once that edit ends.
        ui::ClearRefusal(ui);

        if (key == keys::Enter || key == keys::Down) {
            // Down on the last row returns to the name: from 23 when creating, from 22 when
            // modifying.
            row = row == LastRow(state) ? 20 : row + 1;
        } else if (key == keys::Up) {
            row = row == 20 ? LastRow(state) : row - 1;
        } else if (key == keys::Esc) {
            LeaveForm(state);
            return FormEnd::Left;
        } else if (keys::IsMenuKey(key)) {
            // The menu key is passed on through the state, marked as pending, and the form closes
            // without recording.
            state.lastKey = key;
            state.keyPending = true;
            LeaveForm(state);
            return FormEnd::Left;
        } else if (key == keys::PgUp || key == keys::PgDn || key == keys::Home || key == keys::End) {
            // The paging keys move the list window while the form keeps its row and text.
            ui::ShowList(ui, key);
        } else if (key == keys::F5 && !Creating(state)) {
            if (Delete(state, row)) return FormEnd::Deleted;
        } else if (key == keys::F9) {
            if (Record(state, form, row)) return FormEnd::Recorded;
        }
    }
}

const store::AccountKind& KindRow(int row) { return store::kAccountKinds.at(static_cast<std::size_t>(row - 1)); }

}  // namespace

void CreateMenu(ProgramState& state) {
    for (;;) {
        common::DrawMessagePanel(state);
        store::AccountTable& table = state.accounts;
        // Blanked on every pass, so an account just recorded does not show up in the next form.
        table.accountNames[1] = std::string(24, ' ');
        table.accountCodes[1] = "  ";
        table.firstValues[1] = 0;
        table.secondValues[1] = 0;
        state.entryMode = EntryMode::New;
        AccountFormState form;

        std::vector<std::string> items = {"Bank Account", "Credit Card", "Liabilities", "Asset",
                                          "Expense",      "Income",      "\xc4",        "Create File"};
        int column = 35;
        int choice = 1;
        ui::PickList(state.ui, items, column, choice);
        if (choice == 0) return;
        if (choice == kCreateFileEntry) {
            store::CreateDataFile(state.ui, state.knownDirectories);
            state.restartRequested = true;
            return;
        }
        // Choices 1 to 6 stand in the same order as the account kinds, so the menu items and that
        // table must be changed together.
        form.formKind = std::string(KindRow(choice).code);
        form.formLabel = std::string(KindRow(choice).label);
        // Several accounts can be created in a row.
        if (RunAccountForm(state, form) != FormEnd::Recorded) return;
    }
}

void ModifyAccount(ProgramState& state, const std::string& code) {
    store::AccountTable& table = state.accounts;
    std::string key = code;
    int count = 0;
    int status = 0;
    // The form shows and replaces the balance of the month of the system date, where
    // creating puts it too.
    store::AccountStore(state.ui, store::StoreMode::Find, key, table, count, status, state.dataDirectory,
                        CurrentMonthCode(state));
    if (status != store::kStoreDone) {
        state.ui.console.Tone(349, 0.7);
        return;
    }
    AccountFormState form;
    // After the look-up, element 1 holds the kind where the form expects the account's code. The
    // kind must be taken out before the code is put there below.
    form.formKind = table.accountCodes[1];
    const store::AccountKind* kind = store::KindNamed(form.formKind);
    // A kind missing from the table is shown by its own code.
    form.formLabel = kind ? std::string(kind->label) : form.formKind;
    form.storedBalance = table.firstValues[1];
    form.balanceText = ui::FitAmount(form.storedBalance);
    // Kept so that Record can tell an untouched balance from an edited one.
    form.shownBalanceText = form.balanceText;
    table.accountCodes[1] = code;
    table.accountCodes[2] = code;
    state.entryMode = EntryMode::Change;
    RunAccountForm(state, form);
    // Change mode lasts only as long as the form, however it ended.
    state.entryMode = EntryMode::New;
}

}  // namespace accounts
