/*
 * Checks the list window, the hint line, the confirm prompt, the pause and the busy mark, which
 * share one toolkit of colours, list and hints. The fixture draws the list frame first, and the
 * tests then fill the list and read back rows 4 to 17, which show it. ShowList keeps its position
 * in the toolkit between calls, so a run of keys builds on the calls before it. Most drawing here
 * leaves the ordinary colours set, and several tests check that.
 */
#include <gtest/gtest.h>

#include "tests/harness/script_session.h"
#include "ui/dos_error.h"
#include "ui/keys.h"
#include "ui/list_window.h"
#include "ui/pause.h"
#include "ui/prompts.h"

namespace {

namespace keys = ui::keys;
using testing_support::ScriptSession;

class PromptsTest : public ::testing::Test {
protected:
    PromptsTest() {
        ui().colours = {3, 1, 14, 7};
        ui().console.MouseReset();
        ui::DrawListFrame(ui());
    }
    ui::Toolkit& ui() { return session.toolkit(); }
    ui::ScriptBackend& script() { return session.script(); }
    // Entries are numbered from 1, and the count is set apart from the lines. Clearing first keeps
    // the entries of a longer list from showing under a shorter one.
    void Fill(int count) {
        ui().list.Clear();
        for (int i = 1; i <= count; ++i) ui().list.Line(i) = "Entry " + std::to_string(i);
        ui().list.count = count;
    }
    std::string Row(int row) { return session.TextAt(row, 2, 78); }
    // The text must not be longer than 78 characters: the subtraction is unsigned and would wrap
    // to a huge length.
    static std::string Padded(const std::string& text) { return text + std::string(78 - text.size(), ' '); }

    ScriptSession session;
    static constexpr int kOrdinary = 7 + 16 * 1;
    static constexpr int kHighlight = 14 + 16 * 1;
};

TEST_F(PromptsTest, ShortListsAlwaysShowFromTheFirstEntry) {
    // End puts the third entry from the last at the top, which for these counts would be entry 0
    // or lower, so the top must be held at 1.
    for (int count : {0, 1, 2}) {
        Fill(count);
        for (const std::string& key : {keys::PgDn, keys::End, keys::PgDn}) {
            ui::ShowList(ui(), key);
            EXPECT_EQ(ui().list.top, 1) << count;
        }
    }
    Fill(2);
    ui::ShowList(ui());
    EXPECT_EQ(Row(4), Padded("Entry 1"));
    EXPECT_EQ(Row(5), Padded("Entry 2"));
}

TEST_F(PromptsTest, PgDnScrollsOneLineAndEndShowsTheLastThreeOverBlanks) {
    Fill(20);
    ui::ShowList(ui());
    EXPECT_EQ(Row(17), Padded("Entry 14"));
    ui::ShowList(ui(), keys::PgDn);
    EXPECT_EQ(Row(4), Padded("Entry 2"));
    // The top becomes 20 - 2 = 18, so rows 4 to 6 show entries 18 to 20 and the rows below must be
    // blanked of what they showed before.
    ui::ShowList(ui(), keys::End);
    EXPECT_EQ(Row(4), Padded("Entry 18"));
    EXPECT_EQ(Row(6), Padded("Entry 20"));
    for (int row = 7; row <= 17; ++row) EXPECT_EQ(Row(row), std::string(78, ' ')) << row;
    ui::ShowList(ui(), keys::Home);
    EXPECT_EQ(Row(4), Padded("Entry 1"));
    EXPECT_EQ(session.AttrAt(4, 2), kOrdinary);
}

TEST_F(PromptsTest, EntriesAreCutToSeventyEightCharacters) {
    Fill(1);
    ui().list.Line(1) = std::string(90, 'x');
    ui::ShowList(ui());
    EXPECT_EQ(Row(4), std::string(78, 'x'));
    EXPECT_EQ(session.Utf8At(4, 80, 1), "↑");
}

TEST_F(PromptsTest, AFullListNeverReadsPastTheBuffer) {
    Fill(380);
    ui::ShowList(ui(), keys::End);
    // From top 378, rows 7 to 17 would stand for entries 381 to 391. These don't exist and must
    // show as blanks.
    EXPECT_EQ(ui().list.top, 378);
    EXPECT_EQ(Row(6), Padded("Entry 380"));
    EXPECT_EQ(Row(17), std::string(78, ' '));
}

TEST_F(PromptsTest, TheScrollMarkFollowsTheTopAndSurvivesAFrameRedraw) {
    Fill(20);
    ui::ShowList(ui());  // 1 / 20 * 13 is below 1: position 1, row 5
    EXPECT_EQ(session.Utf8At(5, 80, 1), "░");
    EXPECT_EQ(session.Utf8At(6, 80, 1), "▒");
    for (int i = 0; i < 9; ++i) ui::ShowList(ui(), keys::PgDn);  // top 10: 6.5 gives 6, row 10
    EXPECT_EQ(session.Utf8At(10, 80, 1), "░");
    EXPECT_EQ(session.Utf8At(5, 80, 1), "▒");
    // Counting over the whole column shows that the old mark was rubbed out each time, not merely
    // that a new one was drawn.
    int marks = 0;
    for (int row = 4; row <= 17; ++row) marks += session.Utf8At(row, 80, 1) == "░";
    EXPECT_EQ(marks, 1);

    ui::DrawListFrame(ui());
    EXPECT_EQ(session.Utf8At(10, 80, 1), "░") << "the frame redraw keeps the mark";
    EXPECT_EQ(Row(4), Padded("Entry 10"));
}

TEST_F(PromptsTest, ListFrameRows) {
    std::string bar;
    // The bar is built piece by piece because this character takes several bytes in UTF-8, so the
    // repeating string constructor can't be used.
    for (int i = 0; i < 78; ++i) bar += "═";
    EXPECT_EQ(session.Line(3), "╔" + bar + "╗");
    EXPECT_EQ(session.Utf8At(4, 1, 1), "║");
    EXPECT_EQ(session.Utf8At(4, 80, 1), "↑");
    EXPECT_EQ(session.AttrAt(4, 80), 1 + 16 * 7) << "the arrows are in reverse";
    EXPECT_EQ(session.Utf8At(17, 80, 1), "↓");
    EXPECT_EQ(session.Utf8At(12, 80, 1), "▒");
    EXPECT_EQ(session.Utf8At(18, 1, 1), "╠");
    EXPECT_EQ(session.Utf8At(18, 39, 1), "╦");
    EXPECT_EQ(session.Utf8At(18, 80, 1), "╣");
}

TEST_F(PromptsTest, ShowHintsDrawsTheHintLineAndEmptiesTheTexts) {
    // The filler shows that all 37 cells are rewritten, including the place of an empty hint.
    ui().console.PrintAt(24, 2, std::string(37, '#'));
    ui().hints = {"EDIT", "", "RECORD"};
    ui::ShowHints(ui());
    // Each hint has a fixed place whatever the others hold: F1 starts at column 8, F5 at 18 and F9
    // at 28. The empty F5 text leaves its place blank.
    EXPECT_EQ(session.TextAt(24, 2, 37), "      F1:EDIT             F9:RECORD  ");
    EXPECT_EQ(session.AttrAt(24, 8), kHighlight);
    EXPECT_EQ(session.AttrAt(24, 2), kHighlight);
    EXPECT_TRUE(ui().hints.f1.empty() && ui().hints.f5.empty() && ui().hints.f9.empty());
    EXPECT_EQ(ui().console.foreground(), 7);

    // The texts were emptied by the call before, so they have to be set again for each drawing.
    ui().hints = {"", "AUTO", ""};
    ui::ShowHints(ui());
    EXPECT_EQ(session.TextAt(24, 2, 37), "                F5:AUTO              ");
}

TEST_F(PromptsTest, ConfirmAgreesOnlyOnF9) {
    // Enter does not answer the question, so these checks run while the prompt is still on the
    // screen.
    script().Keys({"Enter"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 27), "Do you really want to QUIT?");
        EXPECT_EQ(session.AttrAt(19, 2), kHighlight);
        EXPECT_EQ(session.TextAt(24, 2, 37), "'Esc' to cancel...        F9:YES     ");
        EXPECT_EQ(session.AttrAt(24, 28), kHighlight);
    });
    // Alt-T and F5 are passed over as well; the answer comes from F9.
    script().Keys({"Alt-T", "F5", "F9"});
    EXPECT_TRUE(ui::Confirm(ui(), "Do you really want to QUIT?", "YES"));
    EXPECT_EQ(script().tones.front(), (ui::RecordedTone{1397, 0.9}));
    // Both prompt lines are blanked afterwards, row 24 in the highlight colours and row 19 in the
    // ordinary ones.
    EXPECT_EQ(session.TextAt(19, 2, 37), std::string(37, ' '));
    EXPECT_EQ(session.TextAt(24, 2, 37), std::string(37, ' '));
    EXPECT_EQ(session.AttrAt(24, 2), kHighlight);
    EXPECT_EQ(session.AttrAt(19, 2), kOrdinary);

    script().Keys({"Esc"});
    EXPECT_FALSE(ui::Confirm(ui(), "Print when ready . . .", "READY"));
    script().Click(24, 30);
    EXPECT_TRUE(ui::Confirm(ui(), "Printer out of paper. . .", "READY")) << "a click on the F9 word";
    script().Click(10, 10, 2);
    EXPECT_FALSE(ui::Confirm(ui(), "Transfer to next month?", "YES")) << "the right button";
}

TEST_F(PromptsTest, PauseCountsAcrossMidnight) {
    // A day has 86400 seconds, so the pause ends at 86400.11, which the clock shows as 0.11.
    // Waiting for the clock to pass that sum directly would never end.
    script().SetSeconds(86399.9);
    ui::Pause(ui(), 0.21);
    const double now = ui().console.Seconds();
    EXPECT_GT(now, 0.1);
    EXPECT_LT(now, 0.2);
}

TEST_F(PromptsTest, BusyMarkBlinksInTheHighlight) {
    ui::BusyMark(ui(), true);
    const ui::Cell mark = ui().console.CellAt(24, 3);
    EXPECT_EQ(mark.ch, 15);
    EXPECT_EQ(mark.foreground, 14);
    EXPECT_TRUE(mark.blink);
    EXPECT_EQ(ui().console.foreground(), 7) << "then ordinary colours";
    ui::BusyMark(ui(), false);
    EXPECT_EQ(ui().console.CellAt(24, 3), (ui::Cell{' ', 7, 1, false}));
}

TEST_F(PromptsTest, TheBusyScopePutsBackTheCellUnderTheMark) {
    ui::HighlightColours(ui());
    ui().console.PrintAt(24, 2, "'Esc' to cancel...");
    // The text starts with a quote in column 2, so the mark will cover the E in column 3.
    const ui::Cell under = ui().console.CellAt(24, 3);
    {
        ui::BusyScope outer(ui());
        {
            // The inner scope finds the outer one's mark in the cell and puts that back; only the
            // outer scope restores the E.
            ui::BusyScope inner(ui());
            EXPECT_EQ(ui().console.CharAt(24, 3), 15);
        }
        EXPECT_EQ(ui().console.CharAt(24, 3), 15) << "the outer mark stays after the inner one";
    }
    EXPECT_EQ(ui().console.CellAt(24, 3), under);
    EXPECT_EQ(ui().console.foreground(), 7) << "ordinary colours after the mark";

    try {
        ui::BusyScope busy(ui());
        // Leaving the block by an exception runs the destructor before the handler, so the cell is
        // already restored when it is checked.
        throw ui::DosError(57);
    } catch (const ui::DosError&) {
    }
    EXPECT_EQ(ui().console.CellAt(24, 3), under) << "also when an error passes through";

    {
        ui::BusyScope busy(ui());
        ui::OrdinaryColours(ui());
        // The blanks run over column 3 and remove the mark. The scope must then leave the cell
        // alone, or a stray E would appear on the cleared line.
        ui().console.PrintAt(24, 2, std::string(36, ' '));  // as the utility handler's prompt leaves it
    }
    EXPECT_EQ(ui().console.CellAt(24, 3), (ui::Cell{' ', 7, 1, false})) << "what was written over the mark stays";
}

}  // namespace
