// Turns the in-memory screen into the bytes a terminal needs to show it: only cells that
// changed, colour and attribute changes only where they differ from the cell before, and
// lines that moved up or down (a scrolled list) as a scroll of the terminal. A terminal one
// row short of the screen shows all of it but one row. Pure: the terminal's control strings
// come in as a table, the bytes go out as a string.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/screen.h"

namespace ui {

// The terminal's control strings (empty when it lacks one); rows and columns from 0.
struct TerminalStrings {
    std::function<std::string(int row, int column)> moveTo;   // cup
    std::function<std::string(int columns)> right;            // cuf
    std::function<std::string(int top, int bottom)> region;   // csr
    std::string scrollUp;    // ind, at the bottom line of the region
    std::string scrollDown;  // ri, at its top line
    std::function<std::string(int colour)> foreground;  // setaf
    std::function<std::string(int colour)> background;  // setab
    std::string normal;         // sgr0
    std::string defaultColours;  // op
    std::string bold, blink, reverse;
    std::string clear;
    std::string wrapOff, wrapOn;  // rmam, smam
    int colours = 0;              // 0 (none), 8, 16 or more
    bool autoWrap = true;         // am
    bool lateWrap = true;         // xenl: the last column keeps the cursor until the next character
};

// Which screen row each terminal row shows. A terminal of 25 rows or more shows the screen
// as it is, in its top left corner. One of 24 rows, the common default, leaves out one row
// that carries no input, list or message: the top line of the list window's frame when the
// title row above it has something to say (a report's title, a list's column headings),
// else the title row.
struct RowLayout {
    int rows = kRows;  // terminal rows that show a screen row
    int leftOut = 0;   // the screen row no terminal row shows; 0 for none
    // From 1; 0 when terminal row `terminalRow` shows no screen row.
    int ScreenRow(int terminalRow) const;
    // From 1; 0 when no terminal row shows screen row `screenRow`.
    int TerminalRow(int screenRow) const;
};

// How a terminal of `terminalRows` rows shows `screen`.
RowLayout LayoutOf(const Screen& screen, int terminalRows);

class TerminalPainter {
public:
    explicit TerminalPainter(TerminalStrings strings);

    // The terminal's size in rows and columns; the screen is its top left corner.
    void SetSize(int rows, int columns);
    // Forgets what the terminal shows: the next Paint clears it and draws everything.
    void Invalidate() { valid_ = false; }

    // How this terminal would show `screen`, and how it shows what was painted last.
    RowLayout LayoutFor(const Screen& screen) const { return LayoutOf(screen, rows_); }
    const RowLayout& layout() const { return layout_; }

    // The bytes that make the terminal show `screen` and leave its cursor at screen cell
    // (row, column) (from 1; row 0, or a row the terminal leaves out, leaves it wherever it is).
    std::string Paint(const Screen& screen, int cursorRow, int cursorColumn);
    // A cleared terminal with a line of text at the top, broken at blanks over more lines
    // when the terminal is narrower; the screen is drawn anew after it.
    std::string Notice(std::string_view text);
    // Plain attributes again, for handing the terminal back.
    std::string Leave();

private:
    struct Pen {
        int foreground = -1;  // -1: the terminal's own colour
        int background = -1;
        bool bold = false;
        bool blink = false;
        bool reverse = false;
        bool operator==(const Pen&) const = default;
    };

    const Pen& PenOf(const Cell& cell) const;
    Pen MakePen(const Cell& cell) const;
    void SetPen(const Pen& pen, std::string& out);
    void Plain(std::string& out);
    void MoveTo(int row, int column, std::string& out);
    void Put(int row, int column, const Cell& cell, std::string& out);
    void Scroll(const Screen& screen, std::string& out);
    bool CanScroll() const;
    bool LineKnown(int row, int columns) const;
    const std::string& Move(int row, int column);
    const std::string& Right(int columns);

    TerminalStrings strings_;
    // The strings sent most, filled in once: terminfo's parameters are slow to fill in, and a
    // screen takes hundreds of moves.
    std::vector<std::string> moves_;   // by row * kColumns + column; empty until first used
    std::vector<std::string> rights_;  // by count of columns
    std::array<std::string, 16> foregrounds_, backgrounds_;
    std::array<Pen, 512> pens_{};  // by foreground, background * 16 and blink * 256
    std::string scratch_;  // a move outside the screen, not kept
    bool ansiMoves_ = false, ansiRights_ = false;  // the terminal's moves are the common ones
    bool canScroll_ = false;
    RowLayout layout_{};
    Screen view_{};  // the screen's rows in the terminal's order, when it leaves one out
    int rows_ = kRows;
    int columns_ = kColumns;
    bool valid_ = false;
    Screen shown_{};
    std::array<std::array<bool, kColumns>, kRows> known_{};  // shown_ holds what the cell shows
    int row_ = -1;  // the terminal's cursor; -1 when not known
    int column_ = -1;
    Pen pen_{};
    bool penKnown_ = false;
};

}  // namespace ui
