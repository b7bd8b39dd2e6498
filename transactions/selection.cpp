/*
 * Lets the user pick a line of the list on screen, then change or delete the transaction it holds.
 * SelectLine moves the bar and yields a list line number; OpenSelected turns that line into form
 * values and keeps its number, amount, direction and other account in reg.selection.
 * ChangeTransaction and DeleteTransaction work from those kept values to take the old line out and
 * reverse its posting, so a line has to be opened before either runs.
 */
#include <algorithm>

#include "accounts/account_form.h"
#include "common/screen_frame.h"
#include "store/account_store.h"
#include "store/catalogue_list.h"
#include "store/transaction_line.h"
#include "transactions/register.h"
#include "ui/edit_field.h"
#include "ui/format_amount.h"
#include "ui/keys.h"
#include "ui/list_window.h"
#include "ui/number_text.h"
#include "ui/prompts.h"

namespace transactions {

namespace {

namespace keys = ui::keys;
constexpr int kHelpTopic = 14;

// Window rows count from 1 and ui.list.top is the entry on row 1: with top 11, row 4 shows entry
// 14 and lands on screen row 7. A row past the end of the list comes out blank, and the padding to
// 78 characters wipes what stood there before.
void DrawListRow(common::ProgramState& state, int barRow, bool highlighted) {
    ui::Toolkit& ui = state.ui;
    const int entry = barRow + ui.list.top - 1;
    std::string text = entry >= 1 && entry <= ui.list.count ? ui.list.Line(entry).substr(0, 78) : std::string{};
    text.resize(78, ' ');
    if (highlighted) ui::ReverseColours(ui);
    else ui::OrdinaryColours(ui);
    ui.console.PrintAt(barRow + 3, 2, text);
    ui::OrdinaryColours(ui);
}

// The chosen transaction becomes the register's context and stored form values.
void LoadTransaction(Register& reg, const std::string& line) {
    common::ProgramState& state = reg.state;
    const store::TransactionRecord record = store::TransactionFromLine(line);
    const double amount = store::LineAmount(line);
    const Direction direction = ui::ReadNumber(record.direction) == 1 ? Direction::To : Direction::From;
    reg.form.cleared = record.cleared;
    reg.form.taxFlag = record.taxFlag;
    reg.form.day = record.day;
    reg.form.info = record.info;
    reg.form.memo = record.description;
    reg.form.amountText = ui::FormatAmount(amount);
    reg.form.direction = direction;
    reg.context.registerIsCard = ui::ReadNumber(record.registerKind) == 1;
    // The register is the side the transaction is seen from. With fromCode "A1" and toCode "B2",
    // direction To makes A1 the register and B2 the other account; direction From swaps them. If
    // both codes are equal, the other account is that same code.
    reg.context.registerCode = direction == Direction::To ? record.fromCode : record.toCode;
    reg.state.registerCode = reg.context.registerCode;
    reg.form.otherCode = reg.context.registerCode != record.fromCode ? record.fromCode : record.toCode;
    // Kept apart from the form, whose values the user may edit: ReverseSelected needs the amount,
    // direction and account as they were stored.
    reg.selection.storedDirection = direction;
    reg.selection.amount = amount;
    reg.selection.otherCode = reg.form.otherCode;

    std::string key = reg.context.registerCode;
    int count = 0;
    int status = 0;
    store::AccountStore(state.ui, store::StoreMode::Find, key, state.accounts, count, status, state.dataDirectory,
                        MonthCode(common::CurrentMonth(state)));
    if (status == store::kStoreDone) {
        reg.context.registerName = state.accounts.accountNames[1];
        reg.context.registerBalance = state.accounts.firstValues[1];
    }
}

// The kind of the stored other account in the viewed month; empty when it is gone.
std::string StoredOtherKind(Register& reg) {
    common::ProgramState& state = reg.state;
    std::string key = reg.selection.otherCode;
    int count = 0;
    int status = 0;
    store::AccountStore(state.ui, store::StoreMode::Find, key, state.accounts, count, status, state.dataDirectory,
                        state.viewMonthCode);
    return status == store::kStoreDone ? state.accounts.accountCodes[1] : std::string{};
}

void RemoveSelectedLine(Register& reg) {
    ui::ListBuffer& list = reg.state.ui.list;
    const int line = reg.selection.line;
    if (line < 1 || line > list.count) return;
    for (int i = line; i < list.count; ++i) list.Line(i) = list.Line(i + 1);
    list.Line(list.count).clear();
    --list.count;
    reg.listChanged = true;
}

// Posts the stored amount again with its sign turned, in the same direction and to the same other
// account: an entry of 25.00 is posted as -25.00.
void ReverseSelected(Register& reg) {
    PostTransaction(reg, -reg.selection.amount, reg.selection.storedDirection, StoredOtherKind(reg),
                    reg.selection.otherCode);
}

// The chosen line of the transaction list in the form, for a change or a deletion.
void OpenSelected(Register& reg, int line) {
    reg.selection.line = line;
    LoadTransaction(reg, reg.state.ui.list.Line(line));
    DrawToFromLine(reg, true);
    reg.field = Field::Date;
    DrawForm(reg);
}

}  // namespace

// Returns true, with entryMode left at Change, only when F9 picks a line on a list other than the
// account balances. Each other way out returns false with entryMode back at New, so the caller
// must not open selectedLine then.
bool SelectLine(common::ProgramState& state, int& selectedLine) {
    ui::Toolkit& ui = state.ui;
    const auto kind = state.screenKind;
    const bool selectable = kind == common::ScreenKind::TransactionList ||
                            kind == common::ScreenKind::AccountBalances || kind == common::ScreenKind::PaymentReminders ||
                            kind == common::ScreenKind::FoundTransactions;
    if (ui.list.count == 0 || !selectable) {
        ui.console.Tone(349, 0.7);
        state.entryMode = common::EntryMode::New;
        return false;
    }
    int bar = 1;
    int previous = 1;
    ui::HighlightColours(ui);
    ui.console.PrintAt(19, 2, "Select item to MODIFY or DELETE...");
    ui::OrdinaryColours(ui);
    ui.console.Tone(1397, 0.9);
    ui.hints = {"", "", "SELECT"};
    ui::ShowHints(ui);

    for (;;) {
        bar = ui::WrapBarRow(ui.list, bar);
        // The old row is drawn first: when the bar has not moved, both calls hit the same row and
        // the highlight has to win.
        DrawListRow(state, previous, false);
        DrawListRow(state, bar, true);

        const std::string key = ui::WaitForKey(ui, kHelpTopic);
        if (key == keys::Up) {
            // The post-decrement keeps the row being left, so that the next pass can remove its
            // highlight; WrapBarRow deals with a bar that has stepped past the edge.
            previous = bar--;
        } else if (key == keys::Down) {
            previous = bar++;
        } else if (key == keys::PgUp || key == keys::PgDn || key == keys::Home || key == keys::End) {
            ui::ShowList(ui, key);
        } else if (key == keys::Esc) {
            DrawListRow(state, bar, false);
            state.entryMode = common::EntryMode::New;
            ui.console.PrintAt(19, 2, std::string(37, ' '));
            return false;
        } else if (keys::IsMenuKey(key)) {
            DrawListRow(state, bar, false);
            // The key is handed on rather than acted on here; EditEntry looks at keyPending to
            // decide whether to leave the register.
            state.lastKey = key;
            state.keyPending = true;
            common::DrawMessagePanel(state);
            state.entryMode = common::EntryMode::New;
            return false;
        } else if (key == keys::F9) {
            ui.console.PrintAt(19, 2, std::string(36, ' '));
            selectedLine = bar + ui.list.top - 1;
            if (kind == common::ScreenKind::AccountBalances) {
                state.entryMode = common::EntryMode::New;
                std::string line = ui.list.Line(selectedLine);
                // Padding first keeps substr within the string: a shorter line gives blanks for
                // the code instead of throwing.
                line.resize(41, ' ');
                accounts::ModifyAccount(state, line.substr(39, 2));  // the code at columns 40-41
                return false;
            }
            state.entryMode = common::EntryMode::Change;
            if (kind == common::ScreenKind::PaymentReminders) ui::ShowList(ui);
            return true;
        }
    }
}

void EditEntry(Register& reg) {
    common::ProgramState& state = reg.state;
    // While an entry is already open for change, a further call does nothing, so the chosen line
    // and the form stay as they are.
    if (state.entryMode == common::EntryMode::Change) return;
    state.entryMode = common::EntryMode::Change;
    int line = 0;
    if (!SelectLine(state, line)) {
        // An Alt key closes the register too, so that the main loop opens its menu.
        if (reg.fromMenuBar || state.keyPending) LeaveRegister(reg);
        return;
    }
    OpenSelected(reg, line);
}

void EditListedTransaction(common::ProgramState& state, int line) {
    ui::Toolkit& ui = state.ui;
    Register reg(state);
    reg.fromMenuBar = true;
    if (state.catalogue.count == 0) store::LoadCatalogueList(ui, state.catalogue, state.dataDirectory);
    state.entryMode = common::EntryMode::Change;
    // The line in sight, under the bar, as if it had been chosen there.
    ui.list.top = line;
    ui::ShowList(ui);
    // The row is worked out from top after ShowList has run, so the bar still falls on the line if
    // the list was scrolled to another top.
    DrawListRow(state, line - ui.list.top + 1, true);
    OpenSelected(reg, line);
    RunRegister(reg);
}

void ChangeTransaction(Register& reg) {
    common::ProgramState& state = reg.state;
    if (!ui::Confirm(state.ui, "MODIFY Transaction?", "YES")) return;
    // The new values are checked before the old transaction is touched: a refusal loses nothing.
    Entry entry;
    const Check check = ReadAndCheck(reg, entry);
    if (check == Check::Refused) return;
    if (check == Check::Group) {
        ui::ShowRefusal(reg.state.ui, "INVALID TRANSACTION");
        return;
    }
    if (const std::string refusal = ListRefusal(reg, 0); !refusal.empty()) {
        ui::ShowRefusal(reg.state.ui, refusal);
        return;
    }
    {
        // The old line goes and its posting is reversed before the new entry is posted and listed.
        // RemoveSelectedLine relies on the line number kept at opening, so nothing may be inserted
        // or moved in the list ahead of it.
        RegisterChange change(reg);
        RemoveSelectedLine(reg);
        ReverseSelected(reg);
        PostAndList(reg, entry);
    }
    state.entryMode = common::EntryMode::New;
    FinishRecording(reg, entry.values);
}

void DeleteTransaction(Register& reg) {
    common::ProgramState& state = reg.state;
    if (!ui::Confirm(state.ui, "Do you really want to DELETE?", "YES")) return;
    if (const std::string refusal = ListRefusal(reg, 0); !refusal.empty()) {
        ui::ShowRefusal(reg.state.ui, refusal);
        return;
    }
    {
        RegisterChange change(reg);
        RemoveSelectedLine(reg);
        ReverseSelected(reg);
        // No new entry is listed after a deletion, so the list is stored explicitly here, once the
        // line is out of it.
        StoreTransactionList(reg);
    }
    ui::DrawListFrame(state.ui);
    WriteListHeading(reg.state);
    ResetForm(reg);
    DrawForm(reg);
}

}  // namespace transactions
