#include "graph/window/text_picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace graph {
namespace {

class TextPicture : public ::testing::Test {
protected:
    // The colour of pixel (x, y) of cell (row, column), both from 1 and from 0 inside the cell.
    std::uint32_t At(int row, int column, int x, int y) const {
        return pixels.at(static_cast<std::size_t>(((row - 1) * kCellPixelsDown + y) * kTextPictureWidth +
                                                  (column - 1) * kCellPixelsAcross + x));
    }
    void Paint(BlinkPhase phase = {}) { PaintTextScreen(screen, cursor, font, phase, pixels); }

    PsfFont font = PsfFont::Load("/usr/share/consolefonts/default8x16.psf.gz");
    ui::Screen screen{};
    ui::Cursor cursor{};
    std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(kTextPictureWidth * kTextPictureHeight);
};

TEST_F(TextPicture, CellsShowTheirGlyphInTheirColours) {
    screen[2][9] = ui::Cell{219, 14, 1, false};  // full block: all ink
    screen[2][10] = ui::Cell{' ', 7, 4, false};  // blank: all paper
    screen[24][79] = ui::Cell{220, 15, 2, false};  // lower half block
    Paint();
    EXPECT_EQ(At(3, 10, 0, 0), 0xFFFFFF55u);
    EXPECT_EQ(At(3, 10, 7, 15), 0xFFFFFF55u);
    EXPECT_EQ(At(3, 11, 4, 8), 0xFFAA0000u);
    EXPECT_EQ(At(25, 80, 3, 1), 0xFF00AA00u);
    EXPECT_EQ(At(25, 80, 3, 14), 0xFFFFFFFFu);
    // An untouched cell: a blank in 7 on 0.
    EXPECT_EQ(At(1, 1, 3, 3), 0xFF000000u);
}

TEST_F(TextPicture, BlinkingTextAndTheCursorFollowThePhase) {
    screen[0][0] = ui::Cell{219, 12, 1, true};
    screen[0][1] = ui::Cell{219, 12, 1, false};
    screen[4][4] = ui::Cell{' ', 10, 1, false};
    cursor = ui::Cursor{5, 5, true};
    Paint({true, true});
    EXPECT_EQ(At(1, 1, 2, 2), 0xFFFF5555u);
    EXPECT_EQ(At(5, 5, 2, 3), 0xFF0000AAu);   // upper half: the cell as it is
    EXPECT_EQ(At(5, 5, 2, 8), 0xFF55FF55u);   // lower half: the cursor in the cell's ink
    EXPECT_EQ(At(5, 5, 7, 15), 0xFF55FF55u);
    Paint({false, false});
    EXPECT_EQ(At(1, 1, 2, 2), 0xFF0000AAu);  // the blinking cell shows paper only
    EXPECT_EQ(At(1, 2, 2, 2), 0xFFFF5555u);  // the steady one does not blink
    EXPECT_EQ(At(5, 5, 2, 8), 0xFF0000AAu);

    // A hidden cursor, or one off the screen, is never drawn.
    cursor.visible = false;
    Paint({true, true});
    EXPECT_EQ(At(5, 5, 2, 8), 0xFF0000AAu);
    EXPECT_TRUE(Blinks(screen, cursor));  // the blinking cell still does
    screen[0][0].blink = false;
    EXPECT_FALSE(Blinks(screen, cursor));
    cursor = ui::Cursor{26, 1, true};
    EXPECT_FALSE(Blinks(screen, cursor));
    EXPECT_NO_THROW(Paint());
}

TEST(TextBlink, PhaseChangesAtTheCursorsHalfPeriod) {
    using std::chrono::milliseconds;
    EXPECT_EQ(BlinkPhaseAt(milliseconds(0)), (BlinkPhase{true, true}));
    EXPECT_EQ(BlinkPhaseAt(kCursorBlinkHalf), (BlinkPhase{false, true}));
    EXPECT_EQ(BlinkPhaseAt(kTextBlinkHalf), (BlinkPhase{true, false}));
    EXPECT_EQ(BlinkPhaseAt(kTextBlinkHalf + kCursorBlinkHalf), (BlinkPhase{false, false}));
    EXPECT_EQ(BlinkPhaseAt(2 * kTextBlinkHalf), (BlinkPhase{true, true}));
    EXPECT_EQ(UntilBlinkChange(milliseconds(0)), kCursorBlinkHalf);
    EXPECT_EQ(UntilBlinkChange(kCursorBlinkHalf - milliseconds(1)), milliseconds(1));
    EXPECT_EQ(UntilBlinkChange(kCursorBlinkHalf), kCursorBlinkHalf);
}

}  // namespace
}  // namespace graph
