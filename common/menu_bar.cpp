/*
 * Paints screen row 1: the menu words from the left, each with its first letter highlighted, and
 * the viewed month at the right. The month shown comes from the program state, not from the clock.
 * Changing it sets number, code and name together, then repaints the whole row.
 */
#include "common/menu_bar.h"

#include <array>
#include <string>

#include "store/data_paths.h"

namespace common {

namespace {
constexpr std::array<std::string_view, 7> kMenuWords = {"Transactions", "Reports", "Budgets", "Create",
                                                        "Utilities",    "Help",    "Quit"};
}

void DrawMenuBar(ProgramState& state) {
    ui::Toolkit& ui = state.ui;
    ui::Console& console = ui.console;
    const ui::Colours& colours = ui.colours;
    console.Color(colours.mainForeground, colours.menuBackground);
    console.PrintAt(1, 1, std::string(80, ' '));
    console.Locate(1, 1);
    for (std::string_view word : kMenuWords) {
        console.Color(colours.mainForeground, colours.menuBackground);
        console.Print("  ");
        console.Color(colours.highlight, colours.menuBackground);
        console.Print(word.substr(0, 1));
        console.Color(colours.mainForeground, colours.menuBackground);
        console.Print(word.substr(1));
    }
    console.Color(colours.highlight, colours.menuBackground);
    // The name ends in column 79 whatever its length: March puts View: in columns 70 to 74 and the
    // name in 75 to 79.
    console.PrintAt(1, 75 - static_cast<int>(state.viewMonthName.size()), "View:");
    const bool otherMonth = state.viewMonth != MonthOf(console.DateText());
    console.Color(colours.mainForeground + (otherMonth ? 16 : 0), colours.menuBackground);
    console.Print(state.viewMonthName);
    ui::OrdinaryColours(ui);
}

void SetViewMonth(ProgramState& state, int month) {
    state.viewMonth = month;
    // at() throws for a month outside 1 to 12, so both tables are read within bounds.
    state.viewMonthCode = std::string(store::kMonthCodes.at(static_cast<std::size_t>(month - 1)));
    state.viewMonthName = std::string(store::kMonthNames.at(static_cast<std::size_t>(month - 1)));
    DrawMenuBar(state);
}

}  // namespace common
