#include <gtest/gtest.h>

#include "store/counted_file.h"
#include "store/fields.h"
#include "store/create_data_file.h"
#include "store/records.h"
#include "tests/harness/script_session.h"

namespace {

using testing_support::Outcome;
using testing_support::ScriptSession;
namespace fs = std::filesystem;

TEST(NewDataDirectoryPath, IsMadeInsideTheCurrentDirectoryOnItsDrive) {
    // Each row holds drive, name, current directory and expected path. C matches the start of
    // C:\WORK, so HOME goes below WORK; A does not, so HOME goes to the root of A. Upper case
    // comes after the comparison: c differs from C and gives C:\HOME\. Backslashes around a name
    // are not doubled, and an empty name leaves the drive's root.
    const std::tuple<const char*, const char*, const char*, const char*> cases[] = {
        {"C", "HOME", "C:\\WORK", "C:\\WORK\\HOME\\"},
        {"A", "HOME", "C:\\WORK", "A:\\HOME\\"},
        {"c", "home", "C:\\WORK", "C:\\HOME\\"},  // the letters are compared exactly
        {"C", "\\BOOKS\\", "C:\\", "C:\\BOOKS\\"},
        {"/", "Home", "/tmp/x", "/TMP/X\\HOME\\"},
        {"A", "", "C:\\WORK", "A:\\"},
    };
    for (const auto& [drive, name, current, path] : cases)
        EXPECT_EQ(store::NewDataDirectoryPath(drive, name, current), path) << drive << " " << name << " " << current;
}

class CreateFileTest : public ::testing::Test {
protected:
    CreateFileTest() {
        // Written before the program runs. Create File replaces the first line and adds to the
        // end; a test that needs another list overwrites this one.
        session.WriteFile("DFILE.DAT", "\"C:\\OLD\\\"\r\n\"C:\\OLD\\\"\r\n");
        // Welcome, then the main loop (no data directory), the Create menu's last line.
        script().Keys({"Esc", "Alt-C", "Up", "Enter"});
    }
    ui::ScriptBackend& script() { return session.script(); }
    // 50 is the record length of the month files; the catalogue is opened with 37 instead.
    int CountOf(const std::string& dosPath) { return store::CountedFile(dosPath, 50).Count(); }
    ScriptSession session;
};

TEST_F(CreateFileTest, TheDialogShowsTheCurrentDirectory) {
    script().Then([&] {
        EXPECT_EQ(session.TextAt(19, 41, 20), "Current Drive/Dir : ");
        EXPECT_EQ(session.TextAt(19, 61, 19), session.directory().string().substr(0, 19));
        EXPECT_EQ(session.Utf8At(19, 80, 1), "║") << "a long directory is cut at the panel's end";
        EXPECT_EQ(session.TextAt(20, 41, 21), "Data Disk Drive   : /");
        EXPECT_EQ(session.TextAt(21, 41, 28), "Data Directory    :         ");
        EXPECT_EQ(session.AttrAt(20, 61), 1 + 16 * 7) << "values in reverse";
        EXPECT_EQ(session.TextAt(24, 26, 9), "f9:CREATE");
        EXPECT_EQ(session.script().lastCursor.row, 20);
        EXPECT_EQ(session.script().lastCursor.column, 61);
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(CreateFileTest, F9MakesTheBooksAndStartsAgainInThem) {
    script().Type("A").Keys({"Down"}).Type("home").Keys({"F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(25, 4, 8), "A:\\HOME\\") << "the restart reads the new directory";
        EXPECT_EQ(session.TextAt(9, 35, 15), "M E R I D O L A");
    });
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 41, 36), "MERIDOLA was last used on 12-23-2026");
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);

    // The first line becomes the new directory, the old second line stays, and the new directory
    // is added at the end, so two lines become three.
    EXPECT_EQ(session.ReadFile("DFILE.DAT"), "\"A:\\HOME\\\"\r\n\"C:\\OLD\\\"\r\n\"A:\\HOME\\\"\r\n");
    const fs::path books = session.directory() / "A" / "HOME";
    EXPECT_EQ(session.ReadFile("A/HOME/LAST.DAT"), "12-23-2026");
    for (const char* month : {"JAN", "JUN", "DEC"}) {
        int files = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(books / month)) ++files;
        // Four empty files and three that start with one account, all checked below.
        EXPECT_EQ(files, 7) << month;
        for (const char* kind : {"CRC", "LIA", "AST", "DAY"})
            EXPECT_EQ(CountOf(std::string("A:\\HOME\\") + month + "\\" + kind + ".DAT"), 0) << month << kind;
        const std::tuple<const char*, const char*, const char*> starters[] = {
            {"BAN", "Checking Account", "CH"}, {"INC", "Misc Income", "CP"}, {"EXP", "Misc Expense", "ME"}};
        for (const auto& [kind, name, code] : starters) {
            store::CountedFile file(std::string("A:\\HOME\\") + month + "\\" + kind + ".DAT", 50);
            // An assertion, because Item(1) below needs a record to read.
            ASSERT_EQ(file.Count(), 1) << month << kind;
            const auto account = store::MonthAccount::Decode(file.Item(1));
            EXPECT_EQ(account.name, store::TextField(name, 24));
            EXPECT_EQ(account.code, code);
            EXPECT_EQ(account.balance, 0.0);
            EXPECT_EQ(account.monthTotal, 0.0);
        }
    }
    const std::string bank = session.ReadFile("A/HOME/JAN/BAN.DAT");
    // The length 3 is given because the middle byte is zero; without it the string would end after
    // its first byte.
    EXPECT_EQ(bank.substr(0, 3), std::string("\x01\x00\x20", 3));
    store::CountedFile catalogue("A:\\HOME\\CAT.DAT", 37);
    ASSERT_EQ(catalogue.Count(), 4);
    EXPECT_EQ(store::CatalogueItem::Decode(catalogue.Item(1)).code, "CH");
    const auto group = store::CatalogueItem::Decode(catalogue.Item(4));
    EXPECT_EQ(group.name, store::TextField("Group Catagories", 24));
    EXPECT_EQ(group.code, "GO");
    EXPECT_EQ(group.kind, "GRP");
}

TEST_F(CreateFileTest, ADirectoryAlreadyListedIsNotListedTwice) {
    session.WriteFile("DFILE.DAT", "\"C:\\OLD\\\"\r\n\"A:\\HOME\\\"\r\n\"C:\\OLD\\\"\r\n");
    script().Type("A").Keys({"Down"}).Type("HOME").Keys({"F9"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(session.ReadFile("DFILE.DAT"), "\"A:\\HOME\\\"\r\n\"A:\\HOME\\\"\r\n\"C:\\OLD\\\"\r\n");
}

TEST_F(CreateFileTest, AnExistingNameIsToldInWordsAndTheFormStays) {
    // This text is no catalogue, so any rewriting of the file would show in the comparison after
    // the run.
    session.WriteFile("A/HOME/CAT.DAT", "the old books");
    const std::string dfile = session.ReadFile("DFILE.DAT");
    script().Type("A").Keys({"Down"}).Type("HOME").Keys({"F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 37), "A:\\HOME\\ already exists" + std::string(14, ' '));
        EXPECT_EQ(script().tones.back(), (ui::RecordedTone{349, 0.5}));
        EXPECT_EQ(session.TextAt(21, 41, 20), "Data Directory    : ") << "the form stays";
    });
    // Another name is taken at once.
    script().Type("WORK    ").Keys({"F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(9, 35, 15), "M E R I D O L A") << "made, and the program restarts";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(session.ReadFile("A/HOME/CAT.DAT"), "the old books");
    EXPECT_FALSE(fs::exists(session.directory() / "A" / "HOME" / "LAST.DAT"));
    EXPECT_FALSE(fs::exists(session.directory() / "A" / "HOME" / "JAN"));
    EXPECT_EQ(session.ReadFile("DFILE.DAT"), "\"A:\\WORK\\\"\r\n" + dfile.substr(dfile.find('\n') + 1) + "\"A:\\WORK\\\"\r\n");
    EXPECT_EQ(CountOf("A:\\WORK\\JAN\\BAN.DAT"), 1);
}

TEST_F(CreateFileTest, EscCreatesNothingAndStillStartsAgain) {
    // Up moves off the name with NEW already typed, so Esc meets a filled form and must still
    // write nothing.
    script().Type("A").Keys({"Down"}).Type("NEW").Keys({"Up", "Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(9, 35, 15), "M E R I D O L A");
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_FALSE(fs::exists(session.directory() / "A" / "NEW"));
    EXPECT_EQ(session.ReadFile("DFILE.DAT"), "\"C:\\OLD\\\"\r\n\"C:\\OLD\\\"\r\n");
}

}  // namespace
