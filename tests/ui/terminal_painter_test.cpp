/*
 * Checks that the text a TerminalPainter returns keeps a terminal showing an 80 by 25 screen of
 * CP437 cells, and that this text stays short. Most tests build a Screen, feed what Paint returns
 * to a TerminalEmulator, and let ExpectShows or Text compare the two; a few look at the returned
 * text itself. Painter and emulator both remember the previous paint, so an output that is not
 * fed, or is fed out of order, leaves the emulator behind what the painter believes is shown.
 * Screen and emulator cells count from 0, while Paint's cursor and the rows of a RowLayout count
 * from 1.
 */
#include "ui/terminal_painter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tests/harness/terminal_view.h"
#include "ui/cp437.h"

namespace ui {
namespace {

using testing_support::ShownCell;
using testing_support::TerminalEmulator;

// The defaults describe the terminal most tests use. A late wrap keeps the cursor on the line
// after its last column is written, until another character follows.
ui::TerminalStrings Xterm(int colours = 16, bool lateWrap = true, bool canScroll = true) {
    return testing_support::XtermStrings(colours, lateWrap, canScroll);
}

// What the emulator must show for a cell of the screen, in a terminal of 16 colours.
ShownCell Expected(const Cell& cell) {
    // The screen's colours have blue in bit 0 and red in bit 2, ANSI the other way round, so the
    // table swaps those two bits. Yellow, 14, gives kAnsi[6] = 3, plus 8 for brightness: 11.
    constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    ShownCell shown;
    shown.ch = Cp437ToUnicode(cell.ch);
    shown.foreground = kAnsi[cell.foreground & 7] + (cell.foreground >= 8 ? 8 : 0);
    shown.background = kAnsi[cell.background & 7] + (cell.background >= 8 ? 8 : 0);
    shown.blink = cell.blink;
    return shown;
}

// Every terminal row shows the screen row `layout` gives it.
void ExpectShows(const TerminalEmulator& terminal, const Screen& screen, const std::string& what,
                 const RowLayout& layout = {}) {
    // Counts the differing cells so that only the first three are reported; one misplaced line
    // would otherwise give up to 80 failures.
    int wrong = 0;
    for (int r = 1; r <= layout.rows; ++r) {
        // ScreenRow counts from 1 on both sides, hence the -1 here and in the emulator's row
        // below. Terminal rows beyond layout.rows are not compared.
        const auto& cells = screen[static_cast<std::size_t>(layout.ScreenRow(r) - 1)];
        for (int c = 0; c < kColumns; ++c)
            if (!(terminal.at(r - 1, c) == Expected(cells[c])) && ++wrong <= 3)
                ADD_FAILURE() << what << ": row " << r << " column " << c + 1 << " shows U+" << std::hex
                              << static_cast<int>(terminal.at(r - 1, c).ch) << " instead of cell " << std::dec
                              << static_cast<int>(cells[c].ch);
    }
    // A terminal that scrolled as a whole has lost its top line, even if a later paint put the
    // cells right again.
    EXPECT_EQ(terminal.scrolled, 0) << what;
}

// A framed list of rows 4 to 17 from entry `top` on, with the scroll track in column 80.
Screen ListScreen(int top) {
    // Two lists whose `top` differs by n hold the same entries n rows apart, because an entry's
    // letters depend only on top + r. The scroll track does not follow the entries: a scroll of
    // whole lines carries column 80 along, and the painter then has to put it right.
    Screen screen{};
    for (auto& row : screen) row.fill(Cell{' ', 1, 7, false});
    for (int r = 3; r <= 16; ++r) {
        std::mt19937 entry(static_cast<unsigned>(top + r));  // an entry reads the same on every line
        screen[r][0] = Cell{0xba, 1, 7, false};
        for (int c = 1; c < 79; ++c) screen[r][c].ch = static_cast<std::uint8_t>('A' + entry() % 26);
        screen[r][79] = Cell{0xb1, 1, 7, false};
    }
    screen[3][79] = Cell{24, 7, 1, false};
    screen[16][79] = Cell{25, 7, 1, false};
    // The thumb stays between the two arrows: top % 12 is 0 to 11, so it lies on index 4 to 15,
    // while the arrows are on 3 and 16.
    screen[4 + top % 12][79].ch = 0xb0;
    return screen;
}

TEST(TerminalPainter, KeepsTheTerminalShowingTheScreen) {
    struct Case {
        const char* what;
        int rows, columns;
        bool lateWrap;
        bool canScroll;
        bool titled;  // a title on row 2 over the list frame's top line, which 24 rows then leave out
    };
    const Case cases[] = {
        {"xterm of 80x25", 25, 80, true, true, false},
        {"a larger terminal", 30, 100, true, true, false},
        {"without the late wrap", 25, 80, false, true, false},
        {"without a scroll region", 25, 80, true, false, false},
        {"xterm of 80x24", 24, 80, true, true, false},
        {"80x24 with a title", 24, 80, true, true, true},
        {"80x24 without the late wrap", 24, 80, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TerminalPainter painter(Xterm(16, c.lateWrap, c.canScroll));
        painter.SetSize(c.rows, c.columns);
        TerminalEmulator terminal(c.rows, c.columns, c.lateWrap);
        std::mt19937 random(7);
        Screen screen = ListScreen(1);
        // Writing this cell is the delicate one in a terminal of 80 columns and no spare row: a
        // wrap after it would scroll everything up a line, which ExpectShows notices.
        screen[24][79] = Cell{0xbc, 15, 4, true};  // the bottom right corner
        if (c.titled) {
            screen[1][1].ch = 'T';
            screen[2][0].ch = 0xc9;
            for (int column = 1; column < 79; ++column) screen[2][column].ch = 0xcd;
            screen[2][79].ch = 0xbb;
        }
        // 1 when the terminal has a row less than the screen. The row left out is 2 or 3, so
        // everything from row 4 down stands one row higher there.
        const int shortBy = c.rows == kRows - 1 ? 1 : 0;
        terminal.Feed(painter.Paint(screen, 20, 17));
        // Without a title row 2 is blank and goes; with one, the frame's top line in row 3 goes
        // instead.
        EXPECT_EQ(painter.layout().leftOut, shortBy == 0 ? 0 : c.titled ? 3 : 2);
        ExpectShows(terminal, screen, "first paint", painter.layout());
        EXPECT_EQ(terminal.row(), 19 - shortBy);
        EXPECT_EQ(terminal.column(), 16);

        // Scrolling both ways and by more than a line, then scattered changes of any colour.
        int top = 1;
        // The list's top goes 2, 3, 6, 5, 3, 8, 3, so it never falls below 1 and each step leaves
        // at least nine of the fourteen entries in view.
        for (int step : {1, 1, 3, -1, -2, 5, -5}) {
            top += step;
            const Screen list = ListScreen(top);
            for (int r = 3; r <= 16; ++r) screen[r] = list[r];
            const std::string out = painter.Paint(screen, 20, 17);
            terminal.Feed(out);
            ExpectShows(terminal, screen, "list moved by " + std::to_string(step), painter.layout());
            if (c.canScroll) {
                // The region is given in terminal rows: the list's rows 4 to 17 are 3 to 16 when a
                // row above them is left out.
                const std::string region = shortBy ? "\x1b[3;16r" : "\x1b[4;17r";
                EXPECT_NE(out.find(region), std::string::npos) << "scrolled by " << step;
            }
        }
        // The seed is fixed, but the standard leaves the distributions' method to the library, so
        // a failing round need not fail in the same way with another standard library.
        std::uniform_int_distribution<int> row(0, kRows - 1), column(0, kColumns - 1), colour(0, 15), ch(1, 255);
        for (int round = 0; round < 50; ++round) {
            for (int n = 0; n < 1 + round % 7; ++n)
                screen[row(random)][column(random)] =
                    Cell{static_cast<std::uint8_t>(ch(random)), static_cast<std::uint8_t>(colour(random)),
                         static_cast<std::uint8_t>(colour(random)), colour(random) == 0};
            // A change in row 2 or 3 may change the row a short terminal leaves out.
            terminal.Feed(painter.Paint(screen, 1 + round % 25, 1 + round % 80));
            ExpectShows(terminal, screen, "round " + std::to_string(round), painter.layout());
            // TerminalRow gives 0 for the row left out. The cursor cannot be put there, so its
            // place is checked only for rows that are shown.
            if (const int row = painter.layout().TerminalRow(1 + round % 25); row != 0) {
                EXPECT_EQ(terminal.row(), row - 1);
                EXPECT_EQ(terminal.column(), round % 80);
            }
        }
        // The new emulator has seen none of the earlier output. It can match only if Invalidate
        // makes the next paint send the whole screen rather than the changes since the last one.
        painter.Invalidate();
        TerminalEmulator fresh(c.rows, c.columns, c.lateWrap);
        fresh.Feed(painter.Paint(screen, 0, 0));
        ExpectShows(fresh, screen, "after Invalidate", painter.layout());
    }
}

// Rows 4 to 17 show entries from `top` on; entry n reads `entries[n % entries.size()]`, so a
// short table repeats its lines (blank lines and rules are like that).
Screen EntryScreen(int top, const std::vector<std::string>& entries, int bar = 0) {
    // Unlike ListScreen it draws no scroll track, so a moved entry is the same across the whole
    // row. `bar` is an index into the screen, not a row number from 1; 0 means no bar, as the loop
    // starts at 3.
    Screen screen{};
    for (auto& row : screen) row.fill(Cell{' ', 1, 7, false});
    for (int r = 3; r <= 16; ++r) {
        const std::string& text = entries[static_cast<std::size_t>(top + r) % entries.size()];
        for (std::size_t c = 0; c < text.size() && c < 78; ++c)
            screen[r][c + 1].ch = static_cast<std::uint8_t>(text[c]);
        screen[r][0] = screen[r][79] = Cell{0xba, 1, 7, false};
        // The bar changes colours only and keeps the letters, so a row under it differs from the
        // same entry elsewhere.
        if (r == bar)
            for (int c = 1; c < 79; ++c) screen[r][c] = Cell{screen[r][c].ch, 7, 1, false};
    }
    return screen;
}

// Entries of letters, each its own.
std::vector<std::string> Entries(int count) {
    // The seed is the count, so a table is the same at each call, and tables of different sizes
    // differ. Lengths run from 40 to 77, which fits the 78 columns inside the frame.
    std::vector<std::string> entries;
    std::mt19937 random(static_cast<unsigned>(count));
    for (int i = 0; i < count; ++i) {
        std::string entry(40 + random() % 38, ' ');
        for (char& ch : entry) ch = static_cast<char>('a' + random() % 26);
        entries.push_back(entry);
    }
    return entries;
}

TEST(TerminalPainter, ScrollsWhereMovedLinesAreFoundAgain) {
    const std::vector<std::string> distinct = Entries(60);
    std::vector<std::string> spaced;  // an entry, a blank line, an entry ...
    for (const std::string& entry : Entries(30)) {
        spaced.push_back(entry);
        spaced.emplace_back();
    }
    const std::vector<std::string> alike(1, " the same line everywhere");
    struct Case {
        const char* what;
        const std::vector<std::string>& entries;
        int from, to;   // the top entry before and after
        int barBefore, barAfter;
        bool scrolls;
    };
    // Index r shows entry top + r for r from 3 to 16. From 5 to 8 the entries shown go from 8 to
    // 21 to 11 to 24, so eleven are found again; from 20 to 9 only 23 to 25 are, which must still
    // scroll. From 5 to 19 the ranges 8 to 21 and 22 to 35 do not meet.
    const Case cases[] = {
        {"down three lines", distinct, 5, 8, 0, 0, true},
        {"up eleven lines", distinct, 20, 9, 0, 0, true},
        {"blank lines between the entries", spaced, 4, 6, 0, 0, true},
        {"with the bar staying on its row", distinct, 5, 6, 9, 9, true},
        {"a page on: no line was shown before", distinct, 5, 19, 0, 0, false},
        {"only the bar moves", distinct, 5, 5, 9, 10, false},
        {"every line the same, one changed", alike, 3, 3, 0, 9, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const int rows : {25, 24}) {
            // Beside a terminal without a scroll region, which draws every changed cell.
            TerminalPainter painter(Xterm()), drawing(Xterm(16, true, false));
            painter.SetSize(rows, kColumns);
            drawing.SetSize(rows, kColumns);
            TerminalEmulator terminal(rows, kColumns);
            const Screen before = EntryScreen(c.from, c.entries, c.barBefore);
            terminal.Feed(painter.Paint(before, 20, 10));
            // The text is dropped on purpose: this paint only gives the second painter the same
            // remembered screen, so that the next outputs can be compared.
            drawing.Paint(before, 20, 10);
            const Screen after = EntryScreen(c.to, c.entries, c.barAfter);
            const std::string out = painter.Paint(after, 20, 10);
            const std::string drawn = drawing.Paint(after, 20, 10);
            terminal.Feed(out);
            ExpectShows(terminal, after, std::to_string(rows) + " rows", painter.layout());
            if (c.scrolls) {
                // Only the region's first row is looked for; its last row is left open.
                EXPECT_NE(out.find(rows == kRows ? "\x1b[4;" : "\x1b[3;"), std::string::npos) << rows << " rows";
                // The entries shown before and after are moved, not written again (but for a bar's).
                for (int entry = std::max(c.from, c.to) + 3; entry <= std::min(c.from, c.to) + 16; ++entry) {
                    // A row the bar covers or has just left changes colour and may be written
                    // again. With the bar on 9 and the top going from 5 to 6, these are entries 15
                    // and 14.
                    if (entry - c.to == c.barAfter || entry - c.from == c.barBefore) continue;
                    const std::string& text = c.entries[static_cast<std::size_t>(entry) % c.entries.size()];
                    // Searching for an empty string finds it at position 0 in any text, so the
                    // blank lines of `spaced` must be passed over.
                    if (!text.empty()) {
                        EXPECT_EQ(out.find(text), std::string::npos) << rows << " rows: " << text;
                    }
                }
            } else {
                // Where scrolling gains nothing, the text must be exactly that of a painter that
                // cannot scroll, without even an unused region being set.
                EXPECT_EQ(out, drawn) << rows << " rows";
            }
        }
    }
}

TEST(TerminalPainter, KeepsShowingTheScreenWhateverLinesMoveOrRepeat) {
    // Lines from a small table, so that many are alike; regions of them moved either way by
    // any distance, lines changed here and there, a bar moved: after each paint the terminal
    // shows the screen, and it never scrolls as a whole.
    const std::vector<std::string> table = {"", " rule ----------------", " alpha", " beta", " gamma", " delta"};
    for (const int rows : {25, 24}) {
        SCOPED_TRACE(std::to_string(rows) + " rows");
        TerminalPainter painter(Xterm());
        painter.SetSize(rows, kColumns);
        TerminalEmulator terminal(rows, kColumns);
        std::mt19937 random(11);
        // Gives 0 to n - 1; n must be above 0.
        auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        Screen screen{};
        for (auto& row : screen) {
            row.fill(Cell{' ', 1, 7, false});
            const std::string& text = table[static_cast<std::size_t>(pick(6))];
            for (std::size_t c = 0; c < text.size(); ++c) row[c].ch = static_cast<std::uint8_t>(text[c]);
        }
        for (int round = 0; round < 300; ++round) {
            // The region is never empty: bottom is at least top and at most the last row. The
            // shift is 1 to 24 rows either way, never 0, and may exceed the region's height, in
            // which case nothing moves.
            const int top = pick(kRows), bottom = std::min(kRows - 1, top + pick(kRows));
            const int shift = pick(2) == 0 ? 1 + pick(kRows - 1) : -1 - pick(kRows - 1);
            // The rows are read from a copy because the loop runs downwards: with a shift of -1 it
            // would otherwise read rows it had just overwritten and spread the top line over the
            // whole region.
            const Screen before = screen;
            for (int r = top; r <= bottom; ++r) {
                const int from = r + shift;
                // Rows whose source lies outside the region keep their line, which makes repeats.
                // With top 5, bottom 8 and shift 2, rows 5 and 6 take 7 and 8, which then stand
                // twice.
                if (from >= top && from <= bottom) screen[r] = before[from];
            }
            for (int n = pick(4); n > 0; --n) {
                auto& row = screen[static_cast<std::size_t>(pick(kRows))];
                const std::string& text = table[static_cast<std::size_t>(pick(6))];
                row.fill(Cell{' ', 1, 7, false});
                for (std::size_t c = 0; c < text.size(); ++c) row[c].ch = static_cast<std::uint8_t>(text[c]);
            }
            // Earlier bars are not cleared, so several can be on the screen at once and move along
            // with their lines.
            if (pick(3) == 0)
                for (Cell& cell : screen[static_cast<std::size_t>(pick(kRows))]) cell = Cell{cell.ch, 7, 1, false};
            terminal.Feed(painter.Paint(screen, 1 + pick(kRows), 1 + pick(kColumns)));
            ExpectShows(terminal, screen, "round " + std::to_string(round), painter.layout());
        }
    }
}

TEST(TerminalPainter, SendsTheTerminalsOwnMovesWhenTheyAreNotTheCommonOnes) {
    // Zero-padded numbers: the same moves to the terminal, not the painter's own text.
    TerminalStrings strings = Xterm();
    // The painter passes rows and columns from 0, while the escape sequence counts from 1.
    strings.moveTo = [](int row, int column) {
        char text[32];
        std::snprintf(text, sizeof text, "\x1b[%03d;%03dH", row + 1, column + 1);
        return std::string(text);
    };
    strings.right = [](int columns) { return "\x1b[00" + std::to_string(columns) + "C"; };
    TerminalPainter painter(strings);
    TerminalEmulator terminal(kRows, kColumns);
    Screen screen = ListScreen(1);
    terminal.Feed(painter.Paint(screen, 20, 17));
    screen[19][16].ch = '4';
    screen[19][60].ch = '2';
    const std::string out = painter.Paint(screen, 20, 17);
    terminal.Feed(out);
    ExpectShows(terminal, screen, "after a change");
    EXPECT_NE(out.find("\x1b[020;017H"), std::string::npos) << out;
    // After '4' at index 16 the cursor stands on 17, and '2' belongs on 60: 43 columns to the
    // right, written with the two zeros in front.
    EXPECT_NE(out.find("\x1b[0043C"), std::string::npos) << out;
}

std::string Text(const std::array<Cell, kColumns>& row) {
    std::string text;
    for (const Cell& cell : row) text += Utf8(Cp437ToUnicode(cell.ch));
    return text;
}

std::string Text(const TerminalEmulator& terminal, int row, int columns = kColumns) {
    std::string text;
    for (int c = 0; c < columns; ++c) text += Utf8(terminal.at(row - 1, c).ch);
    return text;
}

// Row and column count from 1. Only the characters change; the cells keep their colours.
void Write(Screen& screen, int row, int column, const std::string& text) {
    for (char ch : text) screen[row - 1][column++ - 1].ch = static_cast<std::uint8_t>(ch);
}

TEST(TerminalPainter, TwentyFourRowsLeaveOutTheRowThatSaysLeast) {
    const std::string frameTop = "\xc9" + std::string(78, '\xcd') + "\xbb";
    struct Case {
        const char* what;
        std::string title;  // row 2
        std::string third;  // row 3
        int leftOut;
    };
    const Case cases[] = {
        {"a title over the list frame", "Personal Net Worth", frameTop, 3},
        {"no title", "", frameTop, 2},
        {"a pick list's first line over the frame", "Transactions",
         "\xc9\xcd\xcd\xba CHECKING ACCOUNT \xba" + std::string(58, '\xcd') + "\xbb", 2},
        {"nothing drawn yet", "", "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen screen{};
        // Each row gets its own text, so a row shown in the wrong place cannot pass for another.
        // Rows 2 and 3 are then blanked and given the case's text.
        for (int row = 1; row <= kRows; ++row) Write(screen, row, 1, "row " + std::to_string(row));
        Write(screen, 2, 1, std::string(kColumns, ' '));
        Write(screen, 2, 2, c.title);
        Write(screen, 3, 1, std::string(kColumns, ' '));
        Write(screen, 3, 1, c.third);
        TerminalPainter painter(Xterm());
        painter.SetSize(kRows - 1, kColumns);
        TerminalEmulator terminal(kRows - 1, kColumns);
        terminal.Feed(painter.Paint(screen, 25, 7));
        EXPECT_EQ(painter.layout().leftOut, c.leftOut);
        EXPECT_EQ(Text(terminal, 1), Text(screen[0]));
        EXPECT_EQ(Text(terminal, 2), Text(screen[c.leftOut == 2 ? 2 : 1]));
        // Whichever of rows 2 and 3 is left out, terminal row n shows screen row n + 1 from here
        // on, which is index n of the screen.
        for (int row = 3; row <= kRows - 1; ++row) EXPECT_EQ(Text(terminal, row), Text(screen[row])) << row;
        EXPECT_EQ(terminal.row(), 23) << "the cursor of row 25 on the terminal's last";
        EXPECT_EQ(terminal.column(), 6);
        // A press on terminal row 2 is on the row shown there.
        EXPECT_EQ(painter.layout().ScreenRow(2), c.leftOut == 2 ? 3 : 2);
        EXPECT_EQ(painter.layout().ScreenRow(24), 25);
        // A terminal row past the last one shown has no screen row, which 0 stands for.
        EXPECT_EQ(painter.layout().ScreenRow(25), 0);

        // The cursor is not sent into the row left out: it stays where it was.
        terminal.Feed(painter.Paint(screen, c.leftOut, 7));
        EXPECT_EQ(terminal.row(), 23);
    }
    // At 25 rows and more nothing is left out.
    for (int rows : {25, 30}) {
        const RowLayout layout = LayoutOf(Screen{}, rows);
        EXPECT_EQ(layout.leftOut, 0);
        EXPECT_EQ(layout.ScreenRow(2), 2);
        // A terminal of 30 rows still shows only the screen's 25.
        EXPECT_EQ(layout.ScreenRow(26), 0);
        EXPECT_EQ(layout.TerminalRow(25), 25);
    }
}

TEST(TerminalPainter, TheNoticeIsBrokenOverLinesInANarrowTerminal) {
    // The sizes named in it are plain text here and have nothing to do with the terminal's size in
    // each case. At 30 columns the first line fills the width exactly; at 5 a longer word is cut,
    // its rest is not joined by the next word, and what does not fit in the 8 rows is dropped.
    const std::string notice = "Please enlarge the terminal to 80 x 25 (now 30 x 10)";
    const std::vector<std::pair<int, std::vector<std::string>>> cases = {
        {80, {notice}},
        {30, {"Please enlarge the terminal to", "80 x 25 (now 30 x 10)"}},
        {12, {"Please", "enlarge the", "terminal to", "80 x 25 (now", "30 x 10)"}},
        {5, {"Pleas", "e", "enlar", "ge", "the", "termi", "nal", "to 80"}},
    };
    for (const auto& [columns, lines] : cases) {
        SCOPED_TRACE(columns);
        TerminalPainter painter(Xterm());
        painter.SetSize(8, columns);
        TerminalEmulator terminal(8, columns);
        terminal.Feed(painter.Notice(notice));
        for (int row = 1; row <= 8; ++row) {
            std::string line = row <= static_cast<int>(lines.size()) ? lines[static_cast<std::size_t>(row - 1)] : "";
            // Padding to the full width also checks that the rest of the line, and the rows below
            // the notice, are blank.
            line.resize(static_cast<std::size_t>(columns), ' ');
            EXPECT_EQ(Text(terminal, row, columns), line) << row;
        }
    }
}

TEST(TerminalPainter, SendsColoursOnlyWhereTheyChangeAndScrollsAMovedList) {
    TerminalPainter painter(Xterm());
    Screen screen = ListScreen(1);
    painter.Paint(screen, 20, 17);

    screen[19][16] = Cell{'4', 7, 1, false};
    EXPECT_LE(painter.Paint(screen, 20, 18).size(), 16u) << "the first echoed character";
    screen[19][17] = Cell{'2', 7, 1, false};
    // The cursor already stands on column 18 and the colours are set, and writing the character
    // moves it to 19, where it is wanted. So neither a move nor a colour is needed.
    EXPECT_EQ(painter.Paint(screen, 20, 19), "2") << "the next one, in the same colours";
    EXPECT_EQ(painter.Paint(screen, 20, 19), "") << "nothing changed";

    const Screen next = ListScreen(2);
    for (int r = 3; r <= 16; ++r) screen[r] = next[r];
    const std::string scrolled = painter.Paint(screen, 20, 19);
    // Drawing the list afresh could take up to 14 x 78 = 1092 letters, so this limit can be kept
    // only by scrolling.
    EXPECT_LE(scrolled.size(), 200u);
    EXPECT_NE(scrolled.find("\x1b[4;17r"), std::string::npos) << "the list rows scroll as a region";
}

TEST(TerminalPainter, BrightColoursAreBoldWithEightAndReverseWithout) {
    Screen screen{};
    screen[0][0] = Cell{'A', 14, 1, false};  // yellow on blue
    screen[0][1] = Cell{'B', 7, 0, false};
    screen[0][2] = Cell{'C', 7, 1, false};
    struct Case {
        int colours;
        std::string expected;
    };
    // With eight colours, leaving bold takes a reset, after which B's colours are sent again; C
    // changes only the background. Without colours, the blue background is shown as reverse and B,
    // on black, as plain text.
    const Case cases[] = {
        {8, "\x1b[m\x1b[39;49m\x1b[H\x1b[2J\x1b[1;33;44mA\x1b[0;37;40mB\x1b[44mC"},
        {0, "\x1b[m\x1b[39;49m\x1b[H\x1b[2J\x1b[1;7mA\x1b[mB\x1b[7mC"},
    };
    for (const Case& c : cases) {
        TerminalPainter painter(Xterm(c.colours));
        std::string out = painter.Paint(screen, 0, 0);
        // Only the beginning is compared, up to the third cell. An output that is too short is
        // filled with zero characters and so fails.
        out.resize(c.expected.size());
        EXPECT_EQ(out, c.expected) << c.colours << " colours";
    }
}

}  // namespace
}  // namespace ui
