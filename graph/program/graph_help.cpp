/*
 * Shows a help page in a framed box and puts the screen back once the box is closed. ShowGraphHelp
 * picks the text or the chart path by whether a graphics mode is entered; both share the layout,
 * the frame and the wait. The page is read and laid out before anything is saved or drawn, so a
 * missing file raises its error with the screen unchanged.
 */
#include "graph/program/graph_help.h"

#include <algorithm>
#include <filesystem>

#include "graph/program/text_items.h"
#include "store/dos_path.h"
#include "store/host_files.h"
#include "store/program_home.h"
#include "ui/dos_error.h"
#include "ui/pause.h"

namespace graph {

namespace {

constexpr int kBoxColumn = 9;
constexpr int kLineWidth = 60;
constexpr double kClosingPause = 0.2;
// DOS error numbers: 53 when the file is missing, 76 when its folder is.
constexpr int kFileNotFound = 53;
constexpr int kPathNotFound = 76;

struct Box {
    int top;
    std::vector<std::string> lines;  // the page's lines and the closing message
};

// `top` is the screen row of the upper frame line, counted from 1.
Box LayOut(int page, int screenRows) {
    Box box;
    box.top = page == kMenuHelpPage ? 18 : 4;
    box.lines = ReadHelpPage(page);
    // A page longer than the screen shows what fits: the closing message and the frame stay.
    const int room = std::max(0, screenRows - box.top - 2);
    // The 2 taken off above is one row for the closing message and one for the frame. On 25 rows
    // with top 18, room is 25 - 18 - 2 = 5, and 5 lines, the message and two frame rows fill rows
    // 18 to 25 exactly.
    if (static_cast<int>(box.lines.size()) > room) box.lines.resize(static_cast<std::size_t>(room));
    box.lines.push_back(page == kMenuHelpPage ? "Use PgUp/PgDn to scroll the menu. Press 'Esc' to continue"
                                              : "Use PgUp/PgDn to scroll the screen. Press 'Esc' to continue");
    return box;
}

// The rows of the box as CP437 text, frame included.
std::vector<std::string> BoxRows(const Box& box) {
    std::vector<std::string> rows;
    rows.push_back("\xda" + std::string(kLineWidth, '\xc4') + "\xbf");
    for (const std::string& line : box.lines) {
        // Short lines are padded with blanks so that the right frame lines up and nothing
        // underneath shows through. Each row comes out 62 characters wide.
        std::string padded = line.substr(0, kLineWidth);
        padded.resize(kLineWidth, ' ');
        rows.push_back("\xb3" + padded + "\xb3");
    }
    rows.push_back("\xc0" + std::string(kLineWidth, '\xc4') + "\xd9");
    return rows;
}

// Any key, or the right button alone, closes the box; the key is used up.
void WaitToClose(ui::Toolkit& ui) {
    ui.console.MouseShow();
    for (;;) {
        const ui::InputEvent event = ui.console.Poll();
        if (!event.key.empty()) break;
        // State 2 is compared for equality, so a press with another button held as well does not
        // close the box.
        if (event.press && event.press->state == 2) break;
    }
    // The pointer is hidden before the caller restores what lay under the box.
    ui.console.MouseHide();
    ui::Pause(ui, kClosingPause);
}

void ShowOverText(ui::Toolkit& ui, const ChartSettings& settings, const Box& box) {
    ui::Console& console = ui.console;
    const std::vector<std::string> rows = BoxRows(box);
    const int width = kLineWidth + 2;
    std::vector<std::string> saved;
    // Text and attribute must be taken before the box is printed, since printing overwrites both.
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) saved.push_back(console.TextAt(box.top + i, kBoxColumn, width));
    const int attribute = console.AttrAt(box.top, kBoxColumn);
    // The low four bits are the foreground and the rest the background: attribute 27 splits into
    // 27 % 16 = 11 and 27 / 16 = 1.
    const int foreground = attribute % 16;
    const int background = (attribute / 16) % 128;

    // The menu's two colours are swapped, so the box stands out in reverse.
    console.Color(settings.colours.mainBackground, settings.colours.mainForeground);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) console.PrintAt(box.top + i, kBoxColumn, rows[static_cast<std::size_t>(i)]);
    WaitToClose(ui);

    // The restored cells all take the colours of the box's top-left cell.
    console.Color(foreground, std::min(background, 15));
    for (int i = 0; i < static_cast<int>(saved.size()); ++i) console.PrintAt(box.top + i, kBoxColumn, saved[static_cast<std::size_t>(i)]);
}

// Over a chart the picture under the box is kept whole and put back, so the chart returns.
void ShowOverChart(ui::Toolkit& ui, GraphicsScreen& screen, const ChartSettings& settings, const Box& box) {
    const int colours = screen.geometry().colours;
    // Colours the mode lacks are replaced, foreground by 0 and background by the highest: in a
    // 4-colour mode a mainForeground of 11 gives background 3.
    const int foreground = settings.colours.mainBackground < colours ? settings.colours.mainBackground : 0;
    const int background = settings.colours.mainForeground < colours ? settings.colours.mainForeground : colours - 1;
    // This copy has to be made before the first WriteText, or the box would become part of the
    // picture put back.
    const GraphicsScreen picture = screen;
    const std::vector<std::string> rows = BoxRows(box);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        screen.WriteText(box.top + i, kBoxColumn, rows[static_cast<std::size_t>(i)], foreground, background);
    WaitToClose(ui);
    screen.RestorePicture(picture);
}

}  // namespace

std::vector<std::string> ReadHelpPage(int page) {
    const std::string dosPath = "HELPDOC\\HELP" + std::to_string(page) + ".SCR";
    const std::filesystem::path path = store::DeliveredFile(dosPath);
    const std::optional<std::string> text = store::ReadHostFile(path);
    if (!text) {
        std::error_code error;
        // The error_code overload keeps a failing folder check from throwing its own exception in
        // place of the DosError.
        const bool folder = std::filesystem::is_directory(path.parent_path(), error);
        throw ui::DosError(folder ? kFileNotFound : kPathNotFound, dosPath + ": cannot be opened");
    }
    std::vector<std::string> lines = ReadTextItems(*text);
    for (std::string& line : lines)
        if (static_cast<int>(line.size()) > kLineWidth) line.resize(kLineWidth);
    return lines;
}

void ShowGraphHelp(ui::Toolkit& ui, GraphicsScreen& screen, const ChartSettings& settings, int page) {
    if (screen.inGraphics()) {
        // The row count comes from the graphics mode here, since it decides how many help lines
        // fit.
        ShowOverChart(ui, screen, settings, LayOut(page, screen.geometry().rows));
    } else {
        ShowOverText(ui, settings, LayOut(page, ui::kRows));
    }
}

}  // namespace graph
