/*
 * Takes months from the first two characters of a date text and passes help topics to the
 * toolkit's viewer, if set.
 */
#include "common/program_state.h"

#include "ui/number_text.h"

namespace common {

int MonthOf(const std::string& dateText) { return static_cast<int>(ui::ReadNumber(dateText.substr(0, 2))); }

int CurrentMonth(ProgramState& state) { return MonthOf(state.ui.console.DateText()); }

void ShowHelpTopic(ProgramState& state, int topic) {
    if (state.ui.showHelp) state.ui.showHelp(state.ui, topic);
}

}  // namespace common
