/*
 * Plays scripted sessions of the program's start: the welcome text, the date entry, the offer to
 * transfer balances to the next month, and the last-use date kept in LAST.DAT. A test prepares the
 * data directory, queues keys and checks, and then RunMeridola works through them, so everything
 * must be queued before that call. The outcome is ScriptEnded when the queue runs out with the
 * program still waiting, and Quit when Alt-Q and F9 leave it. Unless a test sets another host
 * date, today is 12-23-2026.
 */
#include <gtest/gtest.h>

#include "tests/harness/script_session.h"

namespace {

using testing_support::Outcome;
using testing_support::ScriptSession;

// Takes a string rather than a character because a frame piece is several bytes in UTF-8: 78 times
// "═" is 78 columns but 234 bytes.
std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

class StartUpTest : public ::testing::Test {
protected:
    ScriptSession session;
    // An attribute is the text colour plus 16 times the background colour, so 7 on 1 gives 23.
    static constexpr int kOrdinary = 7 + 16 * 1;  // MXSCRN.DAT 1,1,14,7
    // The ordinary text background becomes the text colour and the other way round: 1 on 7 gives
    // 113.
    static constexpr int kReverse = 1 + 16 * 7;
    ui::ScriptBackend& script() { return session.script(); }
    std::string Date() { return session.console().DateText(); }
};

TEST_F(StartUpTest, DrawsTheScreenFrameAndAsksForTheDate) {
    // The date given here is the last use, which the start screen shows and the transfer offer is
    // judged by.
    session.MakeDataDirectory("11-20-2026");
    // Esc closes the welcome text, so the check runs while the date entry waits for its first key.
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(session.Line(1), "  Transactions  Reports  Budgets  Create  Utilities  Help  Quit   View:December ");
        EXPECT_EQ(session.AttrAt(1, 3), 14 + 16 * 1) << "first letters in the highlight";
        EXPECT_EQ(session.AttrAt(1, 4), kOrdinary);
        EXPECT_EQ(session.Line(2), " M E R I D O L A  v1.02" + std::string(57, ' '));
        EXPECT_EQ(session.Line(3), "╔" + Repeat("═", 78) + "╗");
        EXPECT_EQ(session.Line(4), "║" + std::string(78, ' ') + "↑");
        EXPECT_EQ(session.AttrAt(4, 80), kReverse);
        EXPECT_EQ(session.Line(5), "║" + std::string(78, ' ') + "░");
        EXPECT_EQ(session.Line(9), "║" + std::string(78, ' ') + "▒");
        EXPECT_EQ(session.Line(17), "║" + std::string(78, ' ') + "↓");
        // Splits the lower rows into a left window at columns 2 to 38 and a right one at columns
        // 40 to 79. That is why the tests read questions and errors from column 2 and explanations
        // from column 41.
        EXPECT_EQ(session.Line(18), "╠" + Repeat("═", 37) + "╦" + Repeat("═", 40) + "╣");
        EXPECT_EQ(session.Line(19), "║" + std::string(37, ' ') + "║ MERIDOLA was last used on 11-20-2026   ║");
        EXPECT_EQ(session.Line(20), "║" + std::string(37, ' ') + "║ Current Date is : 12-23-2026           ║");
        EXPECT_EQ(session.Line(24), "║" + std::string(26, ' ') + "F9:RECORD  ║" + std::string(40, ' ') + "║");
        EXPECT_EQ(session.Line(25), "╚═ DATA\\" + std::string(11, ' ') + "│    12-23-26     ═╩" + Repeat("═", 40) + "╝");
        EXPECT_EQ(session.AttrAt(25, 3), kReverse);
        EXPECT_EQ(session.AttrAt(25, 37), kReverse);
        EXPECT_EQ(session.AttrAt(25, 38), kOrdinary);
        // The date starts at column 59: month at 59 and 60, day at 62 and 63, year from 65 to 68.
        // The parts are reversed, while the dashes at 61 and 64 keep the ordinary colours.
        for (int column : {59, 60, 62, 63, 65, 68}) EXPECT_EQ(session.AttrAt(20, column), kReverse) << column;
        for (int column : {61, 64}) EXPECT_EQ(session.AttrAt(20, column), kOrdinary) << column;
        EXPECT_EQ(script().lastCursor.row, 20);
        EXPECT_EQ(script().lastCursor.column, 59);
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(StartUpTest, ShowsTheWelcomeTextFirstAndRestoresTheScreenUnderIt) {
    session.MakeDataDirectory();
    script().Then([&] {
        // TextAt gives the screen's raw bytes, where \xb3 is the vertical line of code page 437,
        // whereas Line gives UTF-8.
        EXPECT_EQ(session.TextAt(9, 10, 54), std::string(12, ' ') + "\xb3  \xb3         M E R I D O L A          \xb3  \xb3");
        EXPECT_EQ(session.TextAt(19, 41, 10), std::string(10, ' ')) << "LAST.DAT is read after the welcome";
    });
    // The same line of text moves from row 9 to row 8, so PgDn scrolls by a single row here.
    script().Keys({"PgDn"}).Then([&] {
        EXPECT_EQ(session.TextAt(8, 10, 54), std::string(12, ' ') + "\xb3  \xb3         M E R I D O L A          \xb3  \xb3");
    });
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(session.Line(8), "║" + std::string(78, ' ') + "▒");
        EXPECT_EQ(session.Line(2), " M E R I D O L A  v1.02" + std::string(57, ' '));
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(StartUpTest, TypingRunsFromPartToPartAndF9SetsTheDate) {
    session.MakeDataDirectory("11-20-2026");
    // Two digits fill the month and two the day, each moving the cursor on, which leaves it at the
    // year in column 65.
    script().Keys({"Esc"}).Type("0315").Then([&] { EXPECT_EQ(script().lastCursor.column, 65); });
    script().Type("2027").Then([&] { EXPECT_EQ(script().lastCursor.column, 59) << "after the year back to the month"; });
    // From the month, Tab goes to the day and Enter to the year, where "2" overwrites the first
    // digit of 2027 with itself. Had the cursor stopped at the day, 15 would have become 25.
    script().Keys({"Tab", "Enter"}).Type("2").Keys({"F9"}).Then([&] {
        EXPECT_EQ(Date(), "03-15-2027");
        EXPECT_EQ(session.TextAt(21, 41, 12), std::string(12, ' ')) << "March is before November: no transfer";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(StartUpTest, EscAcceptsTheShownDateAndALaterMonthOffersTheTransfer) {
    session.MakeDataDirectory("11-20-2026");
    // The first Esc closes the welcome and the second accepts the date as shown. December, month
    // 12, lies after November, month 11, so the transfer is offered.
    script().Keys({"Esc", "Esc"}).Then([&] {
        EXPECT_EQ(Date(), "12-23-2026");
        EXPECT_EQ(session.TextAt(21, 41, 32), "The current date Displayed will ");
        EXPECT_EQ(session.TextAt(22, 41, 32), "Transfer account balances to the");
        EXPECT_EQ(session.TextAt(23, 41, 12), "Next month. ");
        EXPECT_EQ(session.TextAt(19, 2, 23), "Transfer to next month?");
    });
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(Date(), "11-20-2026") << "refusing sets the date back to the last use";
        EXPECT_EQ(session.TextAt(21, 41, 32), std::string(32, ' '));
        EXPECT_EQ(session.Utf8At(1, 67, 13), "View:November");
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(StartUpTest, JanuaryAfterDecemberOffersNoTransfer) {
    session.MakeDataDirectory("12-10-2026");
    // January 2027 is later than December 2026, but its month number 1 is below 12, so no offer
    // appears. The digits are typed without dashes, since the entry moves from part to part by
    // itself.
    script().Keys({"Esc"}).Type("01052027").Keys({"F9"}).Then([&] {
        EXPECT_EQ(Date(), "01-05-2027");
        EXPECT_EQ(session.TextAt(19, 2, 23), std::string(23, ' '));
        EXPECT_EQ(session.Utf8At(1, 68, 12), "View:January");
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(StartUpTest, ANewYearsBooksOpenedBeforeTheYearBeginsKeepTheirYear) {
    // A transfer in December makes the books of the next year, last used on its January 1.
    session.MakeDataDirectory("01-01-2027");
    // Month 12 is above month 1, yet today lies before the last use on 01-01-2027, so comparing
    // month numbers alone would wrongly offer a transfer.
    script().Keys({"Esc", "Esc"}).Then([&] {
        EXPECT_EQ(Date(), "12-23-2026");
        EXPECT_EQ(session.TextAt(19, 2, 23), std::string(23, ' ')) << "no month to move into";
    });
    script().Keys({"Alt-Q", "F9"});
    EXPECT_EQ(session.RunMeridola(), Outcome::Quit);
    EXPECT_EQ(session.ReadFile("DATA/LAST.DAT"), "01-01-2027") << "quitting keeps their year";

    // Once their year has begun they move on from January as any books do.
    session.script().SetHostDate(std::chrono::year{2027} / 2 / 10);
    // This second run starts from the data the first one left, so it depends on LAST.DAT still
    // holding 01-01-2027. February follows January within the same year, and F9 accepts the move.
    script().Keys({"Esc", "Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 23), "Transfer to next month?");
    });
    script().Keys({"F9", "Alt-Q", "F9"});
    EXPECT_EQ(session.RunMeridola(), Outcome::Quit);
    EXPECT_EQ(session.ReadFile("DATA/LAST.DAT"), "02-10-2027");
}

TEST_F(StartUpTest, AnImpossibleDateIsRefusedAndTheEntryStartsAgain) {
    session.MakeDataDirectory("12-01-2026");
    // February 30, month 13 and month 0 do not exist; the last two are real dates refused for
    // their years, 1979 and 2100.
    for (const char* typed : {"02302026", "13012026", "00102026", "01011979", "01012100"}) {
        script().Keys({"Esc"}).Type(typed).Keys({"F9"}).Then([&, typed] {
            EXPECT_EQ(session.TextAt(19, 2, 26), "Invalid Date format. Valid") << typed;
            EXPECT_EQ(session.TextAt(20, 2, 27), "Date format is <MM-DD-YYYY>");
            EXPECT_EQ(session.TextAt(20, 59, 10), "12-23-2026") << "the shown date is the unchanged one";
            EXPECT_EQ(script().lastCursor.column, 59);
            EXPECT_EQ(script().tones.back(), (ui::RecordedTone{349, 0.5}));
        });
        // Puts the data directory back before each run, so every typed date meets the same last
        // use.
        session.MakeDataDirectory("12-01-2026");
        EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
        // The refused entry must not have reached the program's own date either.
        EXPECT_EQ(Date(), "12-23-2026");
    }
}

TEST_F(StartUpTest, WithoutADataFileTheDateIsStillTakenAndHelpTwentyShown) {
    // The directory exists but holds no data file, which is a different case from having no
    // directory: the date is still asked for here.
    std::filesystem::create_directories(session.directory() / "DATA");
    session.WriteFile("HELP.20", "NO DATA FILE\r\n");
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 41, 32), "MERIDOLA needs the correct date.");
    });
    // Esc accepts the typed date, and only then does the text of HELP.20 come up; the next Esc
    // closes it.
    script().Type("12282026").Keys({"Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(3, 33, 12), "NO DATA FILE");
        EXPECT_EQ(session.TextAt(21, 41, 12), std::string(12, ' ')) << "no transfer without a data file";
    });
    script().Keys({"Esc"}).Then([&] { EXPECT_EQ(Date(), "12-28-2026"); });
    script().Keys({"Alt-Q", "F9"});
    // Starts at a value other than the expected 0, so the check fails if the run never sets it.
    int exitCode = -1;
    EXPECT_EQ(session.RunMeridola(&exitCode), Outcome::Quit);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(session.ReadFile("DATA/LAST.DAT"), "") << "LAST.DAT not written without data";
}

TEST_F(StartUpTest, AMissingDataDirectoryGoesStraightToTheMainLoop) {
    // No data directory was made, so after the welcome the program shows this message instead of
    // the date entry.
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 31), "Data Disk Not created Properly.");
        EXPECT_EQ(session.TextAt(20, 2, 33), "Select 'Create File' under Create");
        EXPECT_EQ(session.TextAt(20, 41, 20), std::string(20, ' ')) << "no date entry";
        // The date entry would keep the cursor on row 20.
        EXPECT_EQ(script().lastCursor.row, 25);
    });
    script().Keys({"Alt-Q", "F9"});
    EXPECT_EQ(session.RunMeridola(), Outcome::Quit);
    EXPECT_FALSE(std::filesystem::exists(session.directory() / "DATA"));
}

TEST_F(StartUpTest, ALastUseFileWithoutADateOffersNoTransfer) {
    // The last-use file has no date to compare with, so there is no month to move on from.
    // Quitting then writes today's date, giving the next start one.
    session.MakeDataDirectory("");
    script().Keys({"Esc", "Esc"}).Then([&] {
        EXPECT_EQ(Date(), "12-23-2026");
        EXPECT_EQ(session.TextAt(21, 41, 12), std::string(12, ' '));
        EXPECT_EQ(session.TextAt(19, 2, 23), std::string(23, ' '));
    });
    script().Keys({"Alt-Q", "F9"});
    EXPECT_EQ(session.RunMeridola(), Outcome::Quit);
    EXPECT_EQ(session.ReadFile("DATA/LAST.DAT"), "12-23-2026");
}

TEST_F(StartUpTest, MissingConfigurationStopsTheProgram) {
    for (const char* name : {"DFILE.DAT", "MXSCRN.DAT"}) {
        // A fresh session for each name leaves one file missing at a time, so each is shown to be
        // required on its own. The failure comes out as an exception, not as an Outcome.
        ScriptSession other;
        std::filesystem::remove(other.directory() / name);
        EXPECT_ANY_THROW(other.RunMeridola()) << name;
    }
}

}  // namespace
