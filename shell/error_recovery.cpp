#include "shell/error_recovery.h"

#include "shell/screen_frame.h"

namespace shell {

void ReportRunningError(ProgramState& state, const ui::DosError& error) {
    ui::Console& console = state.ui.console;
    ui::OrdinaryColours(state.ui);
    switch (error.number()) {
    case 61:
        console.PrintAt(19, 2, "Data Disk is Full. ");
        break;
    case 72:
        console.PrintAt(19, 2, "Disk Media Error.");
        break;
    case 57:
        console.PrintAt(19, 2, "Device I/O Error.");
        break;
    case 75:
    case 76:
        console.PrintAt(19, 2, "Data Disk Not created Properly.");
        console.PrintAt(20, 2, "Select 'Create File' under Create");
        state.screenKind = ScreenKind::Nothing;
        break;
    default:
        DrawMessagePanel(state);
        console.PrintAt(19, 2, "MERIDOLA Error detected. . . " + std::to_string(error.number()));
        break;
    }
}

}  // namespace shell
