/*
 * Shows what the painter's output would look like on an xterm. XtermStrings gives the painter its
 * control strings, TerminalEmulator carries out the bytes on a grid of cells, and ShownTerminal
 * joins the two and copies the grid into a TerminalView. Painter and emulator live as long as the
 * ShownTerminal, because each painting builds on what the last one left on the grid. Positions
 * count from 0 in the emulator and from 1 in the control sequences and the view.
 */
#include "tests/harness/terminal_view.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "ui/cp437.h"

namespace testing_support {

namespace {

std::string Csi(int a, char final) { return "\x1b[" + std::to_string(a) + final; }
std::string Csi(int a, int b, char final) { return "\x1b[" + std::to_string(a) + ";" + std::to_string(b) + final; }

}  // namespace

ui::TerminalStrings XtermStrings(int colours, bool lateWrap, bool canScroll) {
    ui::TerminalStrings s;
    s.moveTo = [](int row, int column) { return Csi(row + 1, column + 1, 'H'); };
    s.right = [](int columns) { return Csi(columns, 'C'); };
    // Without scrolling the region function stays unset.
    if (canScroll) s.region = [](int top, int bottom) { return Csi(top + 1, bottom + 1, 'r'); };
    s.scrollUp = "\n";
    s.scrollDown = "\x1bM";
    // Colours 0 to 7 have the codes 30 to 37 and the bright ones 90 to 97: 3 gives 33, and 9 gives
    // 91. Backgrounds lie 10 higher.
    s.foreground = [](int colour) { return Csi(colour < 8 ? 30 + colour : 90 + colour - 8, 'm'); };
    s.background = [](int colour) { return Csi(colour < 8 ? 40 + colour : 100 + colour - 8, 'm'); };
    s.normal = "\x1b[m";
    s.defaultColours = "\x1b[39;49m";
    s.bold = "\x1b[1m";
    s.blink = "\x1b[5m";
    s.reverse = "\x1b[7m";
    s.clear = "\x1b[H\x1b[2J";
    s.wrapOff = "\x1b[?7l";
    s.wrapOn = "\x1b[?7h";
    s.colours = colours;
    s.lateWrap = lateWrap;
    return s;
}

TerminalEmulator::TerminalEmulator(int rows, int columns, bool lateWrap)
    : rows_(rows), columns_(columns), lateWrap_(lateWrap), cells_(rows, std::vector<ShownCell>(columns)),
      bottom_(rows - 1) {}

void TerminalEmulator::Feed(const std::string& bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == 0x1b) {
            i = Escape(bytes, i + 1);
        } else if (byte == '\n') {
            LineFeed();
            ++i;
        } else {
            // The first byte tells the length of a UTF-8 character and holds its top bits, each
            // later byte six more. For C3 A9 the length is 2, the mask 1F leaves 3, and 3 * 64 +
            // 29 hex gives E9, an e with an acute accent. The bytes of one character must come in
            // the same call.
            int length = byte < 0x80 ? 1 : byte < 0xe0 ? 2 : byte < 0xf0 ? 3 : 4;
            char32_t ch = length == 1 ? byte : byte & (0xff >> (length + 1));
            for (int k = 1; k < length; ++k) ch = (ch << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3f);
            Print(ch);
            i += static_cast<std::size_t>(length);
        }
    }
}

std::size_t TerminalEmulator::Escape(const std::string& bytes, std::size_t i) {
    if (bytes[i] == 'M') {
        // Reverse line feed: at the top of the region the region moves down a line, elsewhere the
        // cursor goes up.
        if (row_ == top_) Scroll(top_, bottom_, -1);
        else if (row_ > 0) --row_;
        pending_ = false;
        return i + 1;
    }
    EXPECT_EQ(bytes[i], '[');
    ++i;
    const bool question = bytes[i] == '?';
    if (question) ++i;
    // Starts with one 0, so a sequence without numbers reads as 0: ESC [ m resets the pen. Each
    // semicolon begins another number, so 39;49 gives 39 and 49.
    std::vector<int> params{0};
    for (; bytes[i] == ';' || (bytes[i] >= '0' && bytes[i] <= '9'); ++i) {
        if (bytes[i] == ';') params.push_back(0);
        else params.back() = params.back() * 10 + (bytes[i] - '0');
    }
    const char final = bytes[i];
    pending_ = false;
    if (question) {
        if (params[0] == 7) wrap_ = final == 'h';
    } else if (final == 'H') {
        // A missing or zero position counts as 1 and one too large as the last, then 1 is taken
        // off for the grid.
        row_ = std::min(std::max(params[0], 1), rows_) - 1;
        column_ = std::min(std::max(params.size() > 1 ? params[1] : 1, 1), columns_) - 1;
    } else if (final == 'C') {
        column_ = std::min(columns_ - 1, column_ + std::max(params[0], 1));
    } else if (final == 'r') {
        // Setting the region also sends the cursor to the top left corner, so it must be moved
        // again before printing.
        top_ = params[0] - 1;
        bottom_ = params[1] - 1;
        row_ = column_ = 0;
    } else if (final == 'J') {
        // Clears the whole grid whatever the parameter and leaves the cursor alone; the clear
        // string sends ESC [ H first for that reason.
        for (auto& line : cells_) line.assign(static_cast<std::size_t>(columns_), Blank());
    } else if (final == 'm') {
        for (int p : params) {
            if (p == 0) pen_ = ShownCell{};
            else if (p == 1) pen_.bold = true;
            else if (p == 5) pen_.blink = true;
            else if (p == 7) pen_.reverse = true;
            else if (p >= 30 && p <= 37) pen_.foreground = p - 30;
            else if (p >= 90 && p <= 97) pen_.foreground = p - 90 + 8;
            else if (p == 39) pen_.foreground = -1;
            else if (p >= 40 && p <= 47) pen_.background = p - 40;
            else if (p >= 100 && p <= 107) pen_.background = p - 100 + 8;
            else if (p == 49) pen_.background = -1;
            else ADD_FAILURE() << "SGR " << p;
        }
    } else {
        ADD_FAILURE() << "unknown sequence ending " << final;
    }
    return i + 1;
}

// Cleared cells take the colours and marks of the current pen, so a clear or a scroll under a
// coloured pen leaves coloured blanks.
ShownCell TerminalEmulator::Blank() const {
    ShownCell blank = pen_;
    blank.ch = U' ';
    return blank;
}

void TerminalEmulator::LineFeed() {
    pending_ = false;
    // Only the bottom line of the region scrolls. A cursor below the region stops at the last row.
    if (row_ == bottom_) Scroll(top_, bottom_, 1);
    else if (row_ < rows_ - 1) ++row_;
}

// Moves the lines by one, whatever the size of `up`; only its sign counts. A region smaller than
// the screen may scroll freely, and `scrolled` counts just the moves of the whole screen.
void TerminalEmulator::Scroll(int top, int bottom, int up) {
    if (top == 0 && bottom == rows_ - 1) ++scrolled;
    if (up > 0) {
        for (int r = top; r < bottom; ++r) cells_[r] = cells_[r + 1];
        cells_[bottom].assign(static_cast<std::size_t>(columns_), Blank());
    } else {
        for (int r = bottom; r > top; --r) cells_[r] = cells_[r - 1];
        cells_[top].assign(static_cast<std::size_t>(columns_), Blank());
    }
}

void TerminalEmulator::Print(char32_t ch) {
    // Carries out the wrap put off by a character in the last column. With wrapping off, the new
    // character overwrites that column instead.
    if (pending_ && wrap_) {
        column_ = 0;
        LineFeed();
    }
    pending_ = false;
    ShownCell cell = pen_;
    cell.ch = ch;
    cells_[row_][column_] = cell;
    if (column_ < columns_ - 1) {
        ++column_;
    } else if (lateWrap_) {
        // With the late wrap the cursor stays on the last column until another character comes, so
        // filling the bottom right cell does not scroll by itself.
        pending_ = true;
    } else if (wrap_) {
        column_ = 0;
        LineFeed();
    }
}

std::string TerminalView::Line(int row) const {
    if (row < 1 || row > static_cast<int>(rows.size())) return {};
    return At(row, 1, static_cast<int>(rows[static_cast<std::size_t>(row - 1)].size()));
}

std::string TerminalView::At(int row, int column, int length) const {
    if (row < 1 || row > static_cast<int>(rows.size())) return {};
    const std::u32string& line = rows[static_cast<std::size_t>(row - 1)];
    std::string text;
    // A column below 1 shortens the text: column 0 with length 3 gives columns 1 and 2.
    for (int c = std::max(column, 1); c < column + length && c <= static_cast<int>(line.size()); ++c)
        text += ui::Utf8(line[static_cast<std::size_t>(c - 1)]);
    return text;
}

std::string TerminalView::All() const {
    std::string all;
    for (int row = 1; row <= static_cast<int>(rows.size()); ++row) all += Line(row) + "\n";
    return all;
}

ShownTerminal::ShownTerminal(int rows, int columns)
    : rows_(rows), columns_(columns), painter_(XtermStrings()), terminal_(rows, columns) {
    painter_.SetSize(rows, columns);
}

TerminalView ShownTerminal::Show(const ui::Screen& screen, const ui::Cursor& cursor) {
    // TerminalRow gives 0 for a row the layout leaves out; the cursor then counts as hidden, and
    // Paint is given row 0.
    const int row = painter_.LayoutFor(screen).TerminalRow(cursor.row);
    const bool shown = cursor.visible && row != 0 && cursor.column >= 1 && cursor.column <= ui::kColumns;
    terminal_.Feed(painter_.Paint(screen, shown ? cursor.row : 0, cursor.column));
    TerminalView view;
    for (int r = 0; r < rows_; ++r) {
        std::u32string line;
        for (int c = 0; c < columns_; ++c) line += terminal_.at(r, c).ch;
        view.rows.push_back(std::move(line));
    }
    if (shown) {
        view.cursorRow = terminal_.row() + 1;
        view.cursorColumn = terminal_.column() + 1;
    }
    // The count is never set back, so one scroll fails this check in every later call as well.
    EXPECT_EQ(terminal_.scrolled, 0) << "the terminal scrolled";
    return view;
}

}  // namespace testing_support
