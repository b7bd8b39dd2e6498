/*
 * Leaves graphics and prints a failure message on a cleared text screen, without waiting for the
 * key it asks for.
 */
#include "graph/program/error_screen.h"

#include <string>

namespace graph {

namespace {
constexpr int kRefused = 5;
}

void ShowErrorScreen(ui::Toolkit& ui, GraphicsScreen& screen, const ChartSettings& settings, int errorNumber) {
    ui::Console& console = ui.console;
    screen.TextScreen();
    console.Color(settings.colours.mainForeground, settings.colours.mainBackground);
    console.ClearScreen();
    // Number 5, which the chart loader raises for bad months or entries, gets a worded message;
    // others show their number.
    console.PrintAt(5, 1,
                    errorNumber == kRefused ? std::string("Not enough valid data to create Bar Graph")
                                            : "An Error was detected. Error number  " + std::to_string(errorNumber));
    console.PrintAt(6, 1, "Press 'Esc' to continue. . .");
}

}  // namespace graph
