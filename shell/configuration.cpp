/*
 * Loads the data directory list and the colours into the program state, and runs the two dialogs
 * that change them. SelectNewFile stores another known directory and asks for a restart instead of
 * loading its data itself. ScreenColours loops over draw, edit and apply: the numbers are read
 * back from the screen, tried on the console and, once accepted, used for the next drawing. F9
 * writes the colour file.
 */
#include "shell/configuration.h"

#include <array>

#include "common/menu_bar.h"
#include "common/screen_frame.h"
#include "shell/startup.h"
#include "store/config_files.h"
#include "ui/dos_error.h"
#include "ui/edit_field.h"
#include "ui/keys.h"
#include "ui/list_window.h"
#include "ui/number_text.h"
#include "ui/pick_list.h"
#include "ui/prompts.h"
#include "ui/text.h"

namespace shell {

namespace {

constexpr int kColoursHelpTopic = 17;
// The labels take 18 columns from 42, and ColourText puts a blank in column 60, so the two digits
// stand in 61 and 62.
constexpr int kNumberColumn = 61;

// A colour number written with its blank in front and padded to both cells, so that a
// shorter number never leaves a digit of a longer one behind.
std::string ColourText(int colour) {
    // 7 gives a blank, the digit and a blank; 14 gives a blank and both digits.
    std::string text = " " + std::to_string(colour);
    text.resize(3, ' ');
    return text;
}

// Each row is drawn in the colours it describes, so the dialog is also a preview of the accepted
// numbers.
void DrawColourDialog(common::ProgramState& state) {
    ui::Toolkit& ui = state.ui;
    ui::Console& console = ui.console;
    const ui::Colours& colours = ui.colours;
    ui::OrdinaryColours(ui);
    console.PrintAt(20, 42, "Main Background : " + ColourText(colours.mainBackground));
    console.PrintAt(21, 42, "Main Foreground : " + ColourText(colours.mainForeground));
    ui::HighlightColours(ui);
    console.PrintAt(22, 42, "Highlight       : " + ColourText(colours.highlight));
    console.Color(colours.mainForeground, colours.menuBackground);
    console.PrintAt(23, 42, "Menu Background : " + ColourText(colours.menuBackground));
    ui::ReverseColours(ui);
    console.PrintAt(24, 42, "Reverse Video     ");
    console.Color(colours.menuBackground, colours.mainForeground);
    console.PrintAt(24, 64, "   MENU BAR   ");
    ui::OrdinaryColours(ui);
}

// The numbers of rows 20 to 23 as typed; false (with the tone) when the console refuses one.
bool ApplyTypedColours(common::ProgramState& state) {
    ui::Toolkit& ui = state.ui;
    std::array<int, 4> typed{};
    for (int i = 0; i < 4; ++i) typed[static_cast<std::size_t>(i)] =
        static_cast<int>(ui::ReadNumber(ui.console.TextAt(20 + i, kNumberColumn, 2)));
    // Saved because the trial below changes the console's current colours, which a refusal must
    // put back.
    const int foreground = ui.console.foreground();
    const int background = ui.console.background();
    try {
        // Each number must be accepted as foreground and as background. On success the console is
        // left with text and background alike, so colours must be set before anything is printed;
        // DrawColourDialog starts with that.
        for (int colour : typed) ui.console.Color(colour, colour);
    } catch (const ui::DosError&) {
        ui.console.Color(foreground, background);
        ui.console.Tone(349, 0.5);
        return false;
    }
    // Reached only when all four numbers passed, so one bad number leaves the whole set unchanged
    // and the next drawing shows the old values again.
    ui.colours.mainBackground = typed[0];
    ui.colours.mainForeground = typed[1];
    ui.colours.highlight = typed[2];
    ui.colours.menuBackground = typed[3];
    return true;
}

}  // namespace

void ReadConfiguration(common::ProgramState& state) {
    // Both files are read before the state is touched, so an error in either leaves it as it was.
    const auto list = store::ReadDataDirectoryList();
    const auto colours = store::ReadColourFile();
    state.dataDirectory = list.current;
    state.knownDirectories = list.known;
    state.ui.colours = {colours[0], colours[1], colours[2], colours[3]};
}

void SelectNewFile(common::ProgramState& state) {
    store::DataDirectoryList list;
    try {
        list = store::ReadDataDirectoryList();
    } catch (const store::ConfigError&) {
        list = {};  // no list to choose from: the empty pick list refuses
    }
    state.knownDirectories = list.known;
    std::vector<std::string> items = list.known;
    int column = 43;
    int choice = 1;
    ui::PickList(state.ui, items, column, choice);
    if (choice == 0) return;

    // Must run while the state still names the old directory, because the next line replaces it.
    RecordLastUse(state);
    // Choices count from 1, and 0 has already returned as no choice.
    state.dataDirectory = ui::Trimmed(list.known.at(static_cast<std::size_t>(choice - 1)));
    store::WriteDataDirectoryList({state.dataDirectory, state.knownDirectories});
    common::DrawMessagePanel(state);
    state.restartRequested = true;
}

void ScreenColours(common::ProgramState& state) {
    ui::Toolkit& ui = state.ui;
    ui.hints.f9 = "RECORD";
    ui::ShowHints(ui);
    int row = 20;
    ui::OrdinaryColours(ui);
    ui.console.PrintAt(19, 41, "Select the Desired Screen Colors");
    for (;;) {
        DrawColourDialog(state);
        ui::OrdinaryColours(ui);
        const std::string key = ui::EditField(ui, row, kNumberColumn, 2, kColoursHelpTopic);
        if (key == ui::keys::Esc) {
            common::DrawMessagePanel(state);
            return;
        }
        if (key == ui::keys::F9) {
            const ui::Colours& colours = ui.colours;
            store::WriteColourFile(
                {colours.menuBackground, colours.mainBackground, colours.highlight, colours.mainForeground});
            common::DrawMessagePanel(state);
            common::DrawMenuBar(state);
            ui::DrawListFrame(ui);
            // The title line is read back and printed again, which keeps its text but gives it the
            // new colours.
            const std::string title = ui.console.TextAt(2, 1, 80);
            ui::OrdinaryColours(ui);
            ui.console.PrintAt(2, 1, title);
            return;
        }
        if (key == ui::keys::Up) --row;
        if (key == ui::keys::Down) ++row;
        ApplyTypedColours(state);
        // The rows wrap around: Down from 23 gives 24 and lands on 20, Up from 20 gives 19 and
        // lands on 23.
        if (row > 23) row = 20;
        if (row < 20) row = 23;
    }
}

}  // namespace shell
