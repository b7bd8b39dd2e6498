/*
 * Opens the pick list over a scripted screen and checks its box, its highlight, its scrolling and
 * the line chosen. The keys are queued first, and checks inside Then look at the box while it is
 * still open, since closing it restores the screen. Text starts in row 3 at the given column, with
 * the frame one cell outside it and at most 14 lines shown. The choice goes in as the starting
 * line and comes back as the result, with 0 for none.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/harness/script_session.h"
#include "ui/pick_list.h"

namespace {

using testing_support::ScriptSession;

class PickListTest : public ::testing::Test {
protected:
    PickListTest() {
        ui().colours = {3, 1, 14, 7};  // menuBackground 3, mainBackground 1, highlight 14, mainForeground 7
        ui().console.MouseReset();
        ui().showHelp = [this](ui::Toolkit&, int topic) { helpTopics.push_back(topic); };
    }
    ui::Toolkit& ui() { return session.toolkit(); }
    ui::ScriptBackend& script() { return session.script(); }

    static std::vector<std::string> Lines(int count) {
        std::vector<std::string> lines;
        for (int i = 1; i <= count; ++i) lines.push_back("Line " + std::to_string(i));
        return lines;
    }
    // The items are passed by reference because the list rewrites them to its own width. The
    // column is a copy here, so a test that needs the column written back calls PickList directly.
    int Pick(std::vector<std::string>& items, int column, int choice = 1) {
        ui::PickList(ui(), items, column, choice);
        return choice;
    }

    ScriptSession session;
    std::vector<int> helpTopics;
    static constexpr int kBox = 7 + 16 * 3;     // mainForeground on menuBackground
    static constexpr int kMarked = 3 + 16 * 7;  // menuBackground on mainForeground
};

TEST_F(PickListTest, DrawsAFramedBoxAsWideAsTheLongestLine) {
    // Trailing blanks don't count towards the width, so the longest line has 5 characters and the
    // frame spans columns 9 to 15.
    std::vector<std::string> items = {"Alpha", "Be", "Gamma   "};
    script().Then([&] {
        EXPECT_EQ(session.Utf8At(2, 9, 7), "╔═════╗");
        EXPECT_EQ(session.Utf8At(3, 9, 7), "║Alpha║");
        // The marked line is shown in capitals as well as in reverse colours. The capitals are
        // only on the screen: the item itself ends as "Be   ".
        EXPECT_EQ(session.Utf8At(4, 9, 7), "║BE   ║");
        EXPECT_EQ(session.Utf8At(5, 9, 7), "║Gamma║");
        EXPECT_EQ(session.Utf8At(6, 9, 7), "╚═════╝");
        EXPECT_EQ(session.AttrAt(2, 9), kBox);
        EXPECT_EQ(session.AttrAt(3, 10), kBox);
        EXPECT_EQ(session.AttrAt(4, 10), kMarked);
        EXPECT_EQ(session.AttrAt(4, 14), kMarked);
    });
    script().Keys({"Enter"});
    EXPECT_EQ(Pick(items, 10, 2), 2);
    EXPECT_EQ(items, (std::vector<std::string>{"Alpha", "Be   ", "Gamma"}));
}

TEST_F(PickListTest, RestoresEveryCellUnderTheBoxWithItsColoursAndBlink) {
    auto& console = ui().console;
    for (int row = 1; row <= 25; ++row) {
        // Gives neighbouring rows different colours and makes the odd rows blink, so a restore
        // that lost any of these would differ from the copy. The foreground is at most 14 + 16 =
        // 30, within what Color takes.
        console.Color((row % 15) + (row % 2 ? 16 : 0), row % 8);
        console.PrintAt(row, 1, std::string(80, static_cast<char>('A' + row)));
    }
    const auto before = console.screen();
    auto items = Lines(20);
    script().Keys({"PgDn", "Down", "Esc"});
    EXPECT_EQ(Pick(items, 70), 0) << "Esc chooses nothing";
    EXPECT_TRUE(console.screen() == before) << "the box ran past column 80 and was clipped";
}

TEST_F(PickListTest, FifteenOrMoreLinesGetTheScrollTrack) {
    auto items = Lines(15);
    script().Then([&] {
        EXPECT_EQ(session.Utf8At(3, 17, 1), "↑");
        for (int row = 4; row <= 15; ++row) EXPECT_EQ(session.Utf8At(row, 17, 1), "▒") << row;
        EXPECT_EQ(session.Utf8At(16, 17, 1), "↓");
        EXPECT_EQ(session.Utf8At(17, 9, 9), "╚═══════╝");
    });
    script().Keys({"Esc"});
    Pick(items, 10);

    // Fourteen lines fit the window exactly, so there is nothing to scroll and the border stays
    // plain.
    auto fourteen = Lines(14);
    script().Then([&] {
        for (int row = 3; row <= 16; ++row) EXPECT_EQ(session.Utf8At(row, 17, 1), "║") << row;
        EXPECT_EQ(session.Utf8At(17, 9, 9), "╚═══════╝");
    });
    script().Keys({"Esc"});
    Pick(fourteen, 10);
}

TEST_F(PickListTest, UpAndDownWrapInsideTheWindowWithoutScrolling) {
    auto items = Lines(20);
    // Up on the first shown line goes to the last shown line, 14, not to the last item, 20.
    script().Keys({"Up"}).Then([&] {
        EXPECT_EQ(session.TextAt(3, 10, 6), "Line 1") << "no scrolling";
        EXPECT_EQ(session.TextAt(16, 10, 7), "LINE 14");
    });
    script().Keys({"Enter"});
    EXPECT_EQ(Pick(items, 10), 14);

    script().Keys({"Down", "Enter"});
    EXPECT_EQ(Pick(items, 10, 14), 1);

    auto three = Lines(3);
    script().Keys({"Up", "Enter"});
    EXPECT_EQ(Pick(three, 10), 3);
    script().Keys({"Down", "Down", "Down", "Enter"});
    EXPECT_EQ(Pick(three, 10), 1);
}

TEST_F(PickListTest, PgUpAndPgDnMoveTheWindowByOneLine) {
    auto items = Lines(20);
    script().Keys({"PgDn"}).Then([&] { EXPECT_EQ(session.TextAt(3, 10, 6), "LINE 2"); });
    script().Keys({"PgDn", "PgUp", "Enter"});
    EXPECT_EQ(Pick(items, 10), 2);

    for (int i = 0; i < 10; ++i) script().Keys({"PgDn"});
    script().Then([&] { EXPECT_EQ(session.TextAt(16, 10, 7), "Line 20"); }).Keys({"F1"});
    EXPECT_EQ(Pick(items, 10), 7) << "the window stops with the last line at the bottom";

    auto three = Lines(3);
    // Three lines all fit, so neither key can scroll and the choice stays at 1.
    script().Keys({"PgDn", "PgUp", "PgUp", "Enter"});
    EXPECT_EQ(Pick(three, 10), 1);
}

TEST_F(PickListTest, SeparatorLinesFillTheWidthAndCanBeChosen) {
    // A single line character stands for a whole separator. It is repeated to the width of
    // "Reconcile", 9, both on the screen and in the item.
    std::vector<std::string> items = {"Income", "\xc4", "Reconcile"};
    script().Keys({"Down"}).Then([&] { EXPECT_EQ(session.Utf8At(4, 10, 9), "─────────"); });
    script().Keys({"Enter"});
    EXPECT_EQ(Pick(items, 10), 2);
    EXPECT_EQ(items[1], std::string(9, '\xc4'));
}

TEST_F(PickListTest, TheCentredFormShowsNoHighlight) {
    std::vector<std::string> items = {"0123456789", "abc"};
    // A column of -1 asks for centring. The column actually used is written back: 34 for a width
    // of 10.
    int column = -1;
    int choice = 1;
    script().Then([&] {
        EXPECT_EQ(session.TextAt(3, 34, 10), "0123456789");
        EXPECT_EQ(session.AttrAt(3, 34), kBox);
    });
    script().Keys({"Down", "Up", "Enter"});
    ui::PickList(ui(), items, column, choice);
    EXPECT_EQ(column, 34);
    EXPECT_EQ(choice, 1);
}

TEST_F(PickListTest, AClickChoosesAShownLineAndClicksBelowAreIgnored) {
    auto items = Lines(3);
    script().Click(6, 12).Click(3, 30).Click(5, 12);
    EXPECT_EQ(Pick(items, 10), 3);

    auto many = Lines(20);
    script().Click(3, 17).Click(5, 10);  // the up arrow of the track, then a line
    EXPECT_EQ(Pick(many, 10), 3);
    script().Click(16, 17).Click(3, 10);
    EXPECT_EQ(Pick(many, 10), 2) << "the down arrow scrolls like PgDn";
}

TEST_F(PickListTest, AltHOpensTopicTenAndOtherAltKeysDoNothing) {
    auto items = Lines(3);
    script().Keys({"Alt-H", "Alt-T", "F9", "Down", "Enter"});
    EXPECT_EQ(Pick(items, 10), 2);
    EXPECT_EQ(helpTopics, std::vector<int>{10});
}

TEST_F(PickListTest, AnEmptyListSoundsTheToneAndChoosesNothing) {
    std::vector<std::string> none;
    // No keys are queued, so the call has to return without waiting for input.
    EXPECT_EQ(Pick(none, 10), 0);
    EXPECT_EQ(script().tones.size(), 1u);
    EXPECT_EQ(script().tones[0].hertz, 349);
}

}  // namespace
