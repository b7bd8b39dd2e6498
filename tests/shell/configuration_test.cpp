/*
 * Checks two entries of the Utilities menu in full program runs: the choice of another data
 * directory and the dialog for the screen colours. Each test prepares files in the session's
 * directory, queues keys with checks in between, and only then calls RunMeridola, which plays the
 * queue. Lasting effects are read back from the program's files: DFILE.DAT has the directory in
 * use on its first line and the known ones below, LAST.DAT has the date on which the books were
 * last used, and MXSCRN.DAT has the colours.
 */
#include <gtest/gtest.h>

#include "tests/harness/books.h"
#include "tests/harness/script_session.h"

namespace {

using testing_support::Outcome;
using testing_support::ScriptSession;

// Makes no books itself, so a test can build and rename data directories before it queues any
// keys.
class ConfigurationTest : public ::testing::Test {
protected:
    ui::ScriptBackend& script() { return session.script(); }
    ScriptSession session;
};

TEST_F(ConfigurationTest, SelectNewFileSwitchesDirectoriesAndStartsAgain) {
    session.MakeBooks("12-01-2026");
    std::filesystem::create_directories(session.directory() / "OTHER");
    // The last entry has no quotes and ends in a bare line feed. It must be read like the quoted
    // ones, and after the switch the file is written back with every line quoted.
    session.WriteFile("DFILE.DAT", "\"DATA\\\"\r\n\"DATA\\\"\r\nOTHER\\\n");
    script().Keys({"Esc", "Esc", "Alt-U", "Enter"}).Then([&] {
        EXPECT_EQ(session.TextAt(3, 43, 6), "DATA\\ ");
        EXPECT_EQ(session.TextAt(4, 43, 6), "OTHER\\");
    });
    script().Keys({"Down", "Enter"}).Then([&] {
        EXPECT_EQ(session.ReadFile("DATA/LAST.DAT"), "12-23-2026") << "the old directory's last use";
        EXPECT_EQ(session.ReadFile("DFILE.DAT"), "\"OTHER\\\"\r\n\"DATA\\\"\r\n\"OTHER\\\"\r\n");
        // The stretch starts at column 10 + 16 = 26 and has nine blanks before the title, which
        // puts the M in column 35.
        EXPECT_EQ(session.TextAt(9, 10, 54).substr(16, 26), "         M E R I D O L A  ") << "the welcome again";
        EXPECT_EQ(session.TextAt(25, 4, 6), "OTHER\\");
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(ConfigurationTest, ChoosingTheCurrentDirectoryStillStartsAgainAndEscDoesNothing) {
    session.MakeBooks("12-01-2026");
    // Esc in the list must leave the date of last use alone. Enter, even on the directory already
    // in use, goes through the whole change and writes the new date.
    script().Keys({"Esc", "Esc", "Alt-U", "Enter", "Esc"}).Then([&] {
        EXPECT_EQ(session.ReadFile("DATA/LAST.DAT"), "12-01-2026");
    });
    script().Keys({"Alt-U", "Enter", "Enter"}).Then([&] {
        EXPECT_EQ(session.ReadFile("DATA/LAST.DAT"), "12-23-2026");
        EXPECT_EQ(session.ReadFile("DFILE.DAT"), "\"DATA\\\"\r\n\"DATA\\\"\r\n");
        EXPECT_EQ(session.TextAt(9, 35, 15), "M E R I D O L A") << "the welcome again";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(ConfigurationTest, TheRegisterOfNewBooksKnowsTheirAccountsAndNoneOfTheOldOnes) {
    // OTHER\ with "SV" Savings, DATA\ with "RE" Rent: DATA\ is made first and moved aside.
    session.MakeBooks("12-01-2026");
    testing_support::AddAccount("Savings", "SV", "EXP");
    std::filesystem::rename(session.directory() / "DATA", session.directory() / "OTHER");
    session.MakeBooks("12-01-2026");
    testing_support::AddAccount("Rent", "RE", "EXP");
    session.WriteFile("DFILE.DAT", "\"DATA\\\"\r\n\"DATA\\\"\r\nOTHER\\\n");

    const ui::RecordedTone refusal{349, 0.7};
    // The register of the cheque account, on its other account (To/From).
    auto openRegister = [&] { script().Keys({"Alt-T", "Enter", "Up", "Up"}); };
    script().Keys({"Esc", "Esc"});
    openRegister();
    // Accepting RE here shows that the later refusal comes from the change of books and not from
    // the code itself.
    script().Type("RE").Then([&] { EXPECT_EQ(session.TextAt(24, 51, 8), "RE  Rent"); });
    // The last two Esc answer the welcome text and the date entry of the restarted program.
    script().Keys({"Esc", "Alt-U", "Enter", "Down", "Enter", "Esc", "Esc"});
    openRegister();
    script().Type("RE").Then([&] {
        EXPECT_EQ(session.TextAt(25, 4, 6), "OTHER\\");
        // Calling back() on an empty list is undefined, so this check has to stop the callback
        // first. ASSERT leaves only the lambda, not the test.
        ASSERT_FALSE(script().tones.empty()) << "a code of the old books is refused";
        EXPECT_EQ(script().tones.back(), refusal);
        EXPECT_EQ(session.TextAt(24, 51, 8), std::string(8, ' '));
    });
    // The refusal blanked the field, so SV can be typed without clearing anything.
    script().Type("SV").Then([&] { EXPECT_EQ(session.TextAt(24, 51, 11), "SV  Savings"); });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

// The constructor queues the way into the dialog, the fifth entry of the menu, before the test
// body adds its own keys. The tests therefore start with the cursor on the first colour.
class ScreenColoursTest : public ConfigurationTest {
protected:
    ScreenColoursTest() {
        session.MakeBooks("12-01-2026");
        script().Keys({"Esc", "Esc", "Alt-U"});
        for (int i = 0; i < 4; ++i) script().Keys({"Down"});
        script().Keys({"Enter"});
    }
    // Refers to the live values, so a check inside a callback sees the colours as they are at that
    // point of the script.
    const ui::Colours& colours() { return session.toolkit().colours; }
};

TEST_F(ScreenColoursTest, TheDialogShowsTheFourColoursInTheirOwnColours) {
    script().Then([&] {
        EXPECT_EQ(session.TextAt(19, 41, 32), "Select the Desired Screen Colors");
        EXPECT_EQ(session.TextAt(20, 42, 21), "Main Background :  1 ");
        EXPECT_EQ(session.TextAt(21, 42, 21), "Main Foreground :  7 ");
        EXPECT_EQ(session.TextAt(22, 42, 21), "Highlight       :  14");
        EXPECT_EQ(session.TextAt(23, 42, 21), "Menu Background :  1 ");
        EXPECT_EQ(session.TextAt(24, 42, 36), "Reverse Video" + std::string(12, ' ') + "MENU BAR   ");
        EXPECT_EQ(session.AttrAt(20, 42), 7 + 16 * 1);
        EXPECT_EQ(session.AttrAt(22, 42), 14 + 16 * 1);
        EXPECT_EQ(session.AttrAt(23, 42), 7 + 16 * 1);
        EXPECT_EQ(session.AttrAt(24, 42), 1 + 16 * 7);
        EXPECT_EQ(session.AttrAt(24, 64), 1 + 16 * 7);
        EXPECT_EQ(session.TextAt(24, 28, 9), "F9:RECORD");
        // The number has two places, columns 61 and 62, and the cursor waits on the first.
        EXPECT_EQ(session.script().lastCursor.row, 20);
        EXPECT_EQ(session.script().lastCursor.column, 61);
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(ScreenColoursTest, ANewColourRepaintsAtOnceAndEscKeepsItForThisRun) {
    script().Type("04").Then([&] {
        EXPECT_EQ(colours().mainBackground, 4) << "0 then 4 gives red";
        EXPECT_EQ(session.AttrAt(20, 42), 7 + 16 * 4);
        EXPECT_EQ(session.TextAt(20, 60, 3), " 4 ");
    });
    // Two digits, like 04 above, take effect at once; a single digit is applied when the cursor
    // leaves the field.
    script().Keys({"Down"}).Type("4").Keys({"Down"}).Then([&] {
        EXPECT_EQ(colours().mainForeground, 4) << "one digit over a longer number is read alone";
        EXPECT_EQ(session.script().lastCursor.row, 22);
    });
    script().Type("40").Then([&] {
        EXPECT_EQ(session.script().tones.back(), (ui::RecordedTone{349, 0.5}));
        EXPECT_EQ(colours().highlight, 14) << "40 is refused";
        EXPECT_EQ(session.TextAt(22, 60, 3), " 14");
    });
    // From row 22 the three steps go to 21, to 20 and then round to the last field, 23.
    script().Keys({"Up", "Up", "Up"}).Then([&] { EXPECT_EQ(session.script().lastCursor.row, 23) << "wraps"; });
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(colours().mainBackground, 4);
        EXPECT_EQ(session.ReadFile("MXSCRN.DAT"), "1,1,14,7\r\n");
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(ScreenColoursTest, F9SavesTheColoursAsAppliedAndRedrawsTheScreen) {
    script().Type("04").Type("3").Keys({"F9"}).Then([&] {
        // The second number is the main background, the only one that differs from the earlier
        // 1,1,14,7. Unlike Down, F9 does not apply a single typed digit first.
        EXPECT_EQ(session.ReadFile("MXSCRN.DAT"), "1,4,14,7\r\n") << "the unapplied 3 is not saved";
        EXPECT_EQ(session.AttrAt(2, 2), 7 + 16 * 4) << "the title line in the new colours";
        EXPECT_EQ(session.AttrAt(2, 80), 7 + 16 * 4);
        EXPECT_EQ(session.AttrAt(3, 1), 7 + 16 * 4);
        EXPECT_EQ(session.AttrAt(1, 3), 14 + 16 * 1);
        EXPECT_EQ(session.TextAt(20, 42, 15), std::string(15, ' '));
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

}  // namespace
