/*
 * Waits by polling the console's clock in short sleeps, and draws or removes a mark on one fixed
 * cell of row 24.
 */
#include "ui/pause.h"

namespace ui {

namespace {
constexpr double kSecondsPerDay = 86400.0;
constexpr int kMarkRow = 24;
constexpr int kMarkColumn = 3;
}

void Pause(Toolkit& ui, double seconds) {
    const double start = ui.console.Seconds();
    for (;;) {
        double elapsed = ui.console.Seconds() - start;
        // The clock restarts at midnight: from 86399.5 to 0.5 the difference is -86399, which
        // becomes 1 second.
        if (elapsed < 0) elapsed += kSecondsPerDay;
        if (elapsed >= seconds) return;
        ui.console.Sleep(10);
    }
}

void BusyMark(Toolkit& ui, bool on) {
    if (on) {
        ui.console.Color(ui.colours.highlight + 16, ui.colours.mainBackground);
        ui.console.PrintAt(kMarkRow, kMarkColumn, "\x0f");
    } else {
        OrdinaryColours(ui);
        ui.console.PrintAt(kMarkRow, kMarkColumn, " ");
    }
    OrdinaryColours(ui);
}

// The covered cell is read in the initialiser list, before the mark is drawn over it.
BusyScope::BusyScope(Toolkit& ui) : ui_(ui), under_(ui.console.CellAt(kMarkRow, kMarkColumn)) {
    BusyMark(ui_, true);
    // Read back from the screen, so the destructor can tell whether the cell still holds the mark.
    mark_ = ui_.console.CellAt(kMarkRow, kMarkColumn);
}

BusyScope::~BusyScope() {
    // What was written over the mark meanwhile (an error prompt, say) stays.
    if (ui_.console.CellAt(kMarkRow, kMarkColumn) == mark_) ui_.console.PutCell(kMarkRow, kMarkColumn, under_);
    OrdinaryColours(ui_);
}

}  // namespace ui
