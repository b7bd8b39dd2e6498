/*
 * Runs a TerminalPainter against a small terminal emulator and checks that the bytes it sends
 * leave the wanted screen showing. The painter is given xterm's strings; its output goes to
 * Emulator::Feed, which keeps cells, cursor, pen and scroll region, and ExpectShows compares the
 * cells with the Screen that was painted. Painter and emulator both keep state from one Paint to
 * the next, so outputs have to be fed in order to the emulator that got the ones before. Two
 * further tests look at the bytes themselves, for their length and for the colour sequences.
 */
#include "ui/terminal_painter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "ui/cp437.h"

namespace ui {
namespace {

std::string Csi(int a, char final) { return "\x1b[" + std::to_string(a) + final; }
std::string Csi(int a, int b, char final) { return "\x1b[" + std::to_string(a) + ";" + std::to_string(b) + final; }

// xterm's strings, with `colours` colours, `lateWrap` as xenl.
TerminalStrings Xterm(int colours = 16, bool lateWrap = true, bool canScroll = true) {
    TerminalStrings s;
    s.moveTo = [](int row, int column) { return Csi(row + 1, column + 1, 'H'); };
    s.right = [](int columns) { return Csi(columns, 'C'); };
    if (canScroll) s.region = [](int top, int bottom) { return Csi(top + 1, bottom + 1, 'r'); };
    s.scrollUp = "\n";
    s.scrollDown = "\x1bM";
    // The eight bright colours have a range of their own: 4 gives 34, and 12 gives 90 + 12 - 8 =
    // 94.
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

// What a terminal shows in one cell.
struct Shown {
    char32_t ch = U' ';
    // -1 is the terminal's default colour, which is not the same as black, 0; a cell left in it
    // fails the comparison with Expected.
    int foreground = -1, background = -1;
    bool bold = false, blink = false, reverse = false;
    bool operator==(const Shown&) const = default;
};

// A small terminal of the size given that understands the strings above, as xterm does
// (with or without the late wrap).
class Emulator {
public:
    Emulator(int rows, int columns, bool lateWrap)
        : rows_(rows), columns_(columns), lateWrap_(lateWrap), cells_(rows, std::vector<Shown>(columns)),
          bottom_(rows - 1) {}

    void Feed(const std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size();) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (byte == 0x1b) {
                i = Escape(bytes, i + 1);
            } else if (byte == '\n') {
                LineFeed();
                ++i;
            } else {
                int length = byte < 0x80 ? 1 : byte < 0xe0 ? 2 : byte < 0xf0 ? 3 : 4;
                // The mask drops the length bits of the first byte. For e2 96 92 it is 0xff >> 4 =
                // 0x0f, leaving 2; the two bytes after it add six bits each, which gives U+2592.
                char32_t ch = length == 1 ? byte : byte & (0xff >> (length + 1));
                for (int k = 1; k < length; ++k) ch = (ch << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3f);
                Print(ch);
                i += static_cast<std::size_t>(length);
            }
        }
    }
    const Shown& at(int row, int column) const { return cells_[row][column]; }
    int row() const { return row_; }
    int column() const { return column_; }
    int scrolled = 0;  // lines scrolled off the whole screen, which never should happen

private:
    std::size_t Escape(const std::string& bytes, std::size_t i) {
        if (bytes[i] == 'M') {
            if (row_ == top_) Scroll(top_, bottom_, -1);
            else if (row_ > 0) --row_;
            pending_ = false;
            return i + 1;
        }
        EXPECT_EQ(bytes[i], '[');
        ++i;
        const bool question = bytes[i] == '?';
        if (question) ++i;
        // One zero to start with, so that a sequence without numbers reads as 0: ESC [m resets the
        // pen and ESC [H goes to the top left.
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
            row_ = std::max(params[0], 1) - 1;
            column_ = std::max(params.size() > 1 ? params[1] : 1, 1) - 1;
        } else if (final == 'C') {
            column_ = std::min(columns_ - 1, column_ + std::max(params[0], 1));
        } else if (final == 'r') {
            top_ = params[0] - 1;
            bottom_ = params[1] - 1;
            // Setting the region homes the cursor, so the painter has to place it anew before it
            // draws on.
            row_ = column_ = 0;
        } else if (final == 'J') {
            for (auto& line : cells_) line.assign(static_cast<std::size_t>(columns_), Blank());
        } else if (final == 'm') {
            for (int p : params) {
                if (p == 0) pen_ = Shown{};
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
    Shown Blank() const {
        // Cleared and scrolled-in cells take the pen's colours and attributes, not the defaults,
        // so what the pen was set to before a clear or a scroll shows in the new cells.
        Shown blank = pen_;
        blank.ch = U' ';
        return blank;
    }
    void LineFeed() {
        pending_ = false;
        if (row_ == bottom_) Scroll(top_, bottom_, 1);
        else if (row_ < rows_ - 1) ++row_;
    }
    void Scroll(int top, int bottom, int up) {
        if (top == 0 && bottom == rows_ - 1) ++scrolled;
        if (up > 0) {
            for (int r = top; r < bottom; ++r) cells_[r] = cells_[r + 1];
            cells_[bottom].assign(static_cast<std::size_t>(columns_), Blank());
        } else {
            for (int r = bottom; r > top; --r) cells_[r] = cells_[r - 1];
            cells_[top].assign(static_cast<std::size_t>(columns_), Blank());
        }
    }
    void Print(char32_t ch) {
        // With the late wrap, a character in the last column leaves the cursor there and only the
        // next one moves to a new line. Without it the line feed comes at once, so writing the
        // bottom right cell scrolls unless wrapping is off.
        if (pending_ && wrap_) {
            column_ = 0;
            LineFeed();
        }
        pending_ = false;
        Shown cell = pen_;
        cell.ch = ch;
        cells_[row_][column_] = cell;
        if (column_ < columns_ - 1) {
            ++column_;
        } else if (lateWrap_) {
            pending_ = true;
        } else if (wrap_) {
            column_ = 0;
            LineFeed();
        }
    }

    int rows_, columns_;
    bool lateWrap_;
    std::vector<std::vector<Shown>> cells_;
    int row_ = 0, column_ = 0;
    int top_ = 0, bottom_;
    bool pending_ = false;
    bool wrap_ = true;
    Shown pen_;
};

// What the emulator must show for a cell of the screen, in a terminal of 16 colours.
Shown Expected(const Cell& cell) {
    // DOS has blue in bit 0 and red in bit 2, ANSI the other way round. Yellow, 14, is 6 + 8: 6
    // maps to 3 and the bright colour is 11, sent as 93.
    constexpr int kAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    Shown shown;
    shown.ch = Cp437ToUnicode(cell.ch);
    shown.foreground = kAnsi[cell.foreground & 7] + (cell.foreground >= 8 ? 8 : 0);
    shown.background = kAnsi[cell.background & 7] + (cell.background >= 8 ? 8 : 0);
    shown.blink = cell.blink;
    return shown;
}

void ExpectShows(const Emulator& terminal, const Screen& screen, const std::string& what) {
    int wrong = 0;
    // Only the cells of the Screen are compared, so in a larger terminal the rest is not looked
    // at. At most three cells are reported, which keeps the output short when the whole screen is
    // wrong.
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kColumns; ++c)
            if (!(terminal.at(r, c) == Expected(screen[r][c])) && ++wrong <= 3)
                ADD_FAILURE() << what << ": row " << r + 1 << " column " << c + 1 << " shows U+" << std::hex
                              << static_cast<int>(terminal.at(r, c).ch) << " instead of cell " << std::dec
                              << static_cast<int>(screen[r][c].ch);
    EXPECT_EQ(terminal.scrolled, 0) << what;
}

// A framed list of rows 4 to 17 from entry `top` on, with the scroll track in column 80.
Screen ListScreen(int top) {
    Screen screen{};
    for (auto& row : screen) row.fill(Cell{' ', 1, 7, false});
    for (int r = 3; r <= 16; ++r) {
        // The seed is top + r, so the text of row 5 with top 1 stands in row 4 with top 2; this is
        // what makes a moved list a scroll.
        std::mt19937 entry(static_cast<unsigned>(top + r));  // an entry reads the same on every line
        screen[r][0] = Cell{0xba, 1, 7, false};
        for (int c = 1; c < 79; ++c) screen[r][c].ch = static_cast<std::uint8_t>('A' + entry() % 26);
        screen[r][79] = Cell{0xb1, 1, 7, false};
    }
    screen[3][79] = Cell{24, 7, 1, false};
    screen[16][79] = Cell{25, 7, 1, false};
    // The thumb stays within rows 4 to 15, between the arrows in 3 and 16. Track and arrows do not
    // move with the list, so a scroll carries them along and the painter has to put them right.
    screen[4 + top % 12][79].ch = 0xb0;
    return screen;
}

TEST(TerminalPainter, KeepsTheTerminalShowingTheScreen) {
    struct Case {
        const char* what;
        int rows, columns;
        bool lateWrap;
        bool canScroll;
    };
    const Case cases[] = {
        {"xterm of 80x25", 25, 80, true, true},
        {"a larger terminal", 30, 100, true, true},
        {"without the late wrap", 25, 80, false, true},
        {"without a scroll region", 25, 80, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TerminalPainter painter(Xterm(16, c.lateWrap, c.canScroll));
        painter.SetSize(c.rows, c.columns);
        Emulator terminal(c.rows, c.columns, c.lateWrap);
        std::mt19937 random(7);
        Screen screen = ListScreen(1);
        // Writing this cell is where an unwanted wrap would scroll the whole terminal; ExpectShows
        // checks for it.
        screen[24][79] = Cell{0xbc, 15, 4, true};  // the bottom right corner
        terminal.Feed(painter.Paint(screen, 20, 17));
        ExpectShows(terminal, screen, "first paint");
        EXPECT_EQ(terminal.row(), 19);
        EXPECT_EQ(terminal.column(), 16);

        // Scrolling both ways and by more than a line, then scattered changes of any colour.
        int top = 1;
        for (int step : {1, 1, 3, -1, -2, 5, -5}) {
            top += step;
            const Screen list = ListScreen(top);
            for (int r = 3; r <= 16; ++r) screen[r] = list[r];
            const std::string out = painter.Paint(screen, 20, 17);
            terminal.Feed(out);
            ExpectShows(terminal, screen, "list moved by " + std::to_string(step));
            if (c.canScroll) {
                EXPECT_NE(out.find("\x1b[4;17r"), std::string::npos) << "scrolled by " << step;
            }
        }
        std::uniform_int_distribution<int> row(0, kRows - 1), column(0, kColumns - 1), colour(0, 15), ch(1, 255);
        for (int round = 0; round < 50; ++round) {
            for (int n = 0; n < 1 + round % 7; ++n)
                screen[row(random)][column(random)] =
                    Cell{static_cast<std::uint8_t>(ch(random)), static_cast<std::uint8_t>(colour(random)),
                         static_cast<std::uint8_t>(colour(random)), colour(random) == 0};
            terminal.Feed(painter.Paint(screen, 1 + round % 25, 1 + round % 80));
            ExpectShows(terminal, screen, "round " + std::to_string(round));
            EXPECT_EQ(terminal.row(), round % 25);
            EXPECT_EQ(terminal.column(), round % 80);
        }
        // The fresh emulator is blank, so it matches only if Invalidate makes the painter send the
        // screen in full and not just the changes.
        painter.Invalidate();
        Emulator fresh(c.rows, c.columns, c.lateWrap);
        fresh.Feed(painter.Paint(screen, 0, 0));
        ExpectShows(fresh, screen, "after Invalidate");
    }
}

TEST(TerminalPainter, SendsColoursOnlyWhereTheyChangeAndScrollsAMovedList) {
    TerminalPainter painter(Xterm());
    Screen screen = ListScreen(1);
    // The output is dropped; the call gives the painter a screen to compare the next ones with and
    // puts the cursor where the first digit goes.
    painter.Paint(screen, 20, 17);

    screen[19][16] = Cell{'4', 7, 1, false};
    EXPECT_LE(painter.Paint(screen, 20, 18).size(), 16u) << "the first echoed character";
    screen[19][17] = Cell{'2', 7, 1, false};
    EXPECT_EQ(painter.Paint(screen, 20, 19), "2") << "the next one, in the same colours";
    EXPECT_EQ(painter.Paint(screen, 20, 19), "") << "nothing changed";

    const Screen next = ListScreen(2);
    for (int r = 3; r <= 16; ++r) screen[r] = next[r];
    const std::string scrolled = painter.Paint(screen, 20, 19);
    // Sending the list again would take 14 rows of 78 letters, 1092 bytes for the text alone; 200
    // leaves room for one new row and the repaired track.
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
    // With eight colours yellow is 33 with bold. The strings have no way to end bold but a reset,
    // so B starts with 0 and names both colours again, while C changes just the background.
    // Without colours the cells on blue are reversed and the one on black is plain. Attributes are
    // joined into one sequence, as in 1;33;44.
    const Case cases[] = {
        {8, "\x1b[m\x1b[39;49m\x1b[H\x1b[2J\x1b[1;33;44mA\x1b[0;37;40mB\x1b[44mC"},
        {0, "\x1b[m\x1b[39;49m\x1b[H\x1b[2J\x1b[1;7mA\x1b[mB\x1b[7mC"},
    };
    for (const Case& c : cases) {
        TerminalPainter painter(Xterm(c.colours));
        std::string out = painter.Paint(screen, 0, 0);
        // Cuts off the rest of the screen, so that only the start is compared; a shorter output is
        // filled with NULs and fails.
        out.resize(c.expected.size());
        EXPECT_EQ(out, c.expected) << c.colours << " colours";
    }
}

}  // namespace
}  // namespace ui
