#include "graph/program/graph_help.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "graph/program/help_colours.h"
#include "graph/program/text_items.h"
#include "graph/program/text_wrap.h"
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
    int column;
    int width;                       // of a line inside the frame
    std::vector<std::string> lines;  // the page's lines and the closing message
};

// The lines of a page as paragraphs to be wrapped anew: a line that starts with a small
// letter goes on from the line before it.
std::vector<std::string> Paragraphs(const std::vector<std::string>& lines) {
    std::vector<std::string> paragraphs;
    for (const std::string& line : lines) {
        const bool goesOn = !line.empty() && std::islower(static_cast<unsigned char>(line.front())) &&
                            !paragraphs.empty() && !paragraphs.back().empty();
        if (goesOn) paragraphs.back() += " " + line;
        else paragraphs.push_back(line);
    }
    return paragraphs;
}

// The box within a screen of `rows` x `columns` cells. Where the 60-character lines do not
// fit (the 40-column modes) the page is wrapped to the screen's width; a box too tall for
// the screen starts higher up, and what still does not fit is cut, the closing message kept.
Box LayOut(int page, int rows, int columns) {
    Box box;
    box.width = std::min(kLineWidth, columns - 2);
    box.column = kBoxColumn + box.width + 1 <= columns ? kBoxColumn : 1;
    std::vector<std::string> closing = {page == kMenuHelpPage
                                            ? "Use PgUp/PgDn to scroll the menu. Press 'Esc' to continue"
                                            : "Use PgUp/PgDn to scroll the screen. Press 'Esc' to continue"};
    std::vector<std::string> lines = ReadHelpPage(page);
    if (box.width < kLineWidth) {
        std::vector<std::string> wrapped;
        for (const std::string& line : Paragraphs(lines))
            for (std::string& piece : Wrapped(line, box.width)) wrapped.push_back(std::move(piece));
        lines = std::move(wrapped);
        closing = Wrapped(closing.front(), box.width);
    }
    const int wanted = static_cast<int>(lines.size() + closing.size()) + 2;
    box.top = std::clamp(rows - wanted + 1, 1, page == kMenuHelpPage ? 18 : 4);
    const int room = std::max(0, rows - box.top + 1 - 2 - static_cast<int>(closing.size()));
    if (static_cast<int>(lines.size()) > room) lines.resize(static_cast<std::size_t>(room));
    box.lines = std::move(lines);
    for (std::string& line : closing) box.lines.push_back(std::move(line));
    return box;
}

// The rows of the box as CP437 text, frame included.
std::vector<std::string> BoxRows(const Box& box) {
    const auto width = static_cast<std::size_t>(box.width);
    std::vector<std::string> rows;
    rows.push_back("\xda" + std::string(width, '\xc4') + "\xbf");
    for (const std::string& line : box.lines) {
        std::string padded = line.substr(0, width);
        padded.resize(width, ' ');
        rows.push_back("\xb3" + padded + "\xb3");
    }
    rows.push_back("\xc0" + std::string(width, '\xc4') + "\xd9");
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
    const int width = box.width + 2;
    std::vector<std::string> saved;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) saved.push_back(console.TextAt(box.top + i, box.column, width));
    const int attribute = console.AttrAt(box.top, box.column);
    const int foreground = attribute % 16;
    const int background = (attribute / 16) % 128;

    console.Color(settings.colours.mainBackground, settings.colours.mainForeground);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) console.PrintAt(box.top + i, box.column, rows[static_cast<std::size_t>(i)]);
    WaitToClose(ui);

    // The restored cells all take the colours of the box's top-left cell.
    console.Color(foreground, std::min(background, 15));
    for (int i = 0; i < static_cast<int>(saved.size()); ++i) console.PrintAt(box.top + i, box.column, saved[static_cast<std::size_t>(i)]);
}

// Over a chart the picture under the box is kept whole and put back, so the chart returns.
void ShowOverChart(ui::Toolkit& ui, GraphicsScreen& screen, const ChartSettings& settings, const Box& box) {
    const HelpColours colours = ChooseHelpColours(screen, settings.colours);
    const GraphicsScreen picture = screen;
    const std::vector<std::string> rows = BoxRows(box);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
        screen.WriteText(box.top + i, box.column, rows[static_cast<std::size_t>(i)], colours.foreground,
                         colours.background);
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
        const ScreenGeometry& grid = screen.geometry();
        ShowOverChart(ui, screen, settings, LayOut(page, grid.rows, grid.columns));
    } else {
        ShowOverText(ui, settings, LayOut(page, ui::kRows, ui::kColumns));
    }
}

}  // namespace graph
