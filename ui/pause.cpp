#include "ui/pause.h"

namespace ui {

namespace {
constexpr double kSecondsPerDay = 86400.0;
}

void Pause(Toolkit& ui, double seconds) {
    const double start = ui.console.Seconds();
    for (;;) {
        double elapsed = ui.console.Seconds() - start;
        if (elapsed < 0) elapsed += kSecondsPerDay;
        if (elapsed >= seconds) return;
        ui.console.Sleep(10);
    }
}

void BusyMark(Toolkit& ui, bool on) {
    if (on) {
        ui.console.Color(ui.colours.highlight + 16, ui.colours.mainBackground);
        ui.console.PrintAt(24, 3, "\x0f");
    } else {
        OrdinaryColours(ui);
        ui.console.PrintAt(24, 3, " ");
    }
    OrdinaryColours(ui);
}

}  // namespace ui
