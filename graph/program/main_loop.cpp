/*
 * Drives the interactive program as two nested loops. The outer one, RunOrvex, probes the display,
 * settles the mode and hands over to MenuPasses, which repeats menus, data loading, drawing and a
 * key wait until another mode or the end is asked for. A DosError becomes an error screen and the
 * loop goes on. PrepareToolkit has to run before RunOrvex, since it sets the colours and the help
 * handler used during the waits.
 */
#include "graph/program/main_loop.h"

#include "graph/program/chart_drawing.h"
#include "graph/program/display_modes.h"
#include "graph/program/display_probe.h"
#include "graph/program/error_screen.h"
#include "graph/program/graph_help.h"
#include "graph/program/graph_menus.h"
#include "graph/program/mode_list.h"
#include "ui/dos_error.h"
#include "ui/edit_field.h"

namespace graph {

namespace {

// 26 + 7 + 26 = 59 characters; written from column 11, it fills columns 11 to 69.
const std::string kBanner = std::string(26, '-') + " ORVEX " + std::string(26, '-');

// Takes over the name of the mode chosen.
void ApplyMode(ChartSettings& settings) {
    // A mode without a row gives an empty name.
    const DisplayMode* mode = FindDisplayMode(settings.mode);
    settings.modeName = mode ? std::string(mode->name) : std::string();
}

// A refused request says all there is to say; any other failure also tells what failed.
void ShowError(GraphProgram& program, const ui::DosError& error) {
    // Must stay equal to kRefused in error_screen.cpp, which chooses the message by the same
    // number.
    constexpr int kRefused = 5;
    ShowErrorScreen(program.ui, program.screen, program.settings, error.number(),
                    error.number() == kRefused ? std::string() : std::string(error.what()));
}

// Menus, chart and key wait, until the menus ask for another mode (true) or the end (false).
bool MenuPasses(GraphProgram& program) {
    for (;;) {
        // An error anywhere from the menus to the drawing leaves its message on the screen and
        // falls through to the key wait below, just as a finished chart does.
        try {
            program.screen.TextScreen();
            ResetLegends(program.data);
            const MenuOutcome outcome = RunMenus(program.ui, program.settings, [&] {
                return CatalogueNames(program.ui, program.tables, program.settings);
            });
            if (outcome.end == MenuEnd::NEW_MODE) return true;
            if (outcome.end == MenuEnd::QUIT) return false;
            LoadChartData(program.ui, program.tables, outcome.request, program.settings, program.data);
            // The lookup is dereferenced directly, so settings.mode must be a row of kDisplayModes
            // by now.
            DrawChart(program.screen, program.data, program.settings, *FindDisplayMode(program.settings.mode));
        } catch (const ui::DosError& error) {
            ShowError(program, error);
        }
        try {
            ui::WaitForKey(program.ui, kChartHelpPage);
        } catch (const ui::DosError& error) {
            // A help page that cannot be shown over the chart.
            ShowError(program, error);
            // The error screen has replaced the chart, so a second wait keeps it up until a key is
            // pressed.
            ui::WaitForKey(program.ui, kChartHelpPage);
        }
    }
}

}  // namespace

void PrepareToolkit(GraphProgram& program) {
    program.ui.variant = ui::Variant::Orvex;
    program.ui.console.MouseReset();
    program.ui.colours = program.settings.colours;
    // The handler keeps a reference to program, which must therefore outlive any use of the
    // toolkit's help.
    program.ui.showHelp = [&program](ui::Toolkit& ui, int topic) {
        ShowGraphHelp(ui, program.screen, program.settings, topic);
    };
}

int RunOrvex(GraphProgram& program) {
    ChartSettings& settings = program.settings;
    ui::Console& console = program.ui.console;
    for (;;) {
        // Set afresh on every pass, because ProbeDisplay overwrites both with what it found.
        settings.candidateMode = 12;
        settings.modeList = "12789BCD";
        if (!ProbeDisplay(program.screen, settings)) {
            console.ClearScreen();
            console.PrintAt(1, 1, kNoGraphicsMessage);
            console.Present();
            // main takes this 1 to mean that there are no graphics.
            return 1;
        }
        try {
            console.Color(settings.colours.mainForeground, settings.colours.mainBackground);
            console.ClearScreen();
            console.PrintAt(2, 11, kBanner);
            if (settings.showModeList) {
                // Leaving the mode list without a choice ends the program.
                if (!ShowModeList(program.ui, settings)) return 0;
            } else {
                settings.mode = settings.candidateMode;
            }
        } catch (const ui::DosError& error) {
            ShowError(program, error);
            ui::WaitForKey(program.ui, kChartHelpPage);
        }
        settings.showModeList = false;
        ApplyMode(settings);
        if (!MenuPasses(program)) return 0;
        // Reached only when the menus asked for another mode, so the next pass shows the list
        // instead of taking the probed mode.
        settings.showModeList = true;
    }
}

}  // namespace graph
