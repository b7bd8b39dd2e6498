// Books another program has open: this one quits or only looks, changes nothing of them and
// undoes nothing of theirs; a lock whose holder has gone is taken over without a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "store/books_lock.h"
#include "store/create_data_file.h"
#include "store/dos_path.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// Both sides of every lock live in the test process, so the holder named on the screen has the
// test's own process number.
const std::string kPid = std::to_string(::getpid());

// The lock in `other` lasts until it is reset or the fixture ends. It is declared after the
// session and therefore destroyed first, so the lock is given up before the session goes.
class BooksLockTest : public ::testing::Test {
protected:
    BooksLockTest() { session.MakeBooks("12-01-2026"); }
    // Another program opens DATA\ first: the lock is taken through a file of its own.
    void OtherProgramOpens() {
        other = store::LockFile("DATA\\", true);
        ASSERT_TRUE(other.TakeBooks());
    }
    // Pays the amount out of the checking account to the account with the code ME, typed in lower
    // case. Books that can be changed then show -12.34 for an amount of 12.34.
    void Pay(const std::string& amount) {
        script().Keys({"Alt-T", "Enter", "Enter"}).Type(amount).Keys({"Enter"}).Type("Rent").Keys({"Enter"});
        script().Type("me").Keys({"F9", "F9"});
    }
    ui::ScriptBackend& script() { return session.script(); }
    ScriptSession session;
    store::LockFile other;
};

TEST_F(BooksLockTest, BooksInUseAskToLookOnlyAndEscQuits) {
    OtherProgramOpens();
    // Taken once the lock is in place, so the lock's own file does not count as a change.
    const auto before = BooksSnapshot(session.directory());
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 24), "Books in use. Look only?");
        // The number of digits in a process number varies. Padding the text and cutting it at 36
        // characters keeps the comparison the same width and also checks that the rest of the row
        // is blank.
        EXPECT_EQ(session.TextAt(20, 2, 36), ("In use by process " + kPid + std::string(36, ' ')).substr(0, 36));
        EXPECT_EQ(session.TextAt(21, 2, 6), "since ");
        EXPECT_EQ(session.TextAt(22, 2, 34), "'Esc' will exit you from MERIDOLA.");
        EXPECT_EQ(session.TextAt(24, 28, 6), "F9:YES");
    });
    script().Keys({"Esc"});
    // Starts at a value the test does not expect, so the 0 checked below has to come from the run.
    int exitCode = -1;
    EXPECT_EQ(session.RunMeridola(&exitCode), Outcome::Quit);
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(BooksSnapshot(session.directory()), before);
}

TEST_F(BooksLockTest, LookingOnlyRefusesEveryChangeWithWhoHoldsTheBooks) {
    OtherProgramOpens();
    // A change the other program is making: its journal is not this program's to undo.
    session.WriteFile("DATA/CHANGE.JNL", "MERIDOLA CHANGE JOURNAL 1\n");
    // The snapshot includes the journal written above, so undoing or removing it would show as a
    // difference.
    const auto before = BooksSnapshot(session.directory());
    script().Keys({"Esc", "F9", "Esc"});  // the welcome, look only, the date
    Pay("12.34");
    script().Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 36), ("In use by process " + kPid + std::string(36, ' ')).substr(0, 36));
        EXPECT_EQ(session.TextAt(20, 2, 6), "since ");
        // The time fills columns 8 to 23 and is passed over, as it differs from run to run.
        EXPECT_EQ(session.TextAt(20, 24, 13), ": look only. ");
    });
    script().Keys({"Alt-Q", "F9"});  // quitting writes no last-use date
    EXPECT_EQ(session.RunMeridola(), Outcome::Quit) << session.Screen();
    EXPECT_EQ(BooksSnapshot(session.directory()), before);
}

TEST_F(BooksLockTest, ALockWithoutAHolderIsTakenOverAndTheBooksAreChanged) {
    OtherProgramOpens();
    // Gives up the lock but leaves its file lying there, as the next line makes sure. The file
    // alone must not keep anyone out.
    other = {};  // a lock file left by a program that has ended
    ASSERT_TRUE(fs::exists(session.directory() / "DATA" / "BOOKS.LCK"));
    script().Keys({"Esc", "Esc"});
    Pay("12.34");
    script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(session.ReadFile("DATA/BOOKS.LCK").substr(0, kPid.size() + 1), kPid + " ");
        // Now this program holds them: another one cannot.
        store::LockFile second("DATA\\", true);
        EXPECT_FALSE(second.TakeBooks());
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    ASSERT_EQ(DayItems("DEC").size(), 1u);
    EXPECT_DOUBLE_EQ(AccountIn("DEC", "BAN", "CH").balance, -12.34);
}

TEST_F(BooksLockTest, ABackupIntoBooksAnotherProgramHoldsIsRefused) {
    fs::create_directories(store::HostPath("A:\\BACKUP\\"));
    store::WriteNewBooks(session.toolkit(), "A:\\BACKUP\\");
    session.console().ClearScreen();
    store::LockFile backup("A:\\BACKUP\\", true);
    ASSERT_TRUE(backup.TakeBooks());
    // Taken after the lock, for its file lies in the same folder.
    const auto before = FolderSnapshot(session.directory() / "A" / "BACKUP");
    script().Keys({"Esc", "Esc", "Alt-U", "Down", "Down", "Enter", "Down"}).Type("A:\\BACKUP");
    // The first F9 leaves the fields and the other two answer the questions.
    script().Keys({"F9", "F9", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 36), ("In use by process " + kPid + std::string(36, ' ')).substr(0, 36));
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(FolderSnapshot(session.directory() / "A" / "BACKUP"), before);
}

TEST_F(BooksLockTest, SelectNewFileMovesTheLock) {
    fs::create_directories(store::HostPath("OTHER\\"));
    store::WriteNewBooks(session.toolkit(), "OTHER\\");
    session.console().ClearScreen();
    session.WriteFile("DFILE.DAT", "\"DATA\\\"\r\n\"DATA\\\"\r\n\"OTHER\\\"\r\n");
    script().Keys({"Esc", "Esc"}).Then([&] {
        // This object is local to the step, so nothing of the attempt outlasts it.
        store::LockFile data("DATA\\", true);
        EXPECT_FALSE(data.TakeBooks()) << "DATA\\ is held";
    });
    // The last two Esc keys answer the welcome text and the date entry, which come again after the
    // switch.
    script().Keys({"Alt-U", "Enter", "Down", "Enter", "Esc", "Esc"}).Then([&] {
        EXPECT_NE(session.Screen().find("OTHER\\"), std::string::npos) << session.Screen();
        store::LockFile data("DATA\\", true);
        // Both halves are needed: the old books must be free for others as well as the new ones
        // held. The lock taken here ends with the step.
        EXPECT_TRUE(data.TakeBooks()) << "DATA\\ is given up";
        store::LockFile now("OTHER\\", true);
        EXPECT_FALSE(now.TakeBooks()) << "OTHER\\ is held";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

}  // namespace
