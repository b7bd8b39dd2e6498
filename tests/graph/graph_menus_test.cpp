/*
 * Checks the parts that lead from the display to a chart request: splitting text into items,
 * finding the usable modes, listing them, and the menus. ProbeDisplay fills candidateMode and
 * modeList, ShowModeList turns a typed reply into a mode by its place in modeList, and RunMenus
 * changes the settings and returns how the menus ended. The three share one ChartSettings, which
 * the tests set up directly instead of calling one function after the other. Menu tests queue
 * their keys and checks first, then call Run.
 */
#include <gtest/gtest.h>

#include "graph/program/display_probe.h"
#include "graph/program/graph_menus.h"
#include "graph/program/mode_list.h"
#include "graph/program/text_items.h"
#include "tests/graph/orvex_fixture.h"
#include "ui/text.h"

namespace {

using testing_support::OrvexTest;

// An item ends at a comma or a line end, and blanks before it are dropped. Inside quotes a comma
// is ordinary text; what follows the closing quote, up to the next comma, is dropped.
TEST(TextItems, CommasQuotesAndLines) {
    struct Case {
        std::string text;
        std::vector<std::string> items;
    };
    // A comma promises another item, so "trailing," gives a second, empty one. The line end that
    // closes the text promises nothing, and an empty text has no items.
    const std::vector<Case> cases = {
        {"one line\r\n", {"one line"}},
        {"  first, second\r\nthird", {"first", "second", "third"}},
        {"\"a, quoted\" item, next\n", {"a, quoted", "next"}},
        {"\"unclosed, runs to the line end\nnext", {"unclosed, runs to the line end", "next"}},
        {"\r\n\r\nafter two empty lines\r\n", {"", "", "after two empty lines"}},
        {"trailing,\n", {"trailing", ""}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(graph::ReadTextItems(c.text), c.items) << c.text;
}

TEST(DisplayProbe, FallsBackToWhatTheDisplayShows) {
    struct Case {
        std::set<int> modes;
        int candidate;
        std::string modeList;
    };
    // The list has one hexadecimal digit for a mode, so 10 is A and 13 is D. Monochrome mode 10
    // stands alone: with 2 also on offer the list is just "A", and where every mode is offered the
    // A is left out.
    const std::vector<Case> cases = {
        {testing_support::kEveryMode, 12, "12789BCD"},
        {{1, 2, 11, 13}, 11, "12BD"},
        {{1, 2, 7, 8, 9}, 9, "12789"},
        {{1, 2}, 1, "12"},
        {{10, 2}, 10, "A"},
        {{2}, 2, "2"},
    };
    for (const Case& c : cases) {
        graph::GraphicsScreen screen(c.modes);
        graph::ChartSettings settings;
        ASSERT_TRUE(graph::ProbeDisplay(screen, settings));
        EXPECT_EQ(settings.candidateMode, c.candidate);
        EXPECT_EQ(settings.modeList, c.modeList);
        EXPECT_FALSE(screen.inGraphics()) << "back on the text screen";
    }
    // The braces matter: with std::set<int>() in their place this line would declare a function.
    graph::GraphicsScreen none(std::set<int>{});
    graph::ChartSettings settings;
    EXPECT_FALSE(graph::ProbeDisplay(none, settings));
}

class ModeListTest : public OrvexTest {};

// The reply is a place in the list, not a mode number. Of four entries, 5 is too high, x is no
// number and -1 is too low; 3 picks the third digit of "12BD", which is B, mode 11.
TEST_F(ModeListTest, ListsTheModesAndAsksUntilTheReplyNamesOne) {
    settings.modeList = "12BD";
    script().Type("5\r").Type("x\r").Type("-1\r").Type("3\r");
    ASSERT_TRUE(graph::ShowModeList(ui(), settings));
    EXPECT_EQ(settings.mode, 11);
    EXPECT_EQ(Line(4).substr(0, 32), "Screen Modes Available are. . . ");
    EXPECT_EQ(ui::RightTrimmed(Line(5)), " 1 ) CGA......................4 COLORS");
    EXPECT_EQ(ui::RightTrimmed(Line(6)), " 2 ) HERCULES.................2 COLORS");
    EXPECT_EQ(ui::RightTrimmed(Line(7)), " 3 ) MCGA HIGH RESOLUTION.....2 COLORS");
    EXPECT_EQ(ui::RightTrimmed(Line(8)), " 4 ) MCGA LOW RESOLUTION....256 COLORS");
    EXPECT_EQ(ui::RightTrimmed(Line(9)), " 0 ) QUIT");
    // The refused replies are gone from the row, so only the accepted one is read here.
    EXPECT_EQ(ui::RightTrimmed(Line(10)), "Select Selection : 3");
    EXPECT_EQ(script().tones.size(), 3u) << "5, x and -1 are each refused";
}

TEST_F(ModeListTest, ZeroQuitsAndTheMonochromeDigitIsTen) {
    settings.modeList = "A";
    script().Type("0\r");
    EXPECT_FALSE(graph::ShowModeList(ui(), settings));
    EXPECT_EQ(ui::RightTrimmed(Line(5)), " 1 ) MONOCHROME...............2 COLORS");
    settings.modeList = "12789BCD";
    // The backspace takes the 8 away and leaves 7, the seventh digit of the list: C, mode 12. Had
    // the 8 stayed, the mode would be 13.
    script().Type("8\b7\r");
    ASSERT_TRUE(graph::ShowModeList(ui(), settings));
    EXPECT_EQ(settings.mode, 12);
}

class GraphMenusTest : public OrvexTest {
protected:
    graph::MenuOutcome Run() {
        // The accounts are fetched through a callback that copies the member when it is called, so
        // a test may change them before Run.
        return graph::RunMenus(ui(), settings, [this] { return accounts; });
    }
    std::vector<std::string> accounts = {"Savings Bank", "Visa Card"};
};

TEST_F(GraphMenusTest, TheMenuScreenShowsTheSettings) {
    script().Then([this] {
        // The number carries a blank before it, hence two blanks between the colon and the 1.
        EXPECT_EQ(At(3, 3, 19), "Starting Month :  1");
        EXPECT_EQ(At(4, 3, 20), "Ending Month   :  12");
        EXPECT_EQ(At(5, 3, 19), "Number of Bars :  1");
        EXPECT_EQ(At(6, 3, 20), "3D Bars        :  ON");
        EXPECT_EQ(At(7, 3, 20), "Screen Mode    : VGA");
        EXPECT_EQ(At(9, 3, 5), "DATA\\");
        EXPECT_EQ(At(3, 51, 10), "O R V E X ");
        EXPECT_EQ(Line(25), "Press [ENTER] to Select Bar graph or 'Esc' for other Menu                       ");
        EXPECT_EQ(At(3, 30, 17), "SELECTED CATEGORY") << "line 1 highlighted";
        EXPECT_EQ(session.AttrAt(4, 30), 11) << "11 on 0";
        EXPECT_EQ(session.AttrAt(1, 1), 11 + 16 * 1);
    });
    script().Keys({"Down", "Enter"});
    const graph::MenuOutcome outcome = Run();
    EXPECT_EQ(outcome.end, graph::MenuEnd::CHART);
    EXPECT_EQ(outcome.request.category, graph::ChartCategory::NET_WORTH);
    EXPECT_EQ(settings.menuItem, 2);
    EXPECT_EQ(settings.threeD, 1);
}

// The parameter menu opens with its first line highlighted, so the keys of each choice are counted
// from there and not from the line changed last.
TEST_F(GraphMenusTest, TheParameterMenuCyclesTheSettings) {
    // Esc opens the parameter menu; each choice comes back to the category menu.
    script().Keys({"Esc"}).Then([this] {
        EXPECT_EQ(Line(25).substr(0, 61), "Press [ENTER] to modify Parameter or 'Esc' for other Menu    ");
    });
    script().Keys({"Enter"});                     // Starting Month 1 -> 2
    script().Keys({"Esc", "Down", "Enter"});      // Ending Month 12 -> 11
    script().Keys({"Esc", "Down", "Down", "Enter"});  // Display Bars 1 -> 2
    script().Keys({"Esc", "Down", "Down", "Enter"});  // 2 -> 3
    script().Keys({"Esc", "Down", "Down", "Enter"});  // 3 -> 1
    script().Keys({"Esc", "Up", "Up", "Enter"}).Then([this] {  // 3D Bars
        EXPECT_EQ(At(3, 3, 19), "Starting Month :  2");
        EXPECT_EQ(At(4, 3, 20), "Ending Month   :  11");
        EXPECT_EQ(At(5, 3, 19), "Number of Bars :  1");
        EXPECT_EQ(At(6, 3, 20), "3D Bars        : OFF");
        EXPECT_EQ(Line(25).substr(0, 61), "Press [ENTER] to modify Parameter or 'Esc' for other Menu    ")
            << "the cycle does not rewrite row 25";
    });
    script().Keys({"Esc", "Esc"});  // Esc in the parameter menu changes nothing
    script().Keys({"Down", "Down", "Enter"});  // Net Income
    const graph::MenuOutcome outcome = Run();
    EXPECT_EQ(outcome.end, graph::MenuEnd::CHART);
    EXPECT_EQ(outcome.request.category, graph::ChartCategory::NET_INCOME);
    EXPECT_EQ(settings.startMonth, 2);
    EXPECT_EQ(settings.endMonth, 11);
    EXPECT_EQ(settings.barsPerMonth, 1);
    EXPECT_EQ(settings.threeD, 0);

    script().Then([this] { EXPECT_EQ(At(6, 3, 20), "3D Bars        :  ON"); }).Keys({"Enter"});
    EXPECT_EQ(Run().request.category, graph::ChartCategory::NET_INCOME) << "menuItem highlights the last choice";
    EXPECT_EQ(settings.threeD, 1) << "a chart asked for without touching the setting is in 3D";
}

// The two months move in opposite directions: Starting Month counts up and goes from 12 to 1,
// Ending Month counts down and goes from 1 to 12.
TEST_F(GraphMenusTest, EndingMonthWrapsFromOneAndStartingMonthFromTwelve) {
    settings.endMonth = 1;
    settings.startMonth = 12;
    script().Keys({"Esc", "Enter"}).Keys({"Esc", "Down", "Enter"});
    // Esc twice goes into the parameter menu and out again, which gives the step a freshly drawn
    // screen to look at. The settings can be read here because the menus change the fixture's own
    // object.
    script().Keys({"Esc", "Esc"}).Then([this] {
        EXPECT_EQ(settings.startMonth, 1);
        EXPECT_EQ(settings.endMonth, 12);
        EXPECT_EQ(At(3, 3, 21), "Starting Month :  1  ") << "no digit of the 12 before it is left";
    });
    script().Keys({"Up", "Enter"});  // from menuItem 0 the highlight starts on line 1: Up wraps to Quit
    EXPECT_EQ(Run().end, graph::MenuEnd::QUIT);
    EXPECT_EQ(settings.modeName, "QUIT");
}

TEST_F(GraphMenusTest, AShorterNumberLeavesNoStaleDigit) {
    settings.endMonth = 10;
    script().Keys({"Esc", "Down", "Enter"}).Then([this] {
        EXPECT_EQ(settings.endMonth, 9);
        // The two blanks at the end are part of the check: a 0 left over from the 10 would show
        // there.
        EXPECT_EQ(At(4, 3, 21), "Ending Month   :  9  ");
    });
    script().Keys({"Up", "Enter"});
    EXPECT_EQ(Run().end, graph::MenuEnd::QUIT);
}

TEST_F(GraphMenusTest, ScreenModeEndsTheMenusAskingForTheModeList) {
    script().Keys({"Esc", "Up", "Enter"});
    EXPECT_EQ(Run().end, graph::MenuEnd::NEW_MODE);
    EXPECT_EQ(settings.modeName, "NEW");
    // Parameter lines are numbered on from the 13 category lines, so Screen Mode, the fifth, is 13
    // + 5 = 18.
    EXPECT_EQ(settings.menuItem, 18);
}

TEST_F(GraphMenusTest, TheAccountListChoosesOneAccount) {
    script().Keys({"Enter"}).Then([this] {
        EXPECT_EQ(Line(25).substr(0, 60), "Press [ENTER] to Select Category or 'Esc' for Top Menu      ");
        // The account was given as "Savings Bank"; the highlighted line shows it in capitals.
        EXPECT_EQ(At(3, 25, 12), "SAVINGS BANK");
    });
    script().Keys({"Esc"});            // back to the category menu
    script().Keys({"Enter", "Down", "Enter"});
    const graph::MenuOutcome outcome = Run();
    EXPECT_EQ(outcome.end, graph::MenuEnd::CHART);
    EXPECT_EQ(outcome.request.category, graph::ChartCategory::SELECTED_ACCOUNT);
    // Entries count from 1: one Down from the first account gives 2.
    EXPECT_EQ(outcome.request.catalogueEntry, 2);
}

TEST_F(GraphMenusTest, AnEmptyCatalogueGivesATone) {
    accounts.clear();
    script().Keys({"Enter"}).Keys({"Up", "Enter"});
    EXPECT_EQ(Run().end, graph::MenuEnd::QUIT);
    EXPECT_EQ(script().tones.size(), 1u);
}

}  // namespace
