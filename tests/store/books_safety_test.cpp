// The books under faults the program meets in use: books the user may not write, a
// Create File that fails half way, a change a kill left half made, transactions whose
// bytes the list window cannot show, damaged files.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>

#include "store/change_journal.h"
#include "store/counted_file.h"
#include "store/damage_notices.h"
#include "store/fields.h"
#include "store/file_faults.h"
#include "store/records.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"
#include "ui/dos_error.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// The books of a session, file by file.
std::map<std::string, std::string> Books(const ScriptSession& session) { return BooksSnapshot(session.directory()); }

// Starts each test with books made on one date and a script that already passes the opening
// screens. Keys and Then steps queue up in the order they are added and take effect while
// RunMeridola runs, so checks inside Then see the screen as it is at that point.
class BooksSafetyTest : public ::testing::Test {
protected:
    BooksSafetyTest() {
        session.MakeBooks("12-01-2026");
        script().Keys({"Esc", "Esc"});  // the welcome text and the date entry
    }
    // Some tests ask for far more failures than they use up, so the remainder has to be removed
    // before another test opens a file.
    ~BooksSafetyTest() override { store::ClearFileFaults(); }
    ui::ScriptBackend& script() { return session.script(); }
    // A payment from Check # of the cheque register: the amount, the memo and "ME", recorded.
    void Record(const std::string& amount, const std::string& memo) {
        // Only adds to the script. The payment is entered when RunMeridola gets this far, so a
        // fault meant to hit it must be queued with Then before this call, or set up before the
        // run.
        script().Keys({"Enter"}).Type(amount).Keys({"Enter"}).Type(memo).Keys({"Enter"}).Type("ME").Keys({"F9", "F9"});
    }
    ScriptSession session;
};

// Reading has to work without write access, so the list appears without an error and the refusal
// comes with the first recording.
TEST_F(BooksSafetyTest, ReadOnlyBooksAreShownAndOnlyAChangeIsRefused) {
    WriteDay("DEC", {Payment("23", "Rent", 100)});
    const auto books = Books(session);
    // Queued behind the opening keys, so the start still finds the books writable. The high count
    // makes later attempts fail as well, not just the first.
    script().Then([] { store::InjectFileFault(store::FileCall::OpenForWriting, EACCES, 1000); });
    script().Keys({"Alt-T", "Enter"}).Then([&] {
        EXPECT_EQ(session.TextAt(4, 2, 30), "    23 CH ME      Rent        ") << "the month is listed";
        EXPECT_EQ(session.TextAt(22, 2, 20), std::string(20, ' ')) << "without a word";
    });
    Record("50", "Gas");
    script().Then([&] {
        EXPECT_EQ(session.TextAt(23, 2, 16), "Error number  75") << "the change is refused";
    });
    script().Keys({"Esc"});
    int exitCode = 0;
    EXPECT_EQ(session.RunMeridola(&exitCode), Outcome::Quit);
    EXPECT_EQ(Books(session), books) << "nothing of the books changed";
}

// Works without the fixture because it has to look at the screen after the first Esc, while the
// fixture has already queued two. Here the fault is set before the run, so the program meets it at
// the start and can give its notice there.
TEST(ReadOnlyBooks, SayItAtTheStartAndAtEveryChangeAndLetTheUserQuit) {
    ScriptSession session;
    session.MakeBooks("12-01-2026");
    const auto books = Books(session);
    store::InjectFileFault(store::FileCall::OpenForWriting, EROFS, 1000);
    session.script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(22, 2, 34), "The books are on a read-only disk;");
        EXPECT_EQ(session.TextAt(23, 2, 16), "changes refused.");
    });
    session.script().Keys({"Esc", "Alt-T", "Enter", "Enter"}).Type("50").Keys({"Enter"}).Type("Rent").Keys({"Enter"});
    session.script().Type("ME").Keys({"F9", "F9"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 34), "The books are on a read-only disk;");
        EXPECT_EQ(session.TextAt(20, 2, 16), "changes refused.");
    });
    session.script().Keys({"Alt-Q", "F9"});
    int exitCode = -1;
    EXPECT_EQ(session.RunMeridola(&exitCode), Outcome::Quit);
    // No fixture does this here, and most of the 1000 failures may still be waiting.
    store::ClearFileFaults();
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(session.farewell(), "") << "nothing was to be written";
    EXPECT_EQ(Books(session), books);
}

// A list line cannot hold these two records in full, so writing the file back from the lines would
// damage them. The recording of a third transaction must keep their original bytes.
TEST_F(BooksSafetyTest, UnchangedTransactionsAreStoredBackByteForByte) {
    // Bytes a list line cannot carry: an amount too large to show, and NUL bytes in a cut record.
    store::TransactionRecord huge = Payment("23", "Huge", std::numeric_limits<double>::infinity());
    std::string cut = Payment("23", "Cut", 7).Encode();
    cut.replace(20, 10, std::string(10, '\0'));
    WriteDay("DEC", {huge});
    {
        // The scope closes the file before it is read below. Append also raises the count, so the
        // damaged record is a regular item 2.
        store::CountedFile day("DATA\\DEC\\DAY.DAT", store::TransactionRecord::kLength);
        day.Append(cut);
    }
    const std::string before = session.ReadFile("DATA/DEC/DAY.DAT");
    script().Keys({"Alt-T", "Enter"});
    Record("50", "Gas");
    script().Keys({"Esc"});  // no cheque
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    const std::string after = session.ReadFile("DATA/DEC/DAY.DAT");
    // The count record and three transactions of 50 bytes make 200. Bytes 50 to 149 are the two
    // old records, which are compared undecoded.
    ASSERT_EQ(after.size(), 4u * 50);
    EXPECT_EQ(DayItems("DEC").size(), 3u);
    EXPECT_EQ(after.substr(50, 100), before.substr(50, 100)) << "both old records as they were read";
    EXPECT_TRUE(std::isinf(DayItems("DEC")[0].amount));
    EXPECT_EQ(DayItems("DEC")[2].description, store::TextField("Gas", 24));
}

// The journal left on disk by the killed run is what lets the next start restore the books, so the
// test needs two runs over the same files.
TEST_F(BooksSafetyTest, AChangeLeftHalfMadeByAKillIsUndoneAtTheNextStart) {
    const auto books = Books(session);
    script().Keys({"Alt-T", "Enter"}).Then([] { store::InjectFileCrash(store::FileCall::Write, 5); });
    Record("50", "Gas");
    // The injected crash ends the process that meets it, so the run happens in a child. The fault
    // is set by the script inside the child and does not exist in the parent.
    const pid_t child = ::fork();
    if (child == 0) {
        // Reached only if the crash did not happen. The exit status 0 then fails the check for 137
        // below, and _exit keeps the child from running the destructors and the remaining tests.
        session.RunMeridola();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 137);
    // These two checks make sure the crash fell in the middle of the change. Without a journal and
    // altered books, the restored state below would prove nothing.
    ASSERT_TRUE(fs::exists(session.directory() / "DATA" / std::string(store::kJournalName)));
    ASSERT_NE(Books(session), books);

    // Takes over the files of the killed session instead of making new books, and has its own
    // empty script, so the opening Esc keys are given again.
    ScriptSession next(ScriptSession::NextStart{}, session);
    next.script().Keys({"Esc"}).Then([&] {
        EXPECT_EQ(next.TextAt(22, 2, 32), "An unfinished change was undone.");
        EXPECT_EQ(next.TextAt(19, 41, 36), "MERIDOLA was last used on 12-01-2026");
    });
    next.script().Keys({"Esc"}).Then([&] { EXPECT_EQ(next.TextAt(22, 2, 32), std::string(32, ' ')); });
    EXPECT_EQ(next.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_FALSE(fs::exists(next.directory() / "DATA" / std::string(store::kJournalName)));
    EXPECT_EQ(Books(next), books);
}

// Forty writes succeed before the disk is full, so there are already new files to remove when the
// error comes. DFILE.DAT must not list the new books before they are complete.
TEST_F(BooksSafetyTest, ACreateFileThatFailsHalfWayLeavesNothingOfTheNewBooks) {
    const std::string dfile = session.ReadFile("DFILE.DAT");
    script().Keys({"Alt-C", "Up", "Enter"}).Type("A").Keys({"Down"}).Type("NEW");
    // Set after the folder has been typed and just before F9 starts the creation, so the 40 writes
    // are counted from there.
    script().Then([] { store::InjectFileFault(store::FileCall::Write, ENOSPC, 1, 40); }).Keys({"F9"});
    script().Then([&] { EXPECT_EQ(session.TextAt(22, 2, 30), "Disk is full. Replace with a  "); });
    script().Keys({"Esc"});
    int exitCode = 0;
    EXPECT_EQ(session.RunMeridola(&exitCode), Outcome::Quit);
    EXPECT_EQ(exitCode, 1);
    EXPECT_FALSE(fs::exists(session.directory() / "A" / "NEW")) << "the new folder and all in it are gone";
    EXPECT_EQ(session.ReadFile("DFILE.DAT"), dfile) << "the list names no half-made books";
}

// The count says 400 and two records are there. The notice comes when the month is opened, the
// file stays untouched until then, and a recording afterwards adds to the two items that exist.
TEST_F(BooksSafetyTest, ADamagedMonthIsNamedOnceAndItsItemsAreUsed) {
    std::string day = store::EncodeCount(400) + std::string(47, ' ');
    day += Payment("23", "Rent", 100).Encode() + Payment("23", "Gas", 30).Encode();
    session.WriteFile("DATA/DEC/DAY.DAT", day);
    script().Keys({"Alt-T", "Enter"}).Then([&] {
        EXPECT_EQ(session.TextAt(25, 41, 38), "DEC\\DAY.DAT is damaged: holds 2 of 400");
        EXPECT_EQ(session.AttrAt(25, 41), 14 + 16 * 1) << "in the highlight";
        EXPECT_EQ(script().tones.back(), (ui::RecordedTone{1397, 0.9}));
        EXPECT_EQ(session.TextAt(5, 2, 30), "    23 CH ME      Gas         ") << "the items there are listed";
        EXPECT_EQ(session.ReadFile("DATA/DEC/DAY.DAT"), day) << "not written before the user is told";
    });
    Record("50", "Food");
    script().Keys({"Esc", "Esc"}).Then([&] { EXPECT_EQ(DayItems("DEC").size(), 3u); });
    script().Keys({"Alt-T", "Enter"}).Then([&] {
        // Eleven characters cover the place where the notice would begin with "DEC\\DAY.DAT"; the
        // second opening shows the frame there instead.
        EXPECT_EQ(session.TextAt(25, 41, 11), std::string(11, '\xcd')) << "told once";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

// If a negative count were taken as an empty file, the next payment would become item 1 and
// overwrite Rent. The new item has to go behind the records that are really there, as number 3.
TEST_F(BooksSafetyTest, ACountBelowZeroKeepsEveryRecordThereThroughTheNextRecording) {
    std::string day = std::string("\xfe\xff ", 3) + std::string(47, ' ');  // -2
    day += Payment("23", "Rent", 100).Encode() + Payment("23", "Gas", 30).Encode();
    session.WriteFile("DATA/DEC/DAY.DAT", day);
    script().Keys({"Alt-T", "Enter"}).Then([&] {
        EXPECT_EQ(session.TextAt(25, 41, 37), "DEC\\DAY.DAT is damaged: holds 2 of -2");
        EXPECT_EQ(session.TextAt(4, 2, 30), "    23 CH ME      Rent        ");
        EXPECT_EQ(session.TextAt(5, 2, 30), "    23 CH ME      Gas         ");
    });
    Record("50", "Food");
    script().Keys({"Esc"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    const auto items = DayItems("DEC");
    ASSERT_EQ(items.size(), 3u) << "no record that was readable is lost";
    EXPECT_EQ(items[0].description, store::TextField("Rent", 24));
    EXPECT_EQ(items[1].description, store::TextField("Gas", 24));
    EXPECT_EQ(items[2].description, store::TextField("Food", 24));
}

// The month can still be opened, with a notice, but a payment cannot be stored. Since it also
// posts to other files, these must be back in their former state when the refusal is shown.
TEST_F(BooksSafetyTest, AFolderInPlaceOfAFileIsNamedAndRefusesTheChange) {
    fs::remove(session.directory() / "DATA" / "DEC" / "DAY.DAT");
    fs::create_directory(session.directory() / "DATA" / "DEC" / "DAY.DAT");
    // Taken after the file was replaced by a folder, so the comparison below covers just what the
    // refused change did.
    const auto books = Books(session);
    script().Keys({"Alt-T", "Enter"}).Then([&] {
        EXPECT_EQ(session.TextAt(25, 41, 32), "DEC\\DAY.DAT is damaged: a folder");
    });
    Record("50", "Food");
    script().Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 33), "DEC\\DAY.DAT is a folder, not a   ");
        EXPECT_EQ(session.TextAt(20, 2, 28), "file; the change is refused.");
        EXPECT_EQ(Books(session), books) << "the postings went with the change";
    });
    // The program goes on, back in its main loop.
    script().Keys({"Alt-Q"}).Then([&] { EXPECT_EQ(session.TextAt(19, 2, 27), "Do you really want to QUIT?"); });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

// Under DATA the leftovers go although they were written just now. Beside it the age decides,
// because another program may be at work on such a file.
TEST_F(BooksSafetyTest, StraysOfAReplacementCutShortGoAtTheNextStart) {
    session.WriteFile("DATA/DEC/DAY.DAT.$$$", "half");
    session.WriteFile("DATA/CAT.DAT.$$$", "half");
    session.WriteFile("MXSCRN.DAT.$$$", "half");
    session.WriteFile("DFILE.DAT.$$$", "another program is writing it now");
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    // Made five minutes old to count as abandoned. DFILE.DAT.$$$ keeps its fresh time and has to
    // survive.
    fs::last_write_time(session.directory() / "MXSCRN.DAT.$$$", old);
    script().Then([&] {
        EXPECT_FALSE(fs::exists(session.directory() / "DATA" / "DEC" / "DAY.DAT.$$$"));
        EXPECT_FALSE(fs::exists(session.directory() / "DATA" / "CAT.DAT.$$$"));
        EXPECT_FALSE(fs::exists(session.directory() / "MXSCRN.DAT.$$$"));
        EXPECT_TRUE(fs::exists(session.directory() / "DFILE.DAT.$$$")) << "a minute old at most: left alone";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
}

// Append writes the item first and the count last. If it stops in between, the old count still
// describes the file and the new bytes lie beyond the last item.
TEST(CountedFileSafety, AnAppendCutShortLeavesTheCountAsItWas) {
    ScriptSession session;
    session.WriteFile("DAY.DAT", store::EncodeCount(1) + std::string(47, ' ') + std::string(50, 'a'));
    store::InjectFileFault(store::FileCall::Write, ENOSPC, 1, 1);  // the item, then the count fails
    {
        // The scope ends this object before the file is opened again, so the count below comes
        // from the disk and not from its memory.
        store::CountedFile file("DAY.DAT", 50);
        EXPECT_THROW(file.Append(std::string(50, 'b')), ui::DosError);
    }
    store::ClearFileFaults();
    store::CountedFile file("DAY.DAT", 50);
    EXPECT_EQ(file.Count(), 1);
    EXPECT_EQ(file.Item(1), std::string(50, 'a'));
}

// The folder is named for month files only and in capitals: "Jan\\BAN.DAT" becomes "JAN\\BAN.DAT",
// while CAT.DAT stands without HOME. A cut record is mentioned if the numbers agree; otherwise the
// figures take its place.
TEST(DamageNotice, NamesTheFileAndWhatItHolds) {
    // Words are dropped in two steps. For REMIND.DAT with 2 of 400 the full text has 41
    // characters, and leaving out "is" brings it to 38. With 32767 of -32768 that form would still
    // have 45, so "holds" goes too and 39 remain.
    const std::tuple<const char*, int, int, bool, const char*> cases[] = {
        {"DATA\\DEC\\DAY.DAT", 2, 400, false, "DEC\\DAY.DAT is damaged: holds 2 of 400"},
        {"C:\\HOME\\Jan\\BAN.DAT", 0, -3, false, "JAN\\BAN.DAT is damaged: holds 0 of -3"},
        {"C:\\HOME\\CAT.DAT", 5, 5, true, "CAT.DAT is damaged: cut record"},
        {"C:\\HOME\\CAT.DAT", 5, 9, true, "CAT.DAT is damaged: holds 5 of 9"},
        // Too long for the row: words go, never the figures.
        {"C:\\HOME\\DEC\\REMIND.DAT", 2, 400, false, "DEC\\REMIND.DAT damaged: holds 2 of 400"},
        {"C:\\HOME\\DEC\\DAY.DAT", 6, -32768, false, "DEC\\DAY.DAT damaged: holds 6 of -32768"},
        {"C:\\HOME\\DEC\\REMIND.DAT", 32767, -32768, false, "DEC\\REMIND.DAT damaged: 32767 of -32768"},
    };
    for (const auto& [path, held, count, cut, notice] : cases) {
        EXPECT_EQ(store::DamageNotice(path, held, count, cut), notice) << path;
        EXPECT_LE(store::DamageNotice(path, held, count, cut).size(), store::kNoticeWidth) << path;
    }
}

}  // namespace
