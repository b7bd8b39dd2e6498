/*
 * Plays scripted keys and clicks through the main loop and checks the screen and the last-use
 * date. A test first queues its input with Keys, Type and Click, and places checks between them
 * with Then; nothing happens until RunMeridola or MainLoop consumes the queue in that order. A run
 * ends as Quit after Alt-Q and F9, or as ScriptEnded when the queue runs out, so the outcome also
 * tells whether the loop was still going.
 */
#include <gtest/gtest.h>

#include "shell/main_loop.h"
#include "common/screen_frame.h"
#include "tests/harness/script_session.h"
#include "ui/keys.h"

namespace {

using testing_support::Outcome;
using testing_support::ScriptSession;

class MainLoopTest : public ::testing::Test {
protected:
    MainLoopTest() {
        session.MakeDataDirectory("12-01-2026");
        session.WriteFile("HELP.1", "MAIN MENU\r\n");
        script().Keys({"Esc", "Esc"});  // the welcome text and the date entry
    }
    ui::ScriptBackend& script() { return session.script(); }
    ScriptSession session;
};

TEST_F(MainLoopTest, AltQAsksAndF9WritesTheLastUseDateAndEnds) {
    script().Then([&] { EXPECT_EQ(session.TextAt(24, 2, 37), std::string(37, ' ')) << "no hints in force"; });
    script().Keys({"Alt-Q"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 27), "Do you really want to QUIT?");
        EXPECT_EQ(session.TextAt(24, 2, 18), "'Esc' to cancel...");
        EXPECT_EQ(session.TextAt(24, 28, 6), "F9:YES");
    });
    script().Keys({"Esc"}).Then([&] {
        // Esc leaves the old date in the file; after F9 below it is 12-23-2026.
        EXPECT_EQ(session.ReadFile("DATA/LAST.DAT"), "12-01-2026") << "Esc goes on";
    });
    script().Keys({"Alt-Q", "F9"});
    // Starts at a value that is not expected, so the 0 below must have been set by the run.
    int exitCode = -1;
    EXPECT_EQ(session.RunMeridola(&exitCode), Outcome::Quit);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(session.ReadFile("DATA/LAST.DAT"), "12-23-2026");
    EXPECT_EQ(session.Line(10), std::string(80, ' ')) << "the screen is cleared";
}

TEST_F(MainLoopTest, AltHOpensTheMainHelpAndMenuKeysReturnToTheLoop) {
    script().Keys({"Alt-H"}).Then([&] { EXPECT_EQ(session.TextAt(3, 54, 14), "SPECIFIC TOPIC"); });
    script().Keys({"Enter"}).Then([&] { EXPECT_EQ(session.TextAt(3, 35, 9), "MAIN MENU"); });
    // None of these keys may end the loop or leave something open that swallows the next two, or
    // the outcome would not be Quit.
    script().Keys({"Esc", "Alt-T", "Alt-R", "Alt-B", "Alt-C", "Alt-U", "Alt-V", "F1", "Enter"}).Type("x");
    script().Keys({"Alt-Q", "F9"});
    EXPECT_EQ(session.RunMeridola(), Outcome::Quit);
}

TEST_F(MainLoopTest, HelpFromTheQuitQuestionLeavesItsHintLineWhole) {
    session.WriteFile("HELP.13", "QUESTIONS\r\n");
    script().Keys({"Alt-Q", "Alt-H", "Enter"}).Then([&] { EXPECT_EQ(session.TextAt(3, 35, 9), "QUESTIONS"); });
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(24, 2, 18), "'Esc' to cancel...");
        // Compares the whole cell, not just its character. The opening quote is in column 2, so
        // column 3 holds the E of 'Esc'.
        EXPECT_EQ(session.console().CellAt(24, 3), (ui::Cell{'E', 14, 1, false})) << "the cell under the busy mark";
    });
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(MainLoopTest, PgDnHomeAndEndScrollTheListWindow) {
    // Filled from inside the script, once start-up is over.
    script().Then([&] {
        auto& list = session.toolkit().list;
        for (int i = 1; i <= 30; ++i) list.Line(i) = "Line " + std::to_string(i);
        list.count = 30;
    });
    script().Keys({"PgDn", "PgDn"}).Then([&] { EXPECT_EQ(session.TextAt(4, 2, 7), "Line 3 "); });
    // The last line comes to rest on row 6, not on the top row.
    script().Keys({"End"}).Then([&] { EXPECT_EQ(session.TextAt(6, 2, 7), "Line 30"); });
    script().Keys({"Home"}).Then([&] { EXPECT_EQ(session.TextAt(4, 2, 7), "Line 1 "); });
    script().Click(17, 80).Then([&] { EXPECT_EQ(session.TextAt(4, 2, 7), "Line 2 ") << "the down arrow"; });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(MainLoopTest, TheF1HintFollowsWhatTheListWindowShows) {
    ui::Toolkit& toolkit = session.toolkit();
    common::ProgramState state(toolkit);
    state.dataDirectory = "DATA\\";
    // The blank hint is seven spaces, as wide as F1:EDIT, so a hint left over from the round
    // before would fail the check.
    for (auto [kind, hint] : {std::pair{common::ScreenKind::TransactionList, "F1:EDIT"},
                              {common::ScreenKind::AccountBalances, "F1:EDIT"},
                              {common::ScreenKind::PaymentReminders, "F1:EDIT"},
                              {common::ScreenKind::NetWorth, "       "},
                              {common::ScreenKind::Nothing, "       "}}) {
        state.screenKind = kind;
        // A structured binding cannot be captured directly in C++17, so the hint is copied into
        // the closure. MainLoop is called without start-up here, so the two Esc queued by the
        // constructor reach the loop itself in the first round.
        session.script().Then([&, hint = std::string(hint)] { EXPECT_EQ(session.TextAt(24, 8, 7), hint); });
        session.script().Keys({"Alt-Q", "F9"});
        EXPECT_EQ(shell::MainLoop(state), shell::LoopEnd::Quit);
    }
}

TEST_F(MainLoopTest, EscInTheLoopRedrawsTheMessagePanel) {
    script().Then([&] { session.console().PrintAt(19, 2, "some message"); });
    script().Keys({"Esc"}).Then([&] { EXPECT_EQ(session.TextAt(19, 2, 12), std::string(12, ' ')); });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

}  // namespace
