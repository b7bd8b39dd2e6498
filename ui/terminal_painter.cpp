#include "ui/terminal_painter.h"

#include <algorithm>
#include <vector>

#include "ui/cp437.h"

namespace ui {
namespace {

// DOS colours 0-7 as ANSI terminals number them (DOS 1 blue is ANSI 4, DOS 4 red is ANSI 1, ...).
constexpr std::array<int, 8> kTerminalColour = {0, 4, 2, 6, 1, 5, 3, 7};

// Estimated bytes: of a move of the cursor, and of a scroll (two region changes, a move, a line feed).
constexpr int kMoveCost = 6;
constexpr int kScrollCost = 24;

constexpr int kTitleRow = 2;
constexpr int kFrameTopRow = 3;

bool IsFrameTop(const std::array<Cell, kColumns>& row) {
    return row.front().ch == 0xc9 && row.back().ch == 0xbb &&
           std::all_of(row.begin() + 1, row.end() - 1, [](const Cell& cell) { return cell.ch == 0xcd; });
}

bool IsBlank(const std::array<Cell, kColumns>& row) {
    return std::all_of(row.begin(), row.end(),
                       [](const Cell& cell) { return cell.ch == ' ' || cell.ch == 0 || cell.ch == 0xff; });
}

}  // namespace

int RowLayout::ScreenRow(int terminalRow) const {
    if (terminalRow < 1 || terminalRow > rows) return 0;
    return leftOut == 0 || terminalRow < leftOut ? terminalRow : terminalRow + 1;
}

int RowLayout::TerminalRow(int screenRow) const {
    if (screenRow < 1 || screenRow > kRows || screenRow == leftOut) return 0;
    const int row = leftOut == 0 || screenRow < leftOut ? screenRow : screenRow - 1;
    return row <= rows ? row : 0;
}

RowLayout LayoutOf(const Screen& screen, int terminalRows) {
    RowLayout layout;
    layout.rows = std::clamp(terminalRows, 0, kRows);
    if (terminalRows != kRows - 1) return layout;
    const bool frameTop = IsFrameTop(screen[kFrameTopRow - 1]);
    layout.leftOut = frameTop && !IsBlank(screen[kTitleRow - 1]) ? kFrameTopRow : kTitleRow;
    return layout;
}

void TerminalPainter::SetSize(int rows, int columns) {
    if (rows == rows_ && columns == columns_) return;
    rows_ = rows;
    columns_ = columns;
    valid_ = false;
}

TerminalPainter::Pen TerminalPainter::PenOf(const Cell& cell) const {
    Pen pen;
    pen.blink = cell.blink;
    if (strings_.colours >= 8) {
        pen.foreground = kTerminalColour[cell.foreground & 7];
        pen.background = kTerminalColour[cell.background & 7];
        if (strings_.colours >= 16) {
            if (cell.foreground >= 8) pen.foreground += 8;
            if (cell.background >= 8) pen.background += 8;
        } else if (cell.foreground >= 8) {
            pen.bold = true;  // the bright colours of an 8-colour terminal
        }
    } else {
        pen.reverse = (cell.background & 7) != 0;
        pen.bold = cell.foreground >= 8;
    }
    return pen;
}

void TerminalPainter::Plain(std::string& out) {
    out += strings_.normal;
    pen_ = Pen{};
    penKnown_ = true;
}

void TerminalPainter::SetPen(const Pen& want, std::string& out) {
    if (penKnown_ && pen_ == want) return;
    // Attributes go off only all together, and so do the colours back to the terminal's own.
    const bool plainFirst = !penKnown_ || (pen_.bold && !want.bold) || (pen_.blink && !want.blink) ||
                            (pen_.reverse && !want.reverse) || (pen_.foreground >= 0 && want.foreground < 0) ||
                            (pen_.background >= 0 && want.background < 0);
    // Strings of the form ESC [ parameters m are sent as one such sequence.
    std::vector<std::string> parameters;
    auto flush = [&] {
        if (parameters.empty()) return;
        std::string joined;
        for (const std::string& p : parameters) joined += (joined.empty() ? "" : ";") + (p.empty() ? "0" : p);
        out += "\x1b[" + (parameters.size() == 1 ? parameters.front() : joined) + "m";
        parameters.clear();
    };
    auto add = [&](const std::string& piece) {
        const std::size_t at = piece.rfind("\x1b[");
        const bool sgr = at != std::string::npos && piece.size() >= at + 3 && piece.back() == 'm' &&
                         piece.find_first_not_of("0123456789;", at + 2) == piece.size() - 1;
        if (!sgr || at > 0) flush();
        if (!sgr) {
            out += piece;
            return;
        }
        out.append(piece, 0, at);
        parameters.push_back(piece.substr(at + 2, piece.size() - at - 3));
    };
    if (plainFirst) {
        add(strings_.normal);
        pen_ = Pen{};
        penKnown_ = true;
    }
    if (want.bold && !pen_.bold) add(strings_.bold);
    if (want.blink && !pen_.blink) add(strings_.blink);
    if (want.reverse && !pen_.reverse) add(strings_.reverse);
    if (want.foreground != pen_.foreground && strings_.foreground) add(strings_.foreground(want.foreground));
    if (want.background != pen_.background && strings_.background) add(strings_.background(want.background));
    flush();
    pen_ = want;
}

void TerminalPainter::MoveTo(int row, int column, std::string& out) {
    if (row == row_ && column == column_) return;
    std::string move = strings_.moveTo(row, column);
    if (row == row_ && column_ >= 0 && column > column_) {
        if (strings_.right) {
            std::string right = strings_.right(column - column_);
            if (!right.empty() && right.size() < move.size()) move = std::move(right);
        }
        // Cells in between that already show what they should, in the pen in use, may be cheaper
        // to write again than any move.
        std::string again;
        int c = column_;
        for (; penKnown_ && c < column; ++c) {
            if (!known_[row][c] || !(PenOf(shown_[row][c]) == pen_)) break;
            again += Utf8(Cp437ToUnicode(shown_[row][c].ch));
            if (again.size() >= move.size()) break;
        }
        if (c == column && again.size() < move.size()) move = std::move(again);
    }
    out += move;
    row_ = row;
    column_ = column;
}

void TerminalPainter::Put(int row, int column, const Cell& cell, std::string& out) {
    // Without the late wrap, writing the bottom right cell scrolls the whole terminal.
    const bool wrapTrouble =
        row == rows_ - 1 && column == columns_ - 1 && strings_.autoWrap && !strings_.lateWrap;
    shown_[row][column] = cell;
    known_[row][column] = true;
    if (wrapTrouble && strings_.wrapOff.empty()) return;  // left as it is rather than scroll
    MoveTo(row, column, out);
    SetPen(PenOf(cell), out);
    if (wrapTrouble) out += strings_.wrapOff;
    out += Utf8(Cp437ToUnicode(cell.ch));
    if (wrapTrouble) out += strings_.wrapOn;
    column_ = column + 1;
    if (column_ >= columns_) row_ = column_ = -1;  // at the margin the terminals disagree
}

bool TerminalPainter::CanScroll() const {
    return strings_.region && !strings_.scrollUp.empty() && !strings_.scrollDown.empty() &&
           !strings_.region(0, rows_ - 1).empty();
}

void TerminalPainter::Scroll(const Screen& screen, std::string& out) {
    if (!CanScroll()) return;
    const int rows = std::min(kRows, rows_);
    const int columns = std::min(kColumns, columns_);
    // About the bytes that draw line `row` over what line `source` of the terminal shows:
    // a move for each run of differing cells, and the cells.
    auto cost = [&](int row, int source) {
        int bytes = 0;
        bool inRun = false;
        for (int c = 0; c < columns; ++c) {
            const bool differs = !known_[source][c] || !(shown_[source][c] == screen[row][c]);
            if (differs) bytes += inRun ? 1 : kMoveCost + 1;
            inRun = differs;
        }
        return bytes;
    };
    std::array<int, kRows> inPlace{};
    int changed = 0;
    for (int r = 0; r < rows; ++r) changed += inPlace[r] = cost(r, r);
    if (changed < 2 * kScrollCost) return;
    // What drawing lines 0 to r - 1 whole costs more than drawing their changes.
    std::array<int, kRows + 1> redrawn{};
    for (int r = 0; r < rows; ++r) redrawn[r + 1] = redrawn[r] + kMoveCost + columns - inPlace[r];

    struct Choice {
        int saved = 0;
        int shift = 0;  // line r shows what line r + shift showed
        int first = 0;  // the lines that move, by where they end up
        int last = 0;
    } best;
    for (int shift = 1 - rows; shift < rows; ++shift) {
        if (shift == 0) continue;
        const int from = std::max(0, -shift);
        const int to = std::min(rows, rows - shift);
        // gains[r]: what line r saves when it takes what line r + shift shows.
        std::array<int, kRows> gains{};
        for (int r = from; r < to; ++r) gains[r] = inPlace[r] - cost(r, r + shift);
        // The lines the scroll empties are drawn whole: those below the moved ones, or above.
        auto emptied = [&](int first, int last) {
            return shift > 0 ? redrawn[last + shift + 1] - redrawn[last + 1] : redrawn[first] - redrawn[first + shift];
        };
        for (int first = from; first < to; ++first) {
            int gain = 0;
            for (int last = first; last < to; ++last) {
                gain += gains[last];
                const int saved = gain - emptied(first, last) - kScrollCost;
                if (saved > best.saved) best = {saved, shift, first, last};
            }
        }
    }
    if (best.saved <= 0) return;

    const int count = best.shift > 0 ? best.shift : -best.shift;
    const int top = best.shift > 0 ? best.first : best.first + best.shift;
    const int bottom = best.shift > 0 ? best.last + best.shift : best.last;
    out += strings_.region(top, bottom);
    row_ = column_ = -1;  // most terminals send the cursor home
    MoveTo(best.shift > 0 ? bottom : top, 0, out);
    for (int i = 0; i < count; ++i) out += best.shift > 0 ? strings_.scrollUp : strings_.scrollDown;
    out += strings_.region(0, rows_ - 1);
    row_ = column_ = -1;

    if (best.shift > 0) {
        for (int r = top; r <= bottom - count; ++r) {
            shown_[r] = shown_[r + count];
            known_[r] = known_[r + count];
        }
        for (int r = bottom - count + 1; r <= bottom; ++r) known_[r].fill(false);
    } else {
        for (int r = bottom; r >= top + count; --r) {
            shown_[r] = shown_[r - count];
            known_[r] = known_[r - count];
        }
        for (int r = top; r < top + count; ++r) known_[r].fill(false);
    }
}

std::string TerminalPainter::Paint(const Screen& wanted, int cursorRow, int cursorColumn) {
    layout_ = LayoutOf(wanted, rows_);
    // From here on rows are the terminal's: a left-out row is taken out of the screen first.
    const Screen* view = &wanted;
    if (layout_.leftOut != 0) {
        for (int r = 1; r <= layout_.rows; ++r) view_[r - 1] = wanted[layout_.ScreenRow(r) - 1];
        view = &view_;
    }
    const Screen& screen = *view;
    std::string out;
    if (!valid_) {
        Plain(out);
        out += strings_.defaultColours;
        for (auto& row : known_) row.fill(false);
        row_ = column_ = -1;
        if (!strings_.clear.empty()) {
            out += strings_.clear;
            row_ = column_ = 0;
        }
        valid_ = true;
    } else {
        Scroll(screen, out);
    }
    const int rows = std::min(kRows, rows_);
    const int columns = std::min(kColumns, columns_);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (!known_[r][c] || !(shown_[r][c] == screen[r][c])) Put(r, c, screen[r][c], out);
    const int cursorLine = layout_.TerminalRow(cursorRow);
    if (cursorLine >= 1 && cursorLine <= rows && cursorColumn >= 1 && cursorColumn <= columns)
        MoveTo(cursorLine - 1, cursorColumn - 1, out);
    return out;
}

std::string TerminalPainter::Notice(std::string_view text) {
    std::string out;
    Plain(out);
    out += strings_.defaultColours;
    out += strings_.clear.empty() ? strings_.moveTo(0, 0) : strings_.clear;
    const std::size_t width = static_cast<std::size_t>(std::max(columns_, 1));
    for (int line = 0; !text.empty() && line < std::max(rows_, 1); ++line) {
        std::size_t length = text.size();
        if (length > width) {
            const std::size_t blank = text.rfind(' ', width);
            length = blank == std::string_view::npos || blank == 0 ? width : blank;
        }
        if (line > 0) out += strings_.moveTo(line, 0);
        out += text.substr(0, length);
        text.remove_prefix(length);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    row_ = column_ = -1;
    valid_ = false;
    return out;
}

std::string TerminalPainter::Leave() {
    std::string out;
    Plain(out);
    out += strings_.defaultColours;
    row_ = column_ = -1;
    return out;
}

}  // namespace ui
