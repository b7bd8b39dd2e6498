/*
 * Tests the reading of help files, the built-in welcome text and the help viewer. The viewer tests
 * queue keys and screen checks on the script first; they run only when Show or EditField starts
 * asking for input, in the order queued. A script therefore has to end with a key that closes what
 * is open. The fixture's help hook passes its own `depth` to ShowHelp, which lets the tests watch
 * the nesting from outside.
 */
#include <gtest/gtest.h>

#include "help/help_file.h"
#include "help/show_help.h"
#include "help/welcome_text.h"
#include "tests/harness/script_session.h"
#include "ui/edit_field.h"

namespace {

using testing_support::ScriptSession;

TEST(ReadHelpFile, SplitsAtCarriageReturnsUntilCtrlZOrTheEnd) {
    ScriptSession session;
    using Lines = std::vector<std::string>;
    // A carriage return ends a line and the byte after it is dropped, whatever it is: "a\rXb"
    // loses the X. What follows the last return is a line of its own, even when empty, and one
    // more empty line closes the list. That is why "abc\r\ndef\r\n" gives four entries and an
    // empty file two.
    const std::pair<const char*, Lines> cases[] = {
        {"abc\r\ndef", {"abc", "def", ""}},
        {"abc\r\ndef\r\n", {"abc", "def", "", ""}},
        {"abc\r\n\x1a" "junk\r\n", {"abc", "", ""}},
        {"a\rXb", {"a", "b", ""}},
        {"", {"", ""}},
    };
    for (const auto& [bytes, lines] : cases) {
        session.WriteFile("HELP.9", bytes);
        EXPECT_EQ(help::ReadHelpFile(session.directory() / "HELP.9"), lines) << bytes;
    }
    // A missing file reads like an empty one, and trying to read it must not create it.
    EXPECT_EQ(help::ReadHelpFile(session.directory() / "HELP.99"), (Lines{"", ""}));
    EXPECT_FALSE(std::filesystem::exists(session.directory() / "HELP.99"));
}

TEST(ReadHelpFile, StopsAtTwoHundredSeventyTwoLines) {
    ScriptSession session;
    std::string bytes;
    for (int i = 1; i <= 300; ++i) bytes += "line " + std::to_string(i) + "\r\n";
    session.WriteFile("HELP.9", bytes);
    const auto lines = help::ReadHelpFile(session.directory() / "HELP.9");
    ASSERT_EQ(lines.size(), 272u);
    EXPECT_EQ(lines[270], "line 271");
    EXPECT_EQ(lines[271], "");
}

TEST(WelcomeText, IsTheNineteenLinesOfTheBox) {
    const auto lines = help::WelcomeText("1.02");
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[0], std::string(64, ' '));
    EXPECT_EQ(lines[1], std::string(12, ' ') + "\xda" + std::string(40, '\xc4') + "\xbf");
    EXPECT_EQ(lines[6], std::string(12, ' ') + "\xb3  \xb3         M E R I D O L A          \xb3  \xb3");
    EXPECT_EQ(lines[7], std::string(12, ' ') + "\xb3  \xb3             v 1.02               \xb3  \xb3");
    EXPECT_EQ(lines[9], std::string(12, ' ') + "\xc0" + std::string(40, '\xc4') + "\xd9");
    EXPECT_EQ(lines[11], " Press PgDn for more. . . ");
    EXPECT_EQ(lines[18], "   For more information, Press ALT-Help, at any point.");
    // 12 blanks, a border character, 40 inside and the other border make 54.
    for (std::size_t i = 1; i < 10; ++i) EXPECT_EQ(lines[i].size(), 54u) << i;
}

class ShowHelpTest : public ::testing::Test {
protected:
    // The hook counts a request in `opened` before ShowHelp decides whether to open anything, so
    // refused requests are counted too.
    ShowHelpTest() {
        ui().colours = {3, 1, 14, 7};
        ui().console.MouseReset();
        ui().showHelp = [this](ui::Toolkit& toolkit, int topic) {
            ++opened;
            help::ShowHelp(toolkit, depth, topic, "1.02");
        };
        session.WriteFile("HELP.5", "CREATE FILE\r\n\r\n  Type the path.\r\n");
        session.WriteFile("HELP.1", "MAIN MENU\r\n");
        session.WriteFile("HELP.20", "NO DATA FILE\r\n");
    }
    // The name can stand beside the namespace: in front of :: only namespaces, types and the like
    // are looked up, so ui::EditField still finds the namespace.
    ui::Toolkit& ui() { return session.toolkit(); }
    ui::ScriptBackend& script() { return session.script(); }
    void Show(int topic) { ui().showHelp(ui(), topic); }

    ScriptSession session;
    int depth = 0;
    int opened = 0;
};

TEST_F(ShowHelpTest, TheWelcomeTextNeedsNoMenuAndScrollsByOneLine) {
    const auto before = ui().console.screen();
    // 58 characters wide: the box hangs from column 39 - 29 = 10.
    script().Then([&] {
        EXPECT_EQ(session.Utf8At(2, 9, 2), "╔═");
        EXPECT_EQ(session.TextAt(4, 10, 14), std::string(12, ' ') + "\xda\xc4");
        EXPECT_EQ(session.Utf8At(3, 68, 1), "↑") << "19 lines get the scroll track";
    });
    script().Keys({"PgDn"}).Then([&] { EXPECT_EQ(session.TextAt(3, 10, 14), std::string(12, ' ') + "\xda\xc4"); });
    script().Keys({"Esc"});
    Show(0);
    // The viewer must put back the screen it covered, count its depth down again and leave the
    // mouse pointer showing.
    EXPECT_TRUE(ui().console.screen() == before);
    EXPECT_EQ(depth, 0);
    EXPECT_TRUE(ui().console.pointerShown());
}

TEST_F(ShowHelpTest, OtherTopicsOfferTheHelpMenuAtColumnFiftyFour) {
    script().Then([&] {
        EXPECT_EQ(session.TextAt(3, 54, 19), "SPECIFIC TOPIC     ");
        EXPECT_EQ(session.TextAt(4, 54, 19), "General Information");
        EXPECT_EQ(session.TextAt(5, 54, 10), "About Help");
    });
    // The text is centred on column 39 by its longest line: "  Type the path." has 16 characters,
    // so it starts at 39 - 8 = 31, and the title is padded to the same 16.
    script().Keys({"Enter"}).Then([&] {
        EXPECT_EQ(session.TextAt(3, 31, 16), "CREATE FILE     ");
        EXPECT_EQ(session.TextAt(5, 31, 16), "  Type the path.");
    });
    script().Keys({"Esc"});
    Show(5);
}

TEST_F(ShowHelpTest, TopicTwentyAndAMissingFileShowWithoutTrouble) {
    // Topic 20 shows its text at once, without the help menu. Twelve characters start at 39 - 6 =
    // 33.
    script().Then([&] { EXPECT_EQ(session.TextAt(3, 33, 12), "NO DATA FILE"); }).Keys({"Enter"});
    Show(20);
    std::filesystem::remove(session.directory() / "HELP.20");
    // With no text the width is 0, the text column is 39 and the two corners of the frame meet at
    // 38 and 39.
    script().Then([&] { EXPECT_EQ(session.Utf8At(2, 38, 2), "╔╗"); }).Keys({"F1"});
    Show(20);
    EXPECT_FALSE(std::filesystem::exists(session.directory() / "HELP.20"));
}

TEST_F(ShowHelpTest, GeneralInformationDoesNotChangeTheCallersTopic) {
    // The second menu entry shows HELP.1. The next Alt-H must offer topic 5 again, not the topic
    // just read.
    script().Keys({"Alt-H", "Down", "Enter"}).Then([&] { EXPECT_EQ(session.TextAt(3, 35, 9), "MAIN MENU"); });
    script().Keys({"Esc", "Alt-H", "Enter"}).Then([&] { EXPECT_EQ(session.TextAt(3, 31, 11), "CREATE FILE"); });
    script().Keys({"Esc", "Tab"});
    // The field returns the Tab alone, so the keys spent in help have not leaked into it.
    EXPECT_EQ(ui::EditField(ui(), 20, 41, 5, 5), "\t");
}

TEST_F(ShowHelpTest, ViewersNestThreeDeep) {
    int deepest = 0;
    // Alt-H inside each help menu opens topic 10 inside it; the fourth does nothing.
    script().Keys({"Alt-H"}).Then([&] { deepest = std::max(deepest, depth); });
    script().Keys({"Alt-H"}).Then([&] { deepest = std::max(deepest, depth); });
    script().Keys({"Alt-H"}).Then([&] {
        deepest = std::max(deepest, depth);
        // Show(5) and three Alt-H make four requests, but the depth stays at 3, so three Esc are
        // enough to close everything.
        EXPECT_EQ(opened, 4);
    });
    script().Keys({"Esc", "Esc", "Esc"});
    Show(5);
    EXPECT_EQ(deepest, 3);
    EXPECT_EQ(depth, 0);
}

}  // namespace
