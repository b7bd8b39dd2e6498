/*
 * Drives the File Transfer and File Backup dialog from the menu to its closing message and
 * compares the files on both sides. Each test prepares books in DATA and usually a second set
 * under A:\BACKUP, queues keys and screen checks, and then lets RunMeridola work through them. A
 * full pass takes three F9 keys: one at the path fields and one at each of two questions. Effects
 * on files are mostly compared after the run, against a snapshot or against the source files.
 * FieldPath, which turns a field's text into a path, is also tested by itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "reports/journal_export.h"
#include "shell/backup_dialog.h"
#include "store/create_data_file.h"
#include "store/dos_path.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"
#include "ui/script_backend.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// A colour attribute is the foreground plus 16 times the background: this is 1 on 7, the reverse
// of the 7 on 1 found just before a field.
constexpr int kReverse = 1 + 16 * 7;

// Maps each file's path below root to its bytes, so two snapshots are equal when no file was
// added, removed or changed. Folders are not recorded, and a root that does not exist gives an
// empty map.
std::map<std::string, std::string> FolderSnapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    // The directory iterator throws on a folder that does not exist.
    if (!fs::exists(root)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        files[fs::relative(entry.path(), root).string()] = {std::istreambuf_iterator<char>(file), {}};
    }
    return files;
}

// A line of the left panel, blanks to its width.
std::string Padded(const std::string& text) { return text + std::string(37 - text.size(), ' '); }

TEST(FieldPath, IsTheWholeGivenPathUntilTheFieldIsEdited) {
    const std::string longPath = "/home/ann/books/2026/";
    // The field shows 16 characters. While they still match the start of the given path, that path
    // is returned in full; otherwise the blanks at both ends go and a backslash is added unless
    // the text already ends in a slash of either kind. Letter case stays as typed, and a blank
    // field gives an empty path.
    const std::tuple<std::string, std::string, std::string> cases[] = {
        {"/home/ann/books/", longPath, longPath},  // shown cut, read whole
        {"/home/ann/books2", longPath, "/home/ann/books2\\"},
        {"DATA\\           ", "DATA\\", "DATA\\"},
        {"  data          ", "DATA\\", "data\\"},
        {"A:\\BACKUP       ", "A:\\", "A:\\BACKUP\\"},
        {"B:/BACKUP/      ", "A:\\", "B:/BACKUP/"},
        {"                ", "A:\\", ""},
    };
    for (const auto& [field, given, path] : cases) EXPECT_EQ(shell::FieldPath(field, given), path) << field;
}

class BackupDialogTest : public ::testing::Test {
protected:
    BackupDialogTest() {
        session.WriteFile("HELP.20", "NO DATA FILE\r\n");
        session.WriteFile("HELP.15", "PATHS\r\n");
    }
    // Queues the two Esc keys last, so tests can add their own keys directly after this call.
    // Savings is one of the 4 accounts that the closing messages count.
    void StartWithBooks() {
        session.MakeBooks("12-01-2026");
        AddAccount("Savings", "SV", "BAN", 2500);
        MakeNewBooks("A:\\BACKUP\\");
        script().Keys({"Esc", "Esc"});  // the welcome text and the date entry
    }
    // The folder is made before the books are written into it. The console is cleared so that
    // nothing of this preparation is on the screen when the run starts.
    void MakeNewBooks(const std::string& books) {
        fs::create_directories(store::HostPath(books));
        store::WriteNewBooks(session.toolkit(), books);
        session.console().ClearScreen();
    }
    // The Utilities menu's File Transfer (mode 0) or File Backup (mode 1).
    void Open(int copyMode) {
        // One Down reaches File Transfer, the second menu entry, and two reach File Backup, the
        // third.
        script().Keys({"Alt-U", "Down"});
        if (copyMode == 1) script().Keys({"Down"});
        script().Keys({"Enter"});
    }
    void ToBackupDisk() { script().Keys({"Down"}).Type("A:\\BACKUP"); }
    ui::ScriptBackend& script() { return session.script(); }
    std::string Backup(const std::string& file) { return session.ReadFile(fs::path("A/BACKUP") / file); }
    ScriptSession session;
};

TEST_F(BackupDialogTest, WithoutADataFileBothShowHelpTwenty) {
    // The data folder exists but holds no books, which is a different case from a folder that is
    // missing.
    fs::create_directories(session.directory() / "DATA");
    script().Keys({"Esc", "Esc", "Esc"});  // welcome, date entry, help text 20 of start-up
    for (int copyMode : {0, 1}) {
        Open(copyMode);
        // copyMode is copied because the step runs in RunMeridola, when the loop and its variable
        // are gone.
        script().Then([&, copyMode] { EXPECT_EQ(session.TextAt(3, 33, 12), "NO DATA FILE") << copyMode; }).Keys({"Esc"});
    }
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(BackupDialogTest, TheFieldsShowTheDataDirectoryAndTheFloppy) {
    StartWithBooks();
    for (int copyMode : {0, 1}) {
        Open(copyMode);
        script().Then([&] {
            EXPECT_EQ(session.TextAt(19, 41, 38), "Source Path is      : DATA\\           ");
            EXPECT_EQ(session.TextAt(20, 41, 38), "Destination Path is : A:\\             ");
            // The label takes 22 characters from column 41, so the field covers columns 63 to 78.
            // Its first and last place are reversed, while column 62 just before it has the normal
            // colours.
            EXPECT_EQ(session.AttrAt(19, 63), kReverse);
            EXPECT_EQ(session.AttrAt(20, 78), kReverse);
            EXPECT_EQ(session.AttrAt(20, 62), 7 + 16 * 1);
            EXPECT_EQ(session.TextAt(24, 28, 9), "F9:RECORD");
            EXPECT_EQ(script().lastCursor.row, 19);
            EXPECT_EQ(script().lastCursor.column, 63);
        });
        script().Keys({"Down"}).Then([&] { EXPECT_EQ(script().lastCursor.row, 20); });
        script().Keys({"Up"}).Then([&] { EXPECT_EQ(script().lastCursor.row, 19); });
        script().Keys({"Alt-H", "Enter"}).Then([&] { EXPECT_NE(session.Screen().find("PATHS"), std::string::npos); });
        // The first Esc closes the help text and the second leaves the dialog.
        script().Keys({"Esc"});
        script().Keys({"Esc"}).Then([&] { EXPECT_EQ(session.TextAt(19, 41, 20), std::string(20, ' ')); });
    }
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(BackupDialogTest, BooksOnTheFirstFloppyAreProposedForTheSecond) {
    ScriptSession floppy("A:\\");
    fs::create_directories(floppy.directory() / "A");
    store::WriteNewBooks(floppy.toolkit(), "A:\\");
    floppy.script().Keys({"Esc", "Esc", "Alt-U", "Down", "Down", "Enter"}).Then([&] {
        EXPECT_EQ(floppy.TextAt(19, 63, 16), "A:\\             ");
        EXPECT_EQ(floppy.TextAt(20, 63, 16), "B:\\             ");
    });
    EXPECT_EQ(floppy.RunMeridola(), Outcome::ScriptEnded);
}

TEST_F(BackupDialogTest, ABackupAsksTwiceThenCopiesIntoTheBooksOfTheDisk) {
    StartWithBooks();
    Open(1);
    // Both paths typed without their final backslash.
    script().Type("data            ").Keys({"Down"}).Type("A:\\BACKUP").Keys({"F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 33), "Copy from 'data\\' to 'A:\\BACKUP\\'");
        EXPECT_EQ(session.TextAt(24, 2, 18), "'Esc' to cancel...");
        EXPECT_EQ(session.TextAt(24, 28, 6), "F9:YES");
        EXPECT_EQ(session.AttrAt(19, 2), 14 + 16 * 1);
    });
    // Enter does not answer the question; F9 is what leads on to the second one.
    script().Keys({"Enter", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 37), "If your backup disk is a floppy, then");
        EXPECT_EQ(session.TextAt(20, 2, 33), "insert the floppy disk now and   ");
        EXPECT_EQ(session.TextAt(21, 2, 31), "press 'f9' to begin backup. . .");
        EXPECT_EQ(session.AttrAt(21, 2), 14 + 16 * 1);
        EXPECT_EQ(session.TextAt(24, 28, 9), "F9:BACKUP");
        EXPECT_TRUE(Backup("JAN/DAY.DAT").size() <= 50) << "nothing copied yet";
    });
    script().Keys({"F9"}).Then([&] {
        // The end says what was copied, and where.
        EXPECT_EQ(session.TextAt(19, 2, 37), Padded("Backup of data\\ done,"));
        EXPECT_EQ(session.TextAt(20, 2, 37), Padded("copied to A:\\BACKUP\\:"));
        EXPECT_EQ(session.TextAt(21, 2, 37), Padded("4 accounts, 0 transactions,"));
        EXPECT_EQ(session.TextAt(22, 2, 37), Padded("0 bills."));
        EXPECT_EQ(session.TextAt(19, 41, 38), std::string(38, ' ')) << "the panels are redrawn";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(Backup("CAT.DAT"), session.ReadFile("DATA/CAT.DAT"));
    EXPECT_EQ(Backup("JUL/BAN.DAT"), session.ReadFile("DATA/JUL/BAN.DAT"));
    // Exactly two tones for the whole run, one for each question: neither the ignored Enter nor
    // the closing message adds one.
    const std::vector<ui::RecordedTone> questions = {{1397, 0.9}, {1397, 0.9}};
    EXPECT_EQ(script().tones, questions);
}

TEST_F(BackupDialogTest, EscAtTheFieldsOrEitherQuestionCopiesNothing) {
    StartWithBooks();
    // Taken after StartWithBooks, which itself writes books onto this disk.
    const auto disk = FolderSnapshot(session.directory() / "A");
    // Esc at the fields, at the first question and at the second. With both modes that makes six
    // rounds in one run, so each round also shows that the one before it left the dialog properly.
    const std::vector<std::vector<std::string>> answers = {{"Esc"}, {"F9", "Esc"}, {"F9", "F9", "Esc"}};
    for (int copyMode : {0, 1}) {
        for (const auto& keys : answers) {
            Open(copyMode);
            ToBackupDisk();
            for (const std::string& key : keys) script().Keys({key});
            script().Then([&] {
                EXPECT_EQ(session.TextAt(19, 2, 37), std::string(37, ' '));
                EXPECT_EQ(session.TextAt(21, 2, 37), std::string(37, ' '));
                EXPECT_EQ(session.TextAt(20, 41, 22), std::string(22, ' '));
            });
        }
    }
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(FolderSnapshot(session.directory() / "A"), disk);
}

TEST_F(BackupDialogTest, ALongDataDirectoryIsShownCutButCopiedWhole) {
    session.MakeBooks("12-01-2026");
    AddAccount("Savings", "SV", "BAN", 2500);
    MakeNewBooks("A:\\BACKUP\\");
    const std::string books = (session.directory() / "DATA").string() + "/";
    // Without this the test could pass on a path that fits the field and is never cut.
    ASSERT_GT(books.size(), 16u);
    // The first line names the books in use, here by their full host path, and the lines after it
    // list the known books.
    session.WriteFile("DFILE.DAT", "\"" + books + "\"\r\n\"" + books + "\"\r\n");
    script().Keys({"Esc", "Esc"});
    Open(1);
    script().Then([&] { EXPECT_EQ(session.TextAt(19, 63, 16), books.substr(0, 16)); });
    ToBackupDisk();
    script().Keys({"F9"}).Then([&] {
        // The opening words and the quote take 11 characters, so the compared text reaches to the
        // end of the whole path.
        EXPECT_EQ(session.TextAt(19, 2, 11 + static_cast<int>(books.size())), "Copy from '" + books);
    });
    script().Keys({"F9", "F9"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(Backup("CAT.DAT"), session.ReadFile("DATA/CAT.DAT"));
}

TEST_F(BackupDialogTest, AnEmptyFieldIsRefused) {
    StartWithBooks();
    Open(1);
    script().Keys({"Down"}).Type(std::string(16, ' ')).Keys({"F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(25, 41, 20), "A path must be given");
        EXPECT_EQ(script().tones.back(), (ui::RecordedTone{349, 0.7}));
        EXPECT_EQ(script().lastCursor.row, 20);
        EXPECT_EQ(session.TextAt(19, 2, 37), std::string(37, ' ')) << "no question";
    });
    script().Type("A:\\BACKUP").Keys({"Up"}).Then([&] {
        EXPECT_EQ(session.Utf8At(25, 41, 3), "═══") << "wiped when the field is left";
    });
    // The refusal does not end the dialog: once the path is filled in, the usual three F9 keys
    // carry the backup through.
    script().Keys({"F9", "F9", "F9"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(Backup("CAT.DAT"), session.ReadFile("DATA/CAT.DAT"));
}

TEST_F(BackupDialogTest, ADestinationWithoutMonthFoldersIsNotTakenForSuccess) {
    StartWithBooks();
    const auto disk = FolderSnapshot(session.directory() / "A");
    for (int copyMode : {0, 1}) {
        Open(copyMode);
        script().Keys({"F9", "F9", "F9"}).Then([&] {
            EXPECT_EQ(session.TextAt(19, 2, 31), "Data Disk Not created Properly.");
            EXPECT_EQ(session.TextAt(20, 2, 33), "Select 'Create File' under Create");
        });
    }
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(FolderSnapshot(session.directory() / "A"), disk);
}
TEST_F(BackupDialogTest, ATransferSaysWhatItMadeAndTheNewBooksAreOfTheNextYear) {
    StartWithBooks();  // on December 23, 2026
    Open(0);
    ToBackupDisk();
    script().Keys({"F9", "F9", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 37), Padded("Transfer done: the books of 2027"));
        EXPECT_EQ(session.TextAt(20, 2, 37), Padded("are in A:\\BACKUP\\."));
        EXPECT_EQ(session.TextAt(21, 2, 37), Padded("4 accounts open January with"));
        EXPECT_EQ(session.TextAt(22, 2, 37), Padded("December's balances; 0 bills to pay."));
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(Backup("LAST.DAT"), "01-01-2027");
    // The run ends with the script and not through Alt-Q, which would write a new last-use date
    // into DATA.
    EXPECT_EQ(session.ReadFile("DATA/LAST.DAT"), "12-01-2026") << "the books transferred keep theirs";
    // The year passed in is 2026 on purpose: the journal has to come out as 2027, from what the
    // new books say themselves.
    const reports::Journal journal = reports::ReadJournal("A:\\BACKUP\\", 2026);
    EXPECT_EQ(journal.year, 2027) << "the export dates the new books in their year";
    EXPECT_EQ(journal.lastMonth, 1) << "and takes only January's balances as reached";
}

TEST_F(BackupDialogTest, TheBooksInUseAreNeverTheirOwnDestination) {
    StartWithBooks();
    const auto books = BooksSnapshot(session.directory());
    for (int copyMode : {0, 1}) {
        Open(copyMode);
        script().Keys({"Down"}).Type("data").Keys({"F9", "F9", "F9"}).Then([&] {
            EXPECT_EQ(session.TextAt(19, 2, 35), "Source and destination are the same");
            EXPECT_EQ(session.TextAt(20, 2, 27), "folder: nothing was copied.");
        });
    }
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(BooksSnapshot(session.directory()), books);
}

TEST_F(BackupDialogTest, BooksRestoredOverTheBooksInUseAreReadAfresh) {
    StartWithBooks();
    // The payment is in DATA alone, so its disappearance shows that the books from the disk have
    // replaced it, on the screen and in the file.
    WriteDay("DEC", {Payment("23", "Rent", 100)});
    script().Keys({"Alt-R", "Enter"}).Then([&] { EXPECT_NE(session.Line(4).find("Rent"), std::string::npos); });
    Open(1);
    script().Type("A:\\BACKUP       ").Keys({"Down"}).Type("DATA\\").Keys({"F9", "F9", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 26), "Backup of A:\\BACKUP\\ done,");
        EXPECT_EQ(session.TextAt(20, 2, 16), "copied to DATA\\:");
        EXPECT_EQ(session.Line(4).find("Rent"), std::string::npos) << "the old list is gone";
    });
    script().Keys({"F1"}).Then([&] { EXPECT_EQ(session.TextAt(19, 41, 10), std::string(10, ' ')) << "nothing to edit"; });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    // The length is given because a string built from the bare literal would end at its first zero
    // byte and be empty.
    EXPECT_EQ(session.ReadFile("DATA/DEC/DAY.DAT").substr(0, 2), std::string("\0\0", 2));
}

}  // namespace
