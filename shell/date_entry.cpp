/*
 * Asks for the current date and repeats until the console accepts it. ShowDatePrompt draws the
 * console's date in three parts, EditDateParts lets them be changed on the screen, and EnterDate
 * reads them back and sets the date. A refused date leads to a message and a fresh prompt.
 */
#include "shell/startup.h"

#include "ui/dos_error.h"
#include "ui/edit_field.h"
#include "ui/keys.h"
#include "ui/prompts.h"

namespace shell {

namespace {

constexpr int kDateRow = 20;
constexpr int kMonthColumn = 59;
// The label fills columns 41 to 58, so the month stands in 59 and 60, the day in 62 and 63 and the
// year from 65, with dashes in 61 and 64.
constexpr int kYearColumn = 65;
constexpr int kDateHelpTopic = 16;

void ShowDatePrompt(common::ProgramState& state) {
    ui::Toolkit& ui = state.ui;
    ui::Console& console = ui.console;
    state.screenKind = common::ScreenKind::Nothing;
    ui::OrdinaryColours(ui);
    console.PrintAt(19, 41, state.dataPresent ? "MERIDOLA was last used on " + state.lastUsedDate
                                              : "MERIDOLA needs the correct date.");
    const std::string date = console.DateText();
    console.PrintAt(kDateRow, 41, "Current Date is : ");
    ui::ReverseColours(ui);
    console.PrintAt(kDateRow, kMonthColumn, date.substr(0, 2));
    ui::OrdinaryColours(ui);
    console.Print("-");
    ui::ReverseColours(ui);
    console.Print(date.substr(3, 2));
    ui::OrdinaryColours(ui);
    console.Print("-");
    ui::ReverseColours(ui);
    console.Print(date.substr(6, 4));
    ui::OrdinaryColours(ui);
    ui.hints.f9 = "RECORD";
    ui::ShowHints(ui);
}

// Typing runs from part to part because a filled part returns Enter.
void EditDateParts(common::ProgramState& state) {
    int column = kMonthColumn;
    for (;;) {
        ui::ReverseColours(state.ui);
        const int length = column == kYearColumn ? 4 : 2;
        const std::string key = ui::EditField(state.ui, kDateRow, column, length, kDateHelpTopic);
        if (key == ui::keys::Enter || key == ui::keys::Tab) {
            // Steps through columns 59, 62 and 65, then back to 59; other keys that do not end the
            // editing stay on the same part.
            column = column == kYearColumn ? kMonthColumn : column + 3;
        } else if (key == ui::keys::F9 || key == ui::keys::Esc) {
            break;
        }
    }
    ui::OrdinaryColours(state.ui);
}

}  // namespace

void EnterDate(common::ProgramState& state) {
    ui::Console& console = state.ui.console;
    for (;;) {
        ShowDatePrompt(state);
        EditDateParts(state);
        const std::string typed = console.TextAt(kDateRow, kMonthColumn, 2) + "-" +
                                  console.TextAt(kDateRow, kMonthColumn + 3, 2) + "-" +
                                  console.TextAt(kDateRow, kYearColumn, 4);
        try {
            console.SetDate(typed);
            return;
        } catch (const ui::DosError& error) {
            // Only error 5 means a refused date here; other errors go on to the caller. The next
            // round draws the console's date again, not the refused text.
            if (error.number() != 5) throw;
            console.Tone(349, 0.5);
            ui::OrdinaryColours(state.ui);
            console.PrintAt(19, 2, "Invalid Date format. Valid");
            console.PrintAt(20, 2, "Date format is <MM-DD-YYYY>");
        }
    }
}

}  // namespace shell
