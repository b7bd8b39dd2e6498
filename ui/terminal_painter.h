// Turns the in-memory screen into the bytes a terminal needs to show it: only cells that
// changed, colour and attribute changes only where they differ from the cell before, and
// lines that moved up or down (a scrolled list) as a scroll of the terminal. Pure: the
// terminal's control strings come in as a table, the bytes go out as a string.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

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

class TerminalPainter {
public:
    explicit TerminalPainter(TerminalStrings strings) : strings_(std::move(strings)) {}

    // The terminal's size in rows and columns; the screen is its top left corner.
    void SetSize(int rows, int columns);
    // Forgets what the terminal shows: the next Paint clears it and draws everything.
    void Invalidate() { valid_ = false; }

    // The bytes that make the terminal show `screen` and leave its cursor at (row, column)
    // (from 1; row 0 leaves it wherever it is).
    std::string Paint(const Screen& screen, int cursorRow, int cursorColumn);
    // A cleared terminal with one line of text at the top; the screen is drawn anew after it.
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

    Pen PenOf(const Cell& cell) const;
    void SetPen(const Pen& pen, std::string& out);
    void Plain(std::string& out);
    void MoveTo(int row, int column, std::string& out);
    void Put(int row, int column, const Cell& cell, std::string& out);
    void Scroll(const Screen& screen, std::string& out);
    bool CanScroll() const;

    TerminalStrings strings_;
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
