/*
 * Checks the text console from both ends: what ends up in its screen cells and what it asks of the
 * backend underneath. Most console tests run on a ScriptSession, print through its console and
 * read characters and attributes back by row and column, both counted from 1. The test of waiting
 * and presenting puts a counting backend under the console instead, since the number of calls is
 * what matters there. The last test needs no console and checks the conversion between code page
 * 437 and Unicode.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/harness/script_session.h"
#include "ui/console.h"
#include "ui/cp437.h"
#include "ui/dos_error.h"

namespace {

using testing_support::ScriptSession;

TEST(Console, WritesAreClippedToTheScreenWithoutWrapping) {
    ScriptSession session;
    auto& console = session.console();
    console.Color(7, 0);
    // Columns 78 to 80 take ABC; DEF falls off the right edge and must not show up at the start of
    // row 4.
    console.PrintAt(3, 78, "ABCDEF");
    EXPECT_EQ(session.TextAt(3, 78, 3), "ABC");
    EXPECT_EQ(session.TextAt(4, 1, 3), "   ");
    console.PrintAt(26, 1, "X");
    console.PrintAt(0, 5, "X");
    // W, X and Y fall on columns -2, -1 and 0, so only Z is seen, in column 1.
    console.PrintAt(5, -2, "WXYZ");
    EXPECT_EQ(session.TextAt(5, 1, 2), "Z ");
    EXPECT_EQ(console.CharAt(0, 0), ' ');
    EXPECT_EQ(console.CharAt(25, 81), ' ');
}

TEST(Console, ColoursReadBackAsForegroundPlusSixteenTimesBackground) {
    ScriptSession session;
    auto& console = session.console();
    console.Color(14, 1);
    console.PrintAt(10, 10, "A");
    // Adding 16 to the foreground asks for blinking. The attribute read back leaves that out: 7 +
    // 16 * 12 = 199, with blink held apart in the cell.
    console.Color(7 + 16, 12);
    console.PrintAt(10, 11, "B");
    EXPECT_EQ(session.AttrAt(10, 10), 14 + 16 * 1);
    EXPECT_EQ(session.AttrAt(10, 11), 7 + 16 * 12);
    EXPECT_TRUE(console.CellAt(10, 11).blink);
    EXPECT_FALSE(console.CellAt(10, 10).blink);
}

TEST(Console, RefusesColoursItCannotShow) {
    ScriptSession session;
    // The pairs lie just outside the ranges: 0 to 31 for the foreground, blinking included, and 0
    // to 15 for the background.
    for (auto [foreground, background] : {std::pair{32, 0}, {-1, 0}, {7, 16}, {7, -1}}) {
        try {
            session.console().Color(foreground, background);
            ADD_FAILURE() << foreground << " on " << background << " was taken";
        } catch (const ui::DosError& error) {
            EXPECT_EQ(error.number(), 5);
        }
    }
}

TEST(Console, DateIsTheProgramsOwnAndRefusesImpossibleDates) {
    ScriptSession session;
    auto& console = session.console();
    EXPECT_EQ(console.DateText(), "12-23-2026");
    console.SetDate("02-29-2028");
    EXPECT_EQ(console.DateText(), "02-29-2028");
    // The host's day moves from the 23rd to the 24th, so the set date moves on by one as well:
    // from 29 February 2028 to 1 March.
    session.script().SetHostDate(std::chrono::year_month_day{std::chrono::year{2026}, std::chrono::month{12},
                                                             std::chrono::day{24}});
    EXPECT_EQ(console.DateText(), "03-01-2028") << "the set date moves on with the host's days";

    for (const char* impossible : {"02-30-2026", "13-01-2026", "00-10-2026", "01-01-1979", "01-01-2100",
                                   "02-29-2027", "1a-01-2026", "01-00-2026", "04-31-2026", "  -  -    "}) {
        try {
            console.SetDate(impossible);
            ADD_FAILURE() << impossible << " was taken";
        } catch (const ui::DosError& error) {
            EXPECT_EQ(error.number(), 5) << impossible;
        }
    }
    // None of the refused dates has disturbed the one set before.
    EXPECT_EQ(console.DateText(), "03-01-2028");
}

// Counts what the console asks of its backend.
struct CountingBackend : ui::Backend {
    int presents = 0;
    std::vector<int> waits;
    void Present(const ui::Screen&, const ui::Cursor&) override { ++presents; }
    // Answers with a key at once, so a console that waits without limit can't hang the test, and
    // notes the wait it was asked for.
    ui::InputEvent Poll(int milliseconds) override {
        waits.push_back(milliseconds);
        return {"k", std::nullopt};
    }
    bool MouseReset() override { return false; }
    void Tone(int, double) override {}
    void Sleep(int) override {}
    ui::HostDay HostDate() override { return {}; }
    double SecondsSinceMidnight() override { return 0; }
    void PrinterWrite(std::string_view) override {}
};

TEST(Console, WaitsForInputAsLongAsItTakesAndPresentsOnlyChanges) {
    auto owned = std::make_unique<CountingBackend>();
    // The reference is taken before the pointer is moved away; it stays good because the console
    // then owns the backend and outlives the checks.
    CountingBackend& backend = *owned;
    ui::Console console(std::move(owned));
    console.Poll();
    console.Poll();
    console.Sleep(10);
    EXPECT_EQ(backend.presents, 1) << "nothing changed after the first";
    console.PrintAt(3, 3, "x");
    console.Poll();
    EXPECT_EQ(backend.presents, 2) << "a cell changed";
    console.Locate(4, 4);
    console.Poll();
    console.ShowCursor(true);
    console.Poll();
    EXPECT_EQ(backend.presents, 4) << "the cursor moved, then was shown";
    // One entry for each of the five Poll calls; Sleep adds none.
    EXPECT_EQ(backend.waits, std::vector<int>(5, ui::Backend::kUntilInput));
}

TEST(Cp437, ShowsBoxCharactersShadesAndLowGlyphs) {
    // Bytes below 32, such as \x18 and \x0f, are shown as glyphs here and not passed on as control
    // codes.
    EXPECT_EQ(ui::Cp437ToUtf8("\xc9\xcd\xbb\xba\xb1\xb0\x18\x19\x0f\xc4\xb3"), "╔═╗║▒░↑↓☼─│");
    EXPECT_EQ(ui::UnicodeToCp437(U'£'), 156);
    EXPECT_EQ(ui::UnicodeToCp437(U'A'), 65);
    // -1 marks a character with no place in the code page, as 0 to 255 are the possible codes.
    EXPECT_EQ(ui::UnicodeToCp437(U'€'), -1);
}

}  // namespace
