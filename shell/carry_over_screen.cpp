// CarryOver at start-up: the message while the balances move into the new month.
#include "common/entry_points.h"
#include "store/carry_over.h"
#include "ui/toolkit.h"

namespace common {

void CarryOver(ProgramState& state) {
    ui::Console& console = state.ui.console;
    ui::OrdinaryColours(state.ui);
    console.PrintAt(19, 2, "Carrying over Balances");
    console.PrintAt(20, 2, "to new month...");
    store::CarryOver(state.dataDirectory, MonthOf(state.lastUsedDate), MonthOf(console.DateText()));
}

}  // namespace common
