#include "ui/terminal_painter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <type_traits>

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

// Cells compare and hash as their bytes.
static_assert(std::has_unique_object_representations_v<Cell>);

std::string_view BytesOf(const std::array<Cell, kColumns>& line, int columns) {
    return {reinterpret_cast<const char*>(line.data()), static_cast<std::size_t>(columns) * sizeof(Cell)};
}

// FNV-1a over eight bytes at a time.
std::uint64_t LineHash(const std::array<Cell, kColumns>& line, int columns) {
    const std::string_view bytes = BytesOf(line, columns);
    std::uint64_t hash = 14695981039346656037ull;
    std::size_t at = 0;
    for (; at + sizeof(std::uint64_t) <= bytes.size(); at += sizeof(std::uint64_t)) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, sizeof word);
        hash = (hash ^ word) * 1099511628211ull;
    }
    for (; at < bytes.size(); ++at) hash = (hash ^ static_cast<unsigned char>(bytes[at])) * 1099511628211ull;
    return hash;
}

bool SameCells(const std::array<Cell, kColumns>& a, const std::array<Cell, kColumns>& b, int columns) {
    return BytesOf(a, columns) == BytesOf(b, columns);
}

bool IsBlank(const std::array<Cell, kColumns>& row) {
    return std::all_of(row.begin(), row.end(),
                       [](const Cell& cell) { return cell.ch == ' ' || cell.ch == 0 || cell.ch == 0xff; });
}

// ESC [ n ; m H and ESC [ n C: the cursor moves of nearly every terminal, written here
// without filling in terminfo's parameters.
void AppendNumber(std::string& out, int n) {
    if (n >= 10) AppendNumber(out, n / 10);
    out += static_cast<char>('0' + n % 10);
}

std::string AnsiMove(int row, int column) {
    std::string move = "\x1b[";
    AppendNumber(move, row + 1);
    move += ';';
    AppendNumber(move, column + 1);
    move += 'H';
    return move;
}

std::string AnsiRight(int columns) {
    std::string right = "\x1b[";
    AppendNumber(right, columns);
    right += 'C';
    return right;
}

// What the terminal is sent for each code page character.
const std::string& Glyph(std::uint8_t ch) {
    static const std::array<std::string, 256> glyphs = [] {
        std::array<std::string, 256> made;
        for (int code = 0; code < 256; ++code)
            made[static_cast<std::size_t>(code)] = Utf8(Cp437ToUnicode(static_cast<std::uint8_t>(code)));
        return made;
    }();
    return glyphs[ch];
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

namespace {
constexpr int kProbes[][2] = {{0, 0}, {4, 11}, {kRows - 1, kColumns - 1}, {99, 199}};
}

TerminalPainter::TerminalPainter(TerminalStrings strings)
    : strings_(std::move(strings)), moves_(kRows * kColumns), rights_(kColumns + 1) {
    for (int colour = 0; colour < 16; ++colour) {
        if (strings_.foreground) foregrounds_[static_cast<std::size_t>(colour)] = strings_.foreground(colour);
        if (strings_.background) backgrounds_[static_cast<std::size_t>(colour)] = strings_.background(colour);
    }
    // A few moves tell whether the terminal's are of the common form.
    ansiMoves_ = strings_.moveTo && std::all_of(std::begin(kProbes), std::end(kProbes), [&](const auto& probe) {
        return strings_.moveTo(probe[0], probe[1]) == AnsiMove(probe[0], probe[1]);
    });
    ansiRights_ = strings_.right && std::all_of(std::begin(kProbes), std::end(kProbes), [&](const auto& probe) {
        return strings_.right(probe[1] + 1) == AnsiRight(probe[1] + 1);
    });
    for (int fore = 0; fore < 16; ++fore)
        for (int back = 0; back < 16; ++back)
            for (const bool blink : {false, true})
                pens_[static_cast<std::size_t>(fore | back << 4 | (blink ? 256 : 0))] =
                    MakePen(Cell{' ', static_cast<std::uint8_t>(fore), static_cast<std::uint8_t>(back), blink});
    canScroll_ = strings_.region && !strings_.scrollUp.empty() && !strings_.scrollDown.empty() &&
                 !strings_.region(0, kRows - 1).empty();
}

void TerminalPainter::SetSize(int rows, int columns) {
    if (rows == rows_ && columns == columns_) return;
    rows_ = rows;
    columns_ = columns;
    valid_ = false;
}

const TerminalPainter::Pen& TerminalPainter::PenOf(const Cell& cell) const {
    const int index = (cell.foreground & 15) | (cell.background & 15) << 4 | (cell.blink ? 256 : 0);
    return pens_[static_cast<std::size_t>(index)];
}

TerminalPainter::Pen TerminalPainter::MakePen(const Cell& cell) const {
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
    std::string joined;  // their parameters, with ';' between
    int pieces = 0;
    auto flush = [&] {
        if (pieces == 0) return;
        out += "\x1b[";
        out += joined;
        out += 'm';
        joined.clear();
        pieces = 0;
    };
    auto add = [&](std::string_view piece) {
        const std::size_t at = piece.rfind("\x1b[");
        const bool sgr = at != std::string_view::npos && piece.size() >= at + 3 && piece.back() == 'm' &&
                         piece.find_first_not_of("0123456789;", at + 2) == piece.size() - 1;
        if (!sgr || at > 0) flush();
        if (!sgr) {
            out += piece;
            return;
        }
        out += piece.substr(0, at);
        // ESC [ m alone is sent as it is; among others its parameter is 0.
        const std::string_view parameter = piece.substr(at + 2, piece.size() - at - 3);
        if (pieces == 1 && joined.empty()) joined = "0";
        if (pieces > 0) joined += ';';
        joined += parameter.empty() && pieces > 0 ? "0" : parameter;
        ++pieces;
    };
    if (plainFirst) {
        add(strings_.normal);
        pen_ = Pen{};
        penKnown_ = true;
    }
    if (want.bold && !pen_.bold) add(strings_.bold);
    if (want.blink && !pen_.blink) add(strings_.blink);
    if (want.reverse && !pen_.reverse) add(strings_.reverse);
    auto colour = [](const std::array<std::string, 16>& made, const std::function<std::string(int)>& make, int n) {
        return n >= 0 && n < 16 ? made[static_cast<std::size_t>(n)] : make(n);
    };
    if (want.foreground != pen_.foreground && strings_.foreground)
        add(colour(foregrounds_, strings_.foreground, want.foreground));
    if (want.background != pen_.background && strings_.background)
        add(colour(backgrounds_, strings_.background, want.background));
    flush();
    pen_ = want;
}

const std::string& TerminalPainter::Move(int row, int column) {
    if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return scratch_ = strings_.moveTo(row, column);
    std::string& move = moves_[static_cast<std::size_t>(row * kColumns + column)];
    if (move.empty()) move = ansiMoves_ ? AnsiMove(row, column) : strings_.moveTo(row, column);
    return move;
}

const std::string& TerminalPainter::Right(int columns) {
    if (!strings_.right || columns < 1 || columns > kColumns) return scratch_ = {};
    std::string& right = rights_[static_cast<std::size_t>(columns)];
    if (right.empty()) right = ansiRights_ ? AnsiRight(columns) : strings_.right(columns);
    return right;
}

void TerminalPainter::MoveTo(int row, int column, std::string& out) {
    if (row == row_ && column == column_) return;
    const std::string* move = &Move(row, column);
    if (row == row_ && column_ >= 0 && column > column_) {
        const std::string& right = Right(column - column_);
        if (!right.empty() && right.size() < move->size()) move = &right;
        // Cells in between that already show what they should, in the pen in use, may be cheaper
        // to write again than any move.
        std::string again;
        int c = column_;
        for (; penKnown_ && c < column; ++c) {
            if (!known_[row][c] || !(PenOf(shown_[row][c]) == pen_)) break;
            again += Glyph(shown_[row][c].ch);
            if (again.size() >= move->size()) break;
        }
        if (c == column && again.size() < move->size()) {
            out += again;
            row_ = row;
            column_ = column;
            return;
        }
    }
    out += *move;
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
    if (row != row_ || column != column_) MoveTo(row, column, out);
    if (const Pen& pen = PenOf(cell); !penKnown_ || !(pen == pen_)) SetPen(pen, out);
    if (wrapTrouble) out += strings_.wrapOff;
    if (cell.ch >= ' ' && cell.ch < 0x7f) out += static_cast<char>(cell.ch);  // the same in UTF-8
    else out += Glyph(cell.ch);
    if (wrapTrouble) out += strings_.wrapOn;
    column_ = column + 1;
    if (column_ >= columns_) row_ = column_ = -1;  // at the margin the terminals disagree
}

bool TerminalPainter::CanScroll() const { return canScroll_; }

bool TerminalPainter::LineKnown(int row, int columns) const {
    // No false among the line's first `columns` flags.
    static_assert(sizeof(bool) == 1);
    const auto& known = known_[static_cast<std::size_t>(row)];
    return std::memchr(known.data(), false, static_cast<std::size_t>(columns)) == nullptr;
}

void TerminalPainter::Scroll(const Screen& screen, std::string& out) {
    if (!CanScroll()) return;
    const int rows = std::min(kRows, rows_);
    const int columns = std::min(kColumns, columns_);
    // A line moved by a scroll is found by its hash among the lines the terminal shows, so
    // that only the shifts some line took are weighed, never all of them.
    std::array<std::uint64_t, kRows> newHash{}, oldHash{};
    std::array<bool, kRows> oldKnown{};  // every cell of the terminal's line is known
    std::array<bool, kRows> same{};      // the line shows what it should already
    int changedLines = 0;
    for (int r = 0; r < rows; ++r) {
        oldKnown[r] = LineKnown(r, columns);
        same[r] = oldKnown[r] && SameCells(screen[r], shown_[r], columns);
        oldHash[r] = LineHash(shown_[r], columns);
        newHash[r] = same[r] ? oldHash[r] : LineHash(screen[r], columns);
        if (!same[r]) ++changedLines;
    }
    // One changed line cannot gain from a scroll: the lines around it stand where they should.
    if (changedLines < 2) return;

    // The shifts worth weighing: a changed line that the terminal shows on one other line, where
    // the screen holds that line once (blank lines and rules match anywhere and tell nothing).
    std::array<bool, 2 * kRows> weighed{};  // by shift + kRows
    bool any = false;
    for (int r = 0; r < rows; ++r) {
        if (same[r] || std::count(newHash.begin(), newHash.begin() + rows, newHash[r]) != 1) continue;
        int source = -1;
        int matches = 0;
        for (int s = 0; s < rows; ++s) {
            if (!oldKnown[s] || oldHash[s] != newHash[r]) continue;
            source = s;
            ++matches;
        }
        if (matches != 1 || source == r) continue;
        weighed[static_cast<std::size_t>(source - r + kRows)] = true;
        any = true;
    }
    if (!any) return;

    // About the bytes that draw line `row` over what line `source` of the terminal shows:
    // a move for each run of differing cells, and the cells.
    auto cost = [&](int row, int source) {
        if (oldKnown[source] && oldHash[source] == newHash[row] && SameCells(screen[row], shown_[source], columns))
            return 0;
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
    for (int r = 0; r < rows; ++r) changed += inPlace[r] = same[r] ? 0 : cost(r, r);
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
        if (!weighed[static_cast<std::size_t>(shift + kRows)]) continue;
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
    for (int r = 0; r < rows; ++r) {
        if (SameCells(shown_[r], screen[r], columns) && LineKnown(r, columns)) continue;
        for (int c = 0; c < columns; ++c)
            if (!known_[r][c] || !(shown_[r][c] == screen[r][c])) Put(r, c, screen[r][c], out);
    }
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
