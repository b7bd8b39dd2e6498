/*
 * Plays scripted keys, typed text, pastes and mouse clicks into the field editor and the wait for
 * a key, then checks the key text that comes back and the traces left in screen cells, tones,
 * cursor and pointer. A test queues its input first and then makes the call, which takes input
 * until something ends it. What was queued beyond that point stays for the next call, so each
 * script has to hold something that ends the call. Steps given to Then run in the middle of a
 * call, when the script reaches them, and see the screen as it is at that moment.
 */
#include <gtest/gtest.h>

#include "tests/harness/script_session.h"
#include "ui/dos_error.h"
#include "ui/edit_field.h"
#include "ui/keys.h"
#include "ui/terminal_keys.h"

namespace {

namespace keys = ui::keys;
using testing_support::ScriptSession;

// Every test gets its own session, so screen, script and recorded help topics start fresh. Within
// one test they carry over from call to call, which is why some tests clear the tones or pointer
// changes in between.
class EditFieldTest : public ::testing::Test {
protected:
    EditFieldTest() {
        ui().console.MouseReset();
        // Stands in for the help viewer: it notes the topic asked for and leaves colours 2 on 3
        // set, so a test can tell whether the editor puts the field's own colours back afterwards.
        ui().showHelp = [this](ui::Toolkit& toolkit, int topic) {
            helpTopics.push_back(topic);
            toolkit.console.Color(2, 3);  // the viewer leaves other colours behind
        };
    }
    ui::Toolkit& ui() { return session.toolkit(); }
    ui::ScriptBackend& script() { return session.script(); }
    // The plain text form of the field. Topic 7 matters only to a test that opens help; the amount
    // rule and the list form are called directly where they are tested.
    std::string Edit(int row, int column, int length, int helpTopic = 7) {
        return ui::EditField(ui(), row, column, length, helpTopic);
    }

    ScriptSession session;
    std::vector<int> helpTopics;
};

TEST_F(EditFieldTest, ReturnsTheKeyTextsCallersActOn) {
    const std::pair<const char*, std::string> cases[] = {
        {"Esc", keys::Esc},    {"Up", keys::Up},       {"Down", keys::Down},   {"Enter", keys::Enter},
        {"Tab", keys::Tab},    {"PgDn", keys::PgDn},   {"PgUp", keys::PgUp},   {"End", keys::End},
        {"Home", keys::Home},  {"F9", keys::F9},       {"Ins", keys::Ins},     {"F1", keys::F1},
        {"F6", keys::F6},      {"F5", keys::F5},       {"Alt-Q", keys::AltQ},  {"Alt-T", keys::AltT},
        {"Alt-R", keys::AltR}, {"Alt-C", keys::AltC},  {"Alt-U", keys::AltU},  {"Alt-G", keys::AltG},
        {"Alt-V", keys::AltV}, {"Alt-B", keys::AltB},
    };
    // Each pass queues one key and makes a fresh call, so the key must end that call by itself. A
    // key that did not would leave the call without the input it needs to end.
    for (const auto& [name, expected] : cases) {
        script().Keys({name});
        EXPECT_EQ(Edit(10, 10, 5), expected) << name;
    }
}

TEST_F(EditFieldTest, TypingEchoesInTheCallersColoursAndAFilledFieldReturnsEnter) {
    ui().console.Color(1, 7);
    script().Type("42");
    // No Enter is in the script: the second character fills the two-cell field, and that alone
    // gives Enter.
    EXPECT_EQ(Edit(10, 10, 2), keys::Enter);
    EXPECT_EQ(session.TextAt(10, 10, 2), "42");
    // Foreground 1 on background 7 makes the attribute 1 + 16 * 7 = 113, checked on the second
    // cell.
    EXPECT_EQ(session.AttrAt(10, 11), 1 + 16 * 7);
    EXPECT_EQ(ui().console.pointerShown(), false);
}

TEST_F(EditFieldTest, BackspaceMovesLeftWithoutErasing) {
    ui().console.PrintAt(10, 10, ".....");
    // After "ab" the cursor is on cell 3. Backspace goes to cell 2, where X replaces the b, and
    // the cursor is on cell 3 again. Three more Backspaces go to cells 2 and 1 and then stay
    // there, so Y replaces the a.
    script().Type("ab").Keys({"Backspace"}).Type("X").Keys({"Backspace", "Backspace", "Backspace"}).Type("Y");
    script().Keys({"Enter"});
    EXPECT_EQ(Edit(10, 10, 5), keys::Enter);
    EXPECT_EQ(session.TextAt(10, 10, 5), "YX...");
}

TEST_F(EditFieldTest, AnAmountIsReplacedByTheFirstCharacterTypedOnItsFirstCell) {
    // What is shown, the keys of one visit, what the field then shows.
    const std::tuple<const char*, std::vector<std::string>, const char*> cases[] = {
        {"      42.50", {"4", "5"}, "45         "},
        {"      42.50", {"x", "4", "$", "5"}, "45         "},  // what no amount is written with is refused
        {"      42.50", {"Right", "Left", "4", "5"}, "45    42.50"},  // moved first: overwritten
        {"      42.50", {"Right", "9"}, " 9    42.50"},
        {"      42.50", {"Backspace", "7"}, "7     42.50"},
        {"\xff\xff\xff\xff       ", {"1"}, "1\xff\xff\xff       "},  // showing nothing: nothing to blank
    };
    for (const auto& [shown, typed, after] : cases) {
        ui().console.PrintAt(10, 10, shown);
        // The field covers columns 10 to 20, so this bar stands in the first cell beyond it and
        // shows whether blanking went too far.
        ui().console.PrintAt(10, 21, "|");
        for (const std::string& key : typed) {
            // A one-character string is typed as text and a longer one is taken as a key name.
            if (key.size() == 1) script().Type(key);
            else script().Keys({key});
        }
        script().Keys({"Enter"});
        EXPECT_EQ(ui::EditField(ui(), 10, 10, 11, 7, ui::FieldRule::Amount), keys::Enter);
        EXPECT_EQ(session.TextAt(10, 10, 12), std::string(after) + "|") << shown << " " << typed.size();
    }
    // The x and the $ of the second case make the two tones; blanking an amount is silent.
    EXPECT_EQ(script().tones.size(), 2u);
    script().tones.clear();
    // The $ is left out and the rest goes in as typing would: the first character blanks the old
    // amount, so 8 characters and 3 blanks fill the 11 cells. The paste sounds one tone.
    script().Paste("$1,234.56\n");
    script().Keys({"Enter"});
    ui::EditField(ui(), 10, 10, 11, 7, ui::FieldRule::Amount);
    EXPECT_EQ(session.TextAt(10, 10, 11), "1,234.56   ");
    EXPECT_EQ(script().tones.size(), 1u);

    ui().console.PrintAt(10, 10, "Electricity");
    script().Type("Gas").Keys({"Enter"});
    Edit(10, 10, 11);
    EXPECT_EQ(session.TextAt(10, 10, 11), "Gasctricity") << "a text field is overwritten as it is";
}

TEST_F(EditFieldTest, APasteGoesIntoTheFieldAloneCutAtItsEnd) {
    ui().console.PrintAt(10, 10, ".....|");
    // The line end and the tab are left out, so the letters run together: a to e fill the five
    // cells, and f, g and h are cut off instead of running over the bar in column 15.
    script().Paste("ab\r\ncd\tefgh");
    EXPECT_EQ(Edit(10, 10, 5), keys::Enter) << "a full field is left as a typed one is";
    EXPECT_EQ(session.TextAt(10, 10, 6), "abcde|");
    EXPECT_EQ(script().tones, (std::vector<ui::RecordedTone>{{349, 0.7}})) << "one tone for all it dropped";

    script().tones.clear();
    // Right moves to the second cell, so x and y replace b and c.
    script().Keys({"Right"}).Paste("xy").Keys({"Enter"});
    EXPECT_EQ(Edit(10, 10, 5), keys::Enter);
    EXPECT_EQ(session.TextAt(10, 10, 6), "axyde|") << "pasted at the cursor, over what stands there";
    EXPECT_TRUE(script().tones.empty()) << "nothing left out, no tone";

    // The bytes 7F and 1B do not reach the field. In particular the pasted 1B does not act as Esc,
    // since the call goes on to the queued Enter.
    script().Paste("ab\x7f\x1b", true).Keys({"Enter"});
    Edit(10, 10, 5);
    EXPECT_EQ(session.TextAt(10, 10, 6), "abyde|");
    EXPECT_EQ(script().tones.size(), 1u) << "characters the code page lacks count too";

    script().Paste("zz").Keys({"Esc"});
    EXPECT_EQ(ui::WaitForKey(ui(), 7), keys::Esc);
    EXPECT_EQ(session.TextAt(10, 10, 6), "abyde|") << "the wait for a key takes no text";
}

TEST_F(EditFieldTest, AMegabytePasteChangesNothingButTheField) {
    ui().console.PrintAt(20, 41, "Memo    : ");
    ui().console.PrintAt(21, 41, "To/From : ME");
    // A copy of the whole screen, taken after the labels are printed, to compare cell by cell. It
    // counts rows and columns from 0 while CellAt counts from 1, hence the minus 1 below.
    const ui::Screen before = ui().console.screen();
    std::string mega;
    while (mega.size() < 1048576) mega += "The quick brown fox jumps over the lazy dog.\r\n";
    script().Paste(mega);
    EXPECT_EQ(Edit(20, 51, 24), keys::Enter);
    EXPECT_EQ(session.TextAt(20, 51, 24), "The quick brown fox jump");
    for (int row = 1; row <= 25; ++row) {
        for (int column = 1; column <= 80; ++column) {
            // Skips the field itself: 24 cells from column 51 end at column 74.
            if (row == 20 && column >= 51 && column <= 74) continue;
            EXPECT_EQ(ui().console.CellAt(row, column), before[row - 1][column - 1]) << row << "," << column;
        }
    }
    EXPECT_EQ(script().tones.size(), 1u);
}

TEST_F(EditFieldTest, DelPullsTheRestOfTheFieldLeft) {
    ui().console.PrintAt(10, 10, "ABCDEF");  // F stands just right of the five-cell field
    // Del on the second cell moves C, D and E one cell left and copies F in from the cell right of
    // the field. That cell itself keeps its F, so F shows twice.
    script().Keys({"Right", "Del"}).Then([&] { EXPECT_EQ(session.TextAt(10, 10, 6), "ACDEFF"); });
    script().Type("x").Keys({"Enter"});
    EXPECT_EQ(Edit(10, 10, 5), keys::Enter);
    EXPECT_EQ(session.TextAt(10, 10, 6), "AxDEFF") << "the position stays after Del";
}

TEST_F(EditFieldTest, DelNeverTouchesCellsOffTheScreen) {
    // The field ends in column 80, so there is no cell to pull in from the right. A blank comes in
    // instead, and not the first cell of the next row.
    ui().console.PrintAt(10, 76, "VWXYZ");
    script().Keys({"Del", "Enter"});
    EXPECT_EQ(Edit(10, 76, 5), keys::Enter);
    EXPECT_EQ(session.TextAt(10, 76, 5), "WXYZ ");
    EXPECT_EQ(session.TextAt(11, 1, 1), " ");

    // In a field of no length Del has nothing to move: the text stays and no tone sounds.
    ui().console.PrintAt(12, 1, "AB");
    script().Keys({"Del", "Enter"});
    EXPECT_EQ(Edit(12, 1, 0), keys::Enter);
    EXPECT_EQ(session.TextAt(12, 1, 2), "AB");
    EXPECT_TRUE(script().tones.empty());
}

TEST_F(EditFieldTest, RightOnTheLastCellReturnsEnterAndLeftStopsAtTheFirst) {
    // Left has no effect on the first cell, Right goes to the second, and the a typed there moves
    // the cursor to the third and last. Right from there ends the call, so the script needs no
    // Enter.
    script().Keys({"Left", "Right"}).Type("a").Keys({"Right"});
    EXPECT_EQ(Edit(10, 10, 3), keys::Enter);
    EXPECT_EQ(session.TextAt(10, 10, 3), " a ");
    EXPECT_FALSE(ui().console.pointerShown());
}

TEST_F(EditFieldTest, WaitForKeyFormIgnoresPrintableKeysWithTheCursorHidden) {
    const auto before = ui().console.screen();
    // Letters and the code page character 82 are passed over without echo or tone. The check runs
    // while the call still waits, as the cursor's place and state have to be seen before F9 ends
    // it.
    script().Type("abc\x82").Then([&] {
        EXPECT_EQ(script().lastCursor.row, 25);
        EXPECT_EQ(script().lastCursor.column, 1);
        EXPECT_FALSE(script().lastCursor.visible);
    });
    script().Keys({"F9"});
    EXPECT_EQ(ui::WaitForKey(ui(), 1), keys::F9);
    EXPECT_TRUE(ui().console.screen() == before);
    EXPECT_TRUE(script().tones.empty());
}

TEST_F(EditFieldTest, TypedCharactersOfTheCodePageAreEchoedAndOthersRefused) {
    // The euro sign arrives as an extended key with its own scan code. It sounds the tone and
    // takes no cell, so the four characters around it exactly fill the field.
    script().Type("\x82\xa4\xab").RawKey(keys::Extended(ui::kForeignCharacterScan)).Type("\x9c");  // é ñ ½ € £
    EXPECT_EQ(Edit(10, 10, 4), keys::Enter);
    EXPECT_EQ(session.TextAt(10, 10, 4), "\x82\xa4\xab\x9c");
    EXPECT_EQ(script().tones, (std::vector<ui::RecordedTone>{{349, 0.7}}));
}

TEST_F(EditFieldTest, OtherCodesSoundTheRefusalTone) {
    // Five refusals make five tones: the codes 01 and 7F, then F2, Alt-M and F10. None of them
    // ends the call; Enter does.
    script().Type("\x01\x7f").Keys({"F2", "Alt-M", "F10", "Enter"});
    EXPECT_EQ(Edit(10, 10, 5), keys::Enter);
    EXPECT_EQ(script().tones, (std::vector<ui::RecordedTone>(5, {349, 0.7})));
}

TEST_F(EditFieldTest, AltHOpensTheCallersHelpAndReturnsToTheSamePlace) {
    ui().console.Color(0, 7);
    // Two characters typed from column 10 put the cursor in column 12, and it has to be there,
    // visible, once help has closed.
    script().Type("ab").Keys({"Alt-H"}).Then([&] {
        EXPECT_EQ(script().lastCursor.row, 10);
        EXPECT_EQ(script().lastCursor.column, 12);
        EXPECT_TRUE(script().lastCursor.visible);
    });
    script().Type("c").Keys({"Enter"});
    EXPECT_EQ(Edit(10, 10, 5, 16), keys::Enter);
    EXPECT_EQ(helpTopics, std::vector<int>{16});
    EXPECT_EQ(session.TextAt(10, 10, 3), "abc");
    EXPECT_EQ(session.AttrAt(10, 12), 0 + 16 * 7) << "typing goes on in the field's colours";
}

TEST_F(EditFieldTest, MenuBarClicksGiveTheMenuKeys) {
    // The columns test where one menu word gives way to the next: 15 still gives Alt-T and 16
    // already gives Alt-R.
    const std::pair<int, std::string> cases[] = {
        {1, keys::AltT},  {15, keys::AltT}, {16, keys::AltR}, {24, keys::AltR}, {25, keys::AltB},
        {32, keys::AltB}, {33, keys::AltC}, {41, keys::AltC}, {42, keys::AltU}, {52, keys::AltU},
        {59, keys::AltQ}, {64, keys::AltQ}, {69, keys::AltV}, {79, keys::AltV},
    };
    for (const auto& [column, expected] : cases) {
        script().Click(1, column);
        EXPECT_EQ(ui::WaitForKey(ui(), 1), expected) << "column " << column;
    }
    for (int column : {65, 68, 80}) {
        // The Tab queued behind the click shows that the click was passed over, as a key made from
        // the click would come back first.
        script().Click(1, column).Keys({"Tab"});
        EXPECT_EQ(ui::WaitForKey(ui(), 1), keys::Tab) << "column " << column << " is no menu word";
    }
    script().Click(1, 54).Keys({"Esc"});
    EXPECT_EQ(ui::WaitForKey(ui(), 3), keys::Esc);
    EXPECT_EQ(helpTopics, std::vector<int>{3}) << "a click on Help opens help as Alt-H does";
}

TEST_F(EditFieldTest, AClickOnAListLineReturnsItsPositionForThatCallOnly) {
    std::string key = "x";
    int listColumn = 20;
    // The list begins in column 20 and its last column is 29, so the clicks in 19 and 30 are
    // passed over and only the third ends the call.
    script().Click(5, 19).Click(5, 30).Click(5, 29);
    ui::EditField(ui(), 0, 0, 10, key, listColumn, 10);
    EXPECT_EQ(key, "");
    EXPECT_EQ(listColumn, 3) << "row 5 minus 2";

    // listColumn goes in as the list's column and comes back as the line clicked, so it has to be
    // set again before the next call.
    listColumn = 20;
    script().Click(17, 20);
    ui::EditField(ui(), 0, 0, 10, key, listColumn, 10);
    EXPECT_EQ(listColumn, 15);

    script().Click(18, 20).Click(2, 20).Click(5, 20).Keys({"Enter"});
    EXPECT_EQ(ui::WaitForKey(ui(), 1), keys::Enter) << "outside rows 3-17, and no list in this call";
}

TEST_F(EditFieldTest, ClicksOnScrollArrowsAndHintWordsGiveTheirKeys) {
    ui().console.PrintAt(4, 80, "\x18");
    ui().console.PrintAt(17, 80, "\x19");
    // On row 24 the words cover columns 8 to 16, 18 to 26 and 28 to 36. The gaps at 7, 17, 27 and
    // 37 are tried below and give no key.
    const std::tuple<int, int, std::string> cases[] = {
        {4, 80, keys::PgUp}, {17, 80, keys::PgDn}, {24, 8, keys::F1},  {24, 16, keys::F1},
        {24, 18, keys::F5},  {24, 26, keys::F5},   {24, 28, keys::F9}, {24, 36, keys::F9},
    };
    for (const auto& [row, column, expected] : cases) {
        script().Click(row, column);
        EXPECT_EQ(ui::WaitForKey(ui(), 1), expected) << row << "," << column;
    }
    for (int column : {7, 17, 27, 37}) {
        script().Click(24, column).Keys({"Tab"});
        EXPECT_EQ(ui::WaitForKey(ui(), 1), keys::Tab) << "column " << column;
    }
}

TEST_F(EditFieldTest, MouseMadeKeysPauseAndTheRightButtonIsEsc) {
    // The script's clock is set so that the pause can be measured: each key made from the mouse
    // lets at least 0.2 seconds pass, so two of them add up to 0.4.
    script().SetSeconds(1000.0);
    script().Click(24, 30);
    EXPECT_EQ(ui::WaitForKey(ui(), 1), keys::F9);
    EXPECT_GE(ui().console.Seconds(), 1000.2);
    script().Click(12, 40, 2);
    EXPECT_EQ(Edit(10, 10, 5), keys::Esc);
    EXPECT_GE(ui().console.Seconds(), 1000.4);
}

TEST_F(EditFieldTest, ThePointerIsShownOnEntryAndHiddenOnEveryLeaveButEnter) {
    const std::pair<const char*, bool> cases[] = {
        {"Enter", true}, {"Esc", false}, {"Tab", false}, {"Up", false}, {"F9", false},
    };
    for (const auto& [name, stillShown] : cases) {
        // Cleared so that front() is the first change of this call. The Enter case leaves the
        // pointer shown, and the next call still has to begin by showing it.
        script().pointerChanges.clear();
        script().Keys({name});
        Edit(10, 10, 5);
        EXPECT_EQ(script().pointerChanges.front(), true);
        EXPECT_EQ(ui().console.pointerShown(), stillShown) << name;
    }
    script().pointerChanges.clear();
    // A filled field returns the same key text as a pressed Enter, so the pointer is what tells
    // the two apart here.
    script().Type("abcde");
    EXPECT_EQ(Edit(10, 10, 5), keys::Enter);
    EXPECT_EQ(script().pointerChanges, (std::vector<bool>{true, false})) << "a filled field hides it";
}

TEST_F(EditFieldTest, WithoutAMouseTheKeyboardAloneWorks) {
    script().mouse = false;
    // The fixture has already reset the mouse once with it present, so the reset is repeated after
    // the flag is changed.
    ui().console.MouseReset();
    script().Click(1, 3).Click(12, 40, 2).Keys({"F5"});
    EXPECT_EQ(ui::WaitForKey(ui(), 1), keys::F5);
    EXPECT_TRUE(script().pointerChanges.empty());
}

TEST_F(EditFieldTest, TheGraphProgramsVariant) {
    // In this variant Del and Alt-M come back as keys from the wait, while Alt-V is refused with a
    // tone.
    ui().variant = ui::Variant::Orvex;
    script().Keys({"Del"});
    EXPECT_EQ(ui::WaitForKey(ui(), 0), keys::Del);
    script().Keys({"Alt-M"});
    EXPECT_EQ(ui::WaitForKey(ui(), 0), keys::AltM);
    script().Keys({"Alt-V", "Enter"});
    EXPECT_EQ(ui::WaitForKey(ui(), 0), keys::Enter);
    EXPECT_EQ(script().tones.size(), 1u);
    // Two clicks for two calls: the first ends its wait by throwing, and the second stays in the
    // script and gives Alt-M to the next wait.
    script().Click(1, 54).Click(1, 70);
    EXPECT_THROW(ui::WaitForKey(ui(), 0), ui::EndProgram) << "Alt-Q, as the window's close, ends the graph program";
    EXPECT_EQ(ui::WaitForKey(ui(), 0), keys::AltM);
    script().Click(25, 32).Keys({"Esc"});
    EXPECT_EQ(ui::WaitForKey(ui(), 4), keys::Esc);
    EXPECT_EQ(helpTopics, std::vector<int>{4});
    // The help hook left 2 on 3 behind, so 1 on 7 here shows that the colours were put back after
    // help.
    EXPECT_EQ(ui().console.foreground(), 1);
    EXPECT_EQ(ui().console.background(), 7);
}

}  // namespace
