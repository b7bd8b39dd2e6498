/*
 * Draws the fixed parts of the screen: title line, list window and message panel.
 */
#include "common/screen_frame.h"

#include "ui/list_window.h"

namespace common {

void DrawTitleLine(ProgramState& state) {
    ui::OrdinaryColours(state.ui);
    std::string title = " M E R I D O L A  v" + state.versionText;
    title.resize(80, ' ');
    state.ui.console.PrintAt(2, 1, title);
}

void ClearListWindow(ProgramState& state) {
    // The buffer is emptied before ShowList runs, so the window is drawn without old lines.
    state.ui.list.Clear();
    DrawTitleLine(state);
    ui::DrawListBox(state.ui);
    state.ui.console.PrintAt(18, 1, "\xcc");
    ui::ShowList(state.ui);
}

void DrawMessagePanel(ProgramState& state) {
    ui::Toolkit& ui = state.ui;
    ui::Console& console = ui.console;
    ui::OrdinaryColours(ui);
    // 1 + 37 + 1 + 40 + 1 makes 80 columns, with the divider in column 39; the rows below repeat
    // these widths.
    console.PrintAt(18, 1, "\xcc" + std::string(37, '\xcd') + "\xcb" + std::string(40, '\xcd') + "\xb9");
    for (int row = 19; row <= 24; ++row)
        console.PrintAt(row, 1, "\xba" + std::string(37, ' ') + "\xba" + std::string(40, ' ') + "\xba");

    console.PrintAt(25, 1, "\xc8\xcd");
    std::string directory = state.dataDirectory.substr(0, 16);
    directory.resize(16, ' ');
    const std::string date = console.DateText();  // MM-DD-YYYY
    ui::ReverseColours(ui);
    // These 35 characters follow the two already printed, so the joint lands in column 39 under
    // the divider. The date loses its century: 03-15-2024 shows as 03-15-24.
    console.Print(" " + directory + "\xb3" + "    " + date.substr(0, 6) + date.substr(8, 2) + "     ");
    ui::OrdinaryColours(ui);
    console.Print("\xcd\xca" + std::string(40, '\xcd') + "\xbc");
    ui.hints = {};
}

}  // namespace common
