/*
 * Lets the user pick an account and plan its budget for twelve months in a grid beside the actual
 * amounts. BudgetEntry runs the steps in order: ChooseAccount, LoadBudgetYear, then EditGrid,
 * which works on a BudgetYear in memory. Nothing reaches the books until F9 is confirmed and
 * RecordBudgetYear writes all twelve months; Esc or a menu key leaves the stored budgets as they
 * were.
 */
#include "budgets/budget_entry.h"

#include <cmath>
#include <optional>
#include <vector>

#include "common/entry_points.h"
#include "common/screen_frame.h"
#include "store/account_store.h"
#include "store/change_journal.h"
#include "store/data_paths.h"
#include "store/fields.h"
#include "ui/edit_field.h"
#include "ui/format_amount.h"
#include "ui/keys.h"
#include "ui/number_text.h"
#include "ui/pick_list.h"
#include "ui/prompts.h"

namespace budgets {

namespace {

namespace keys = ui::keys;

constexpr int kHelpTopic = 11;
constexpr int kFirstRow = 4;   // January
constexpr int kLastRow = 15;   // December
// Follows from GridLine: starting at 10, a label of 9 and two blanks put the actual at 21, and 11
// cells and a blank later comes the budget at 33.
constexpr int kBudgetColumn = 33;
constexpr int kAmountWidth = 11;
constexpr int kAccountColumn = 27;

// Months count from 1; 0 or 13 makes at() throw std::out_of_range.
std::string MonthCode(int month) { return std::string(store::kMonthCodes.at(static_cast<std::size_t>(month - 1))); }

// A grid line from column 10: a 9-character label, two blanks, then the three amounts.
std::string GridLine(std::string_view label, double actual, double budget) {
    // The variance is what is left of the budget: 100 budgeted and 120 actual show -20.
    return store::TextField(label, 9) + "  " + ui::FitAmount(actual) + " " + ui::FitAmount(budget) + " " +
           ui::FitAmount(budget - actual);
}

void EndScreen(common::ProgramState& state) {
    common::ClearListWindow(state);
    common::DrawMessagePanel(state);
}

// The account chosen from all six kinds of the viewed month; false after Esc or when
// the books hold no account.
bool ChooseAccount(common::ProgramState& state, std::string& budgetCode, std::string& budgetName) {
    std::string kinds = "BAN,EXP,LIA,CRC,AST,INC";
    int count = 0;
    int status = 0;
    store::AccountStore(state.ui, store::StoreMode::Collect, kinds, state.accounts, count, status,
                        state.dataDirectory, state.viewMonthCode);
    if (count == 0) {
        state.ui.console.Tone(349, 0.7);
        return false;
    }
    std::vector<std::string> items;
    // The table counts from 1 and the vector from 0, so the picked number can index accountCodes
    // and accountNames directly.
    for (int i = 1; i <= count; ++i) items.push_back(state.accounts.accountNames[i]);

    ui::OrdinaryColours(state.ui);
    state.ui.console.PrintAt(19, 2, "Select Account to Budget...");
    int column = kAccountColumn;
    int choice = 1;
    ui::PickList(state.ui, items, column, choice);
    // Before the test for Esc, so the prompt is removed whether or not an account was chosen.
    common::DrawMessagePanel(state);
    if (choice == 0) return false;
    budgetCode = state.accounts.accountCodes[choice];
    budgetName = state.accounts.accountNames[choice];
    return true;
}

void EditGrid(common::ProgramState& state, const std::string& budgetCode, BudgetYear& year) {
    ui::Toolkit& ui = state.ui;
    int gridRow = kFirstRow;
    for (;;) {
        ui.hints.f9 = "RECORD";
        ui::ShowHints(ui);
        // Drawn afresh after each key, so the variance and totals follow an accepted amount, and a
        // refused one is replaced by the stored budget.
        DrawBudgetGrid(ui, year);

        const int month = gridRow - kFirstRow + 1;
        // Kept to be compared with the field after editing, which tells an untouched field from a
        // typed one.
        const std::string shown = ui::FitAmount(year.Budget(month));
        ui::ReverseColours(ui);
        ui.console.PrintAt(gridRow, kBudgetColumn, shown);
        std::string key;
        int listColumn = 0;
        ui::EditField(ui, gridRow, kBudgetColumn, kAmountWidth, key, listColumn, kHelpTopic, ui::FieldRule::Amount);
        ui::OrdinaryColours(ui);

        // Enter is the key that takes the typed amount into the year; it then moves down a month.
        if (key == keys::Enter) {
            const std::string typed = ui.console.TextAt(gridRow, kBudgetColumn, kAmountWidth);
            // A field left as shown keeps the stored budget, also one the field cannot show whole.
            if (typed != shown) {
                // More than one amount in the field is refused, not recorded as a part of it.
                const std::optional<double> value = ui::ReadAmount(typed);
                // The limit applies to the size, so negative budgets are held to it as well.
                if (!value || std::fabs(*value) >= kTypedBudgetLimit) {
                    ui.console.Tone(349, 0.7);
                    // Stays on the same month and skips the step down.
                    continue;
                }
                year.Budget(month) = *value;
            }
            ++gridRow;
        } else if (key == keys::Down) {
            ++gridRow;
        } else if (key == keys::Up) {
            gridRow = gridRow == kFirstRow ? kLastRow : gridRow - 1;
        } else if (key == keys::Esc) {
            return;
        } else if (keys::IsMenuKey(key)) {
            // The key is left for the main loop, which can then open the menu it belongs to.
            state.lastKey = key;
            state.keyPending = true;
            return;
        } else if (key == keys::F9) {
            if (ui::Confirm(ui, "RECORD Budget entries?", "YES")) {
                // Recording also closes the grid; a no falls through and editing goes on in the
                // same row.
                return RecordBudgetYear(ui, state.dataDirectory, budgetCode, year);
            }
        }
        // Enter and Down can step past December: row 15 becomes 16 and wraps to 4, January.
        if (gridRow > kLastRow) gridRow = kFirstRow;
    }
}

}  // namespace

BudgetYear LoadBudgetYear(ui::Toolkit& ui, const std::string& dataDirectory, const std::string& budgetCode) {
    BudgetYear year;
    store::AccountTable found;
    for (int month = 1; month <= 12; ++month) {
        // The look-up puts the kind where the code was, so the code is passed afresh.
        std::string key = budgetCode;
        int count = 0;
        int status = 0;
        store::AccountStore(ui, store::StoreMode::FindBud, key, found, count, status, dataDirectory, MonthCode(month));
        // `found` is shared by all twelve look-ups. Without this test, a month that lacks the
        // account could show figures left from an earlier month.
        const bool held = status == store::kStoreDone;
        year.Actual(month) = held ? found.firstValues[1] : 0.0;
        year.Budget(month) = held ? found.secondValues[1] : 0.0;
    }
    return year;
}

void DrawBudgetGrid(ui::Toolkit& ui, const BudgetYear& year) {
    ui::OrdinaryColours(ui);
    double actualTotal = 0;
    double budgetTotal = 0;
    for (int month = 1; month <= 12; ++month) {
        ui.console.PrintAt(month + 3, 10,
                           GridLine(store::kMonthNames.at(static_cast<std::size_t>(month - 1)), year.Actual(month),
                                    year.Budget(month)));
        // Summed from the full values and not from the text shown, so an amount too wide for its
        // column still counts.
        actualTotal += year.Actual(month);
        budgetTotal += year.Budget(month);
    }
    const std::string rule(kAmountWidth, '\xc4');
    // Three rules of 11 with a blank between them cover columns 21 to 55, right under the three
    // amounts.
    ui.console.PrintAt(16, 21, rule + " " + rule + " " + rule);
    ui.console.PrintAt(17, 10, GridLine("Totals", actualTotal, budgetTotal));
}

void RecordBudgetYear(ui::Toolkit& ui, const std::string& dataDirectory, const std::string& budgetCode,
                      const BudgetYear& year) {
    // One scope around the whole loop, so that the twelve months are recorded as a single change.
    store::ChangeScope change(dataDirectory);
    store::AccountTable entry;
    // Every month is written, including those that were not edited.
    for (int month = 1; month <= 12; ++month) {
        entry.accountCodes[1] = budgetCode;
        entry.secondValues[1] = year.Budget(month);
        std::string key;
        int count = 1;
        int status = 0;
        store::AccountStore(ui, store::StoreMode::Budget, key, entry, count, status, dataDirectory, MonthCode(month));
    }
}

void BudgetEntry(common::ProgramState& state) {
    state.screenKind = common::ScreenKind::Nothing;
    common::ClearListWindow(state);
    try {
        std::string budgetCode;
        std::string budgetName;
        if (ChooseAccount(state, budgetCode, budgetName)) {
            BudgetYear year = LoadBudgetYear(state.ui, state.dataDirectory, budgetCode);
            ui::OrdinaryColours(state.ui);
            // 24 + 30 + 24 characters fill columns 2 to 79. The words end at 31, 43 and 55, flush
            // with the right edges of the amounts below.
            state.ui.console.PrintAt(2, 2,
                                     store::TextField(budgetName, 24) + "Actual      Budget    Variance" +
                                         std::string(24, ' '));
            EditGrid(state, budgetCode, year);
        }
    } catch (...) {
        // Abandoned by a file error: the grid goes, the error's message stays in the panel.
        common::ClearListWindow(state);
        throw;
    }
    // Also runs when no account was chosen, to clear the window and restore the panel.
    EndScreen(state);
}

}  // namespace budgets

namespace common {

void CostBudgets(ProgramState& state) { budgets::BudgetEntry(state); }

}  // namespace common
