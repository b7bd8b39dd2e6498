/*
 * Shows the uncleared lines of one bank account or card and lets the user tick them off against a
 * statement. RunReconciliation first settles the account, then loads its balance and lines, then
 * loops over keys until the screen is left. F5 changes only the line in the shared list buffer and
 * the balance in the local Reconciliation. The marks reach the transaction file only through a
 * confirmed F9; leaving by Esc or a menu key writes none.
 */
#include "transactions/reconciliation.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/entry_points.h"
#include "common/screen_frame.h"
#include "store/account_store.h"
#include "store/change_journal.h"
#include "store/transaction_file.h"
#include "store/transaction_line.h"
#include "transactions/register.h"
#include "ui/edit_field.h"
#include "ui/format_amount.h"
#include "ui/keys.h"
#include "ui/list_window.h"
#include "ui/number_text.h"
#include "ui/pick_list.h"
#include "ui/prompts.h"

namespace transactions {

namespace {

namespace keys = ui::keys;
constexpr int kHelpTopic = 9;
// Window row 1 is screen row 4, so the window covers screen rows 4 to 17.
constexpr int kWindowRows = 14;
constexpr int kLineWidth = 78;

struct Reconciliation {
    std::string code;
    bool isCard = false;
    // Starts as the account's stored balance, becomes the statement balance in LoadReconciliation,
    // and then follows each toggled line.
    double bankBalance = 0;

    // As TransactionFile expects it: "CH  0" is CH in a bank register.
    std::string Key() const { return code + " " + (isCard ? " 1" : " 0"); }
};

// The account from the register accounts of the current month, with its balance there.
// The one reconciled last is kept when asked for; the balance is read afresh either way.
bool ChooseAccount(common::ProgramState& state, bool ask, Reconciliation& reconciliation) {
    ui::Toolkit& ui = state.ui;
    store::AccountTable& table = state.accounts;
    // Goes in as the kinds to collect and is read again after the call, when its first four
    // characters hold the number of bank accounts.
    std::string kinds = "BAN,CRC";
    int count = 0;
    int status = 0;
    store::AccountStore(ui, store::StoreMode::Collect, kinds, table, count, status, state.dataDirectory,
                        MonthCode(common::CurrentMonth(state)));
    // Banks must stand before cards in the table: with 3 bank accounts, choices 1 to 3 are banks
    // and 4 onwards are cards.
    const int bankAccounts = static_cast<int>(ui::ReadNumber(kinds.substr(0, 4)));

    int choice = 0;
    // The kept code counts only while the window still shows a reconciliation; otherwise choice
    // stays 0 and the pick list opens.
    if (!ask && state.screenKind == common::ScreenKind::Reconciliation) {
        for (int i = 1; i <= count; ++i) {
            if (table.accountCodes[i] == state.reconcileCode) {
                choice = i;
                break;
            }
        }
    }
    // A kept account that is gone or recoded is asked for again.
    if (choice == 0) {
        if (count == 0) {
            ui.console.Tone(349, 0.7);
            return false;
        }
        std::vector<std::string> items;
        for (int i = 1; i <= count; ++i) items.push_back(table.accountNames[i]);
        int column = 4;
        choice = 1;
        ui::PickList(ui, items, column, choice);
        // Returning before the two state fields are set keeps the previously reconciled account on
        // record.
        if (choice == 0) return false;
    }
    state.screenKind = common::ScreenKind::Reconciliation;
    state.reconcileCode = table.accountCodes[choice];
    reconciliation.code = table.accountCodes[choice];
    reconciliation.isCard = choice > bankAccounts;
    reconciliation.bankBalance = table.firstValues[choice];
    return true;
}

void BlankListWindow(ui::Toolkit& ui) {
    ui.list.Clear();
    ui::OrdinaryColours(ui);
    for (int row = 4; row < 4 + kWindowRows; ++row) ui.console.PrintAt(row, 2, std::string(kLineWidth, ' '));
    ui::ShowList(ui);
}

// The balance before the uncleared transactions of January to the current month reached
// the statement; the list then holds the viewed month's uncleared lines.
void LoadReconciliation(common::ProgramState& state, Reconciliation& reconciliation) {
    ui::Toolkit& ui = state.ui;
    ui::ListBuffer& list = ui.list;
    const std::string key = reconciliation.Key();
    // The same bankBalance goes through each month in turn, so the adjustments add up from January
    // to the current month.
    for (int month = 1; month <= common::CurrentMonth(state); ++month) {
        const std::string code = MonthCode(month);
        list.count = 0;
        ui::OrdinaryColours(ui);
        ui.console.PrintAt(19, 2, "Getting Transactions in " + code);
        store::TransactionFile(ui, store::TransactionMode::Reconcile, key, reconciliation.bankBalance, list,
                               state.dataDirectory, code);
    }
    common::DrawMessagePanel(state);

    // The viewed month is read a second time just for its lines; a separate sum keeps it from
    // counting twice in bankBalance.
    double scratch = 0;
    const auto status = store::TransactionFile(ui, store::TransactionMode::Reconcile, key, scratch, list,
                                               state.dataDirectory, state.viewMonthCode);
    list.top = 1;
    if (status == store::TransactionStatus::TooMany) ui::ShowRefusal(ui, "Month holds over 380: shows 380");
}

// The longest text ends in column 38, which leaves room on row 19 for the bank balance from column
// 41.
void ShowEmptyNotice(common::ProgramState& state) {
    ui::Console& console = state.ui.console;
    ui::OrdinaryColours(state.ui);
    console.PrintAt(19, 2, "All transactions have been cleared or");
    console.PrintAt(20, 2, "no transactions were found in " + state.viewMonthCode);
    console.PrintAt(21, 2, "<ALT>-V will view a different month");
}

void ShowBankBalance(ui::Toolkit& ui, double bankBalance) {
    ui::OrdinaryColours(ui);
    // Ten places: FormatAmount's leading blank goes, never a sign or a digit.
    ui.console.PrintAt(19, 41, "Bank Balance $ " + ui::FitAmount(bankBalance, 10));
}

// The bar covers only the cleared-flag column of window row `barRow`.
void DrawBarCell(ui::Toolkit& ui, int barRow, bool highlighted) {
    // The character is read back from the screen and reprinted in other colours, so the list must
    // already be drawn when the bar moves.
    const std::string cell(1, static_cast<char>(ui.console.CharAt(barRow + 3, 2)));
    if (highlighted) ui::ReverseColours(ui);
    else ui::OrdinaryColours(ui);
    ui.console.PrintAt(barRow + 3, 2, cell);
    ui::OrdinaryColours(ui);
}

// Marks or unmarks a line; a cleared transaction has reached the statement balance.
void ToggleCleared(std::string& line, Reconciliation& reconciliation) {
    // Guarantees a first character for the flag, since line[0] is written below.
    if (line.empty()) line = " ";
    const bool clearing = line[0] != 'C';
    line[0] = clearing ? 'C' : ' ';
    const store::TransactionRecord item = store::TransactionFromLine(line);
    double value = store::LineAmount(line);
    // To decides when both sides are the account.
    if (item.toCode != reconciliation.code && item.fromCode == reconciliation.code) value = -value;
    // For a card the sign is turned. Clearing 40.00 paid from a bank account takes 500.00 to
    // 460.00; the same payment from a card takes 500.00 to 540.00. Unmarking applies the opposite
    // sign and restores 500.00.
    if (reconciliation.isCard) value = -value;
    reconciliation.bankBalance += clearing ? value : -value;
}

void LeaveReconciliation(common::ProgramState& state) {
    common::ClearListWindow(state);
    common::DrawMessagePanel(state);
    ui::ShowList(state.ui);
}

// The list holds lines of the viewed month, so the marks must go to that month's file. The scope
// is opened before the write so that it covers the whole of it.
void StoreMarks(common::ProgramState& state, const Reconciliation& reconciliation) {
    store::ChangeScope change(state.dataDirectory);
    double unused = 0;
    store::TransactionFile(state.ui, store::TransactionMode::StoreCon, reconciliation.Key(), unused, state.ui.list,
                           state.dataDirectory, state.viewMonthCode);
}

void RunReconciliation(common::ProgramState& state, bool ask) {
    if (!state.dataPresent) return;
    Reconciliation reconciliation;
    // Until an account is chosen the window keeps what it showed: Esc leaves it all as it was.
    if (!ChooseAccount(state, ask, reconciliation)) return;
    ui::Toolkit& ui = state.ui;
    ui::ListBuffer& list = ui.list;
    BlankListWindow(ui);
    WriteListHeading(state);
    LoadReconciliation(state, reconciliation);
    // Has to follow the load, which sets list.count and redraws the message panel where the notice
    // stands.
    if (list.count == 0) ShowEmptyNotice(state);

    int bar = 1;
    int previous = 1;
    // Used at the start and again after a declined RECORD question; marks already made stay in the
    // list.
    auto startBar = [&] {
        ui.hints = {"", "CLEAR", "RECORD"};
        ui::ShowHints(ui);
        bar = 1;
        previous = 1;
        ui::ShowList(ui);
    };
    startBar();
    for (;;) {
        // The key branches step the bar without checking limits; it is brought back into range
        // here, before anything is drawn.
        bar = ui::WrapBarRow(list, bar);
        ShowBankBalance(ui, reconciliation.bankBalance);
        // The old cell is reset first: when previous and bar are the same row, the highlight must
        // be drawn last to remain.
        DrawBarCell(ui, previous, false);
        DrawBarCell(ui, bar, true);

        const std::string key = ui::WaitForKey(ui, kHelpTopic);
        if (key == keys::PgUp || key == keys::PgDn || key == keys::Home || key == keys::End) {
            ui::ShowList(ui, key);
        } else if (key == keys::F5) {
            if (list.count == 0) continue;
            ToggleCleared(list.Line(bar + list.top - 1), reconciliation);
            ui::ShowList(ui);
            // Moves on to the next line after a toggle, so repeated F5 works down the list.
            previous = bar++;
        } else if (key == keys::F9) {
            if (list.count == 0) continue;
            if (ui::Confirm(ui, "Do you really want to RECORD ?", "YES")) {
                StoreMarks(state, reconciliation);
                DrawBarCell(ui, bar, false);
                return;
            }
            startBar();
        } else if (keys::IsMenuKey(key)) {
            // The key is handed back as pending, so that whoever reads the keys next can act on
            // it.
            state.lastKey = key;
            state.keyPending = true;
            LeaveReconciliation(state);
            return;
        } else if (key == keys::Up) {
            previous = bar--;
        } else if (key == keys::Down) {
            previous = bar++;
        } else if (key == keys::Esc) {
            LeaveReconciliation(state);
            return;
        }
    }
}

}  // namespace

void ReconcileAccounts(common::ProgramState& state) { RunReconciliation(state, true); }

}  // namespace transactions

namespace common {

// RunReconciliation sits in an unnamed namespace, so this wrapper has to stay in the same source
// file to reach it.
void Reconcile(ProgramState& state) { transactions::RunReconciliation(state, false); }

}  // namespace common
