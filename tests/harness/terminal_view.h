// What a real terminal shows of the program's screen: xterm's control strings, a small
// terminal that understands them, and the screen painted into it by the program's own painter.
#pragma once

#include <string>
#include <vector>

#include "ui/screen.h"
#include "ui/terminal_painter.h"

namespace testing_support {

// xterm's strings, with `colours` colours, `lateWrap` as xenl.
ui::TerminalStrings XtermStrings(int colours = 16, bool lateWrap = true, bool canScroll = true);

// What a terminal shows in one cell.
struct ShownCell {
    char32_t ch = U' ';
    int foreground = -1, background = -1;
    bool bold = false, blink = false, reverse = false;
    bool operator==(const ShownCell&) const = default;
};

// A terminal of the size given that understands the strings above, as xterm does (with or
// without the late wrap). A sequence it does not know fails the test.
class TerminalEmulator {
public:
    TerminalEmulator(int rows, int columns, bool lateWrap = true);

    void Feed(const std::string& bytes);
    const ShownCell& at(int row, int column) const { return cells_[row][column]; }  // from 0
    int row() const { return row_; }
    int column() const { return column_; }
    int scrolled = 0;  // lines scrolled off the whole screen, which never should happen

private:
    std::size_t Escape(const std::string& bytes, std::size_t i);
    ShownCell Blank() const;
    void LineFeed();
    void Scroll(int top, int bottom, int up);
    void Print(char32_t ch);

    int rows_, columns_;
    bool lateWrap_;
    std::vector<std::vector<ShownCell>> cells_;
    int row_ = 0, column_ = 0;
    int top_ = 0, bottom_;
    bool pending_ = false;
    bool wrap_ = true;
    ShownCell pen_;
};

// A terminal's picture of the screen: its rows as UTF-8 text and its cursor.
struct TerminalView {
    std::vector<std::u32string> rows;
    int cursorRow = 0;  // from 1; 0 when the cursor is hidden
    int cursorColumn = 0;
    // Row `row` (from 1) as UTF-8, and `length` characters of it from `column`.
    std::string Line(int row) const;
    std::string At(int row, int column, int length) const;
    std::string All() const;  // every row, for failure messages
};

// An xterm of `rows` x `columns` that is shown the screen time after time, as the terminal
// backend shows it: only what changed is painted, and the cursor is hidden when its row is
// left out.
class ShownTerminal {
public:
    explicit ShownTerminal(int rows, int columns = ui::kColumns);
    TerminalView Show(const ui::Screen& screen, const ui::Cursor& cursor);

private:
    int rows_, columns_;
    ui::TerminalPainter painter_;
    TerminalEmulator terminal_;
};

}  // namespace testing_support
