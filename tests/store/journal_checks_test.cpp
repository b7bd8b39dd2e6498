// A journal is applied only when every entry of it stays inside its own books and fits
// their files: a hostile or damaged CHANGE.JNL changes nothing, inside the books or out,
// and the books open to look only, with a message that names the journal and its fault.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "store/books_lock.h"
#include "store/change_journal.h"
#include "store/dos_path.h"
#include "store/journal_reader.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"
#include "ui/dos_error.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;
using store::JournalEntry;
using Type = store::JournalEntryType;

// One whole record of DEC/BAN.DAT, 50 bytes long. The cases below place it at good and bad
// offsets.
const std::string kRecord(50, 'x');

// A journal of the books named `books` holding `entries` after its header.
std::string Journal(const std::string& books, const std::vector<JournalEntry>& entries) {
    // The header comes first and the entry naming the books second, because a journal whose first
    // entry names no books is refused. The case "no books named" therefore puts its bytes together
    // by hand instead of calling this.
    std::string bytes(store::JournalHeader());
    bytes += store::EncodeJournalEntry({Type::Books, true, 0, books, {}});
    for (const JournalEntry& entry : entries) bytes += store::EncodeJournalEntry(entry);
    return bytes;
}

// Worked out at each call and not kept as a constant, since a journal must name the books of the
// session that reads it. With any other name it would be refused before its entries were judged.
std::string BooksName() { return store::BooksNameOf(store::HostPath("DATA\\")); }

// Books with three month files swapped for things a journal must be judged against: a link that
// leaves the books, a link that stays inside them, and a folder under a file's name. The tests
// hand journal bytes straight to Read, or put something in place of CHANGE.JNL.
class JournalReaderTest : public ::testing::Test {
protected:
    JournalReaderTest() {
        session.MakeBooks();
        session.WriteFile("OUTSIDE/victim.txt", "precious");
        // The real file has to go first, because create_symlink fails on a name that exists. The
        // same holds for the other two swaps.
        fs::remove(data() / "JAN" / "CRC.DAT");
        fs::create_symlink(session.directory() / "OUTSIDE" / "victim.txt", data() / "JAN" / "CRC.DAT");
        fs::remove(data() / "MAR" / "LIA.DAT");
        // A relative target is resolved from the folder that holds the link, here DATA/MAR, so
        // this one leads to DATA/FEB/LIA.DAT and stays inside the books.
        fs::create_symlink("../FEB/LIA.DAT", data() / "MAR" / "LIA.DAT");
        fs::remove(data() / "DEC" / "AST.DAT");
        fs::create_directory(data() / "DEC" / "AST.DAT");
    }
    fs::path data() const { return session.directory() / "DATA"; }
    // Nothing is read from a CHANGE.JNL on disk here; the bytes are judged against the folder and
    // name of this session's books.
    store::JournalReading Read(const std::string& bytes) { return store::ReadJournal(bytes, data(), BooksName()); }
    ScriptSession session;
};

TEST_F(JournalReaderTest, EachFaultOfAnEntryRefusesTheWholeJournal) {
    // The line break is part of each message: the screen shows the two halves on two rows, as the
    // start-up test below checks.
    const std::string outside = "CHANGE.JNL: a path outside the\nbooks; changes refused.";
    const std::string notOfBooks = "CHANGE.JNL names a file that is\nnot of the books; changes refused.";
    const std::string pastItsFile = "CHANGE.JNL: an offset past its\nfile; changes refused.";
    const std::string wrongSize = "CHANGE.JNL: a record of the wrong\nsize; changes refused.";
    const std::string linkOut = "CHANGE.JNL: a path that links out\nof the books; changes refused.";
    const std::string notAFile = "CHANGE.JNL names a folder or a\ndevice; changes refused.";
    const std::string victim = (session.directory() / "OUTSIDE" / "victim.txt").string();
    // Gives DEC/BAN.DAT a length of 100, which is two records of 50. Offsets 0 and 50 then fit,
    // 100 is past the end and 25 falls between records. Cases that need a good length put this
    // entry first.
    const JournalEntry length{Type::Length, true, 100, "DEC/BAN.DAT", {}};
    struct Case {
        const char* what;
        std::vector<JournalEntry> entries;
        // Empty where the journal must be accepted.
        std::string refusal;
    };
    // A record is measured against the length given earlier in the same journal, so one with no
    // length before it is refused, and so is one after an Image entry has replaced the file. The
    // case of 2^40 declares a length of 2^41, so its offset is below the declared length and must
    // be refused all the same. Those shifts need 1LL, as a 32-bit int cannot hold the result.
    const Case cases[] = {
        {"a sound change", {length, {Type::Record, true, 50, "DEC/BAN.DAT", kRecord}, {Type::Folder, true, 0, "JAN", {}}}, ""},
        {"an absolute path", {{Type::Length, false, 0, victim, {}}}, outside},
        {"a way up", {{Type::Image, true, 0, "JAN/../../OUTSIDE/victim.txt", "gone"}}, outside},
        {"a folder of the books made outside them", {{Type::Folder, true, 0, "../OUTSIDE", {}}}, outside},
        {"the lock file", {{Type::Length, false, 0, "BOOKS.LCK", {}}}, notOfBooks},
        {"a file the program keeps nowhere", {{Type::Image, true, 0, "JAN/NOTES.TXT", "x"}}, notOfBooks},
        {"an empty name on the way", {{Type::Image, true, 0, "JAN//BAN.DAT", "x"}}, notOfBooks},
        {"a folder that is no month", {{Type::Folder, true, 0, "JAN/X", {}}}, notOfBooks},
        {"a month file linking out", {{Type::Length, true, 0, "JAN/CRC.DAT", {}}}, linkOut},
        {"a month file linking inside the books", {{Type::Length, true, 0, "MAR/LIA.DAT", {}}}, ""},
        {"a folder where a file was", {{Type::Length, true, 50, "DEC/AST.DAT", {}}}, notAFile},
        {"a record before its file's length", {{Type::Record, true, 0, "DEC/BAN.DAT", kRecord}}, pastItsFile},
        {"a record past its file's length", {length, {Type::Record, true, 100, "DEC/BAN.DAT", kRecord}}, pastItsFile},
        {"an offset of 2^40", {{Type::Length, true, 1LL << 41, "DEC/BAN.DAT", {}}, {Type::Record, true, 1LL << 40, "DEC/BAN.DAT", kRecord}}, pastItsFile},
        {"an offset between records", {length, {Type::Record, true, 25, "DEC/BAN.DAT", std::string_view(kRecord).substr(0, 25)}}, pastItsFile},
        {"a negative length", {{Type::Length, true, -1, "DEC/BAN.DAT", {}}}, pastItsFile},
        {"a record longer than the file's", {length, {Type::Record, true, 0, "DEC/BAN.DAT", std::string(51, 'x')}}, wrongSize},
        {"a record of a text file", {{Type::Length, true, 10, "PAYEES.TXT", {}}, {Type::Record, true, 0, "PAYEES.TXT", "x"}}, wrongSize},
        {"a record after the file was replaced", {length, {Type::Image, true, 0, "DEC/BAN.DAT", "old"}, {Type::Record, true, 0, "DEC/BAN.DAT", kRecord}}, pastItsFile},
    };
    for (const Case& c : cases) {
        const std::string bytes = Journal(BooksName(), c.entries);
        const store::JournalReading reading = Read(bytes);
        EXPECT_EQ(reading.refusal, c.refusal) << c.what;
        // One fault empties the whole list: a good length entry ahead of a bad record is not
        // handed back either. An accepted journal gives back as many entries as were put in, so
        // the entry naming the books is not counted.
        EXPECT_EQ(reading.entries.size(), c.refusal.empty() ? c.entries.size() : 0u) << c.what;
    }
}

TEST_F(JournalReaderTest, TheHeaderTheBooksAndTheEndOfTheJournal) {
    const std::string sound = Journal(BooksName(), {{Type::Length, true, 100, "DEC/BAN.DAT", {}}});
    const std::string done = Journal(BooksName(), {{Type::Length, true, 100, "DEC/BAN.DAT", {}}, {Type::Done, true, 0, {}, {}}});
    // Encoded like any other entry, so it is whole and only its kind is wrong. That makes it a
    // refusal, whereas a torn or damaged entry just ends the journal.
    const std::string unknownType = Journal(BooksName(), {{static_cast<Type>('X'), true, 0, "CAT.DAT", {}}});
    const std::string other = Journal("/somewhere/else/DATA", {{Type::Length, true, 100, "DEC/BAN.DAT", {}}});
    struct Case {
        const char* what;
        std::string bytes;
        std::string refusal;
        std::size_t entries;
        bool done;
    };
    // A journal cut off while being written is no fault: what stands before the cut counts. The
    // torn case adds the first 20 bytes of another entry to a sound journal and keeps the 1 entry
    // before them; the damaged one spoils its only counted entry and keeps 0. A journal marked
    // done gives 0 entries although a length stands before the mark, since nothing is left to
    // undo.
    const Case cases[] = {
        {"an empty file", "", "", 0, false},
        {"a header cut short", std::string(store::JournalHeader().substr(0, 10)), "", 0, false},
        {"a torn entry after a sound one", sound + sound.substr(store::JournalHeader().size(), 20), "", 1, false},
        {"a damaged checksum ends the journal", sound.substr(0, sound.size() - 1) + "?", "", 0, false},
        {"marked done", done, "", 0, true},
        {"garbage", "rm -rf / # not a journal at all", std::string(store::kNoJournalRefusal), 0, false},
        {"an older journal", "MERIDOLA CHANGE JOURNAL 1\n", std::string(store::kNoJournalRefusal), 0, false},
        {"an entry of no known kind", unknownType, std::string(store::kNoJournalRefusal), 0, false},
        {"the journal of other books", other, "CHANGE.JNL names other books;\nchanges refused.", 0, false},
        {"no books named", std::string(store::JournalHeader()) + store::EncodeJournalEntry({Type::Length, true, 0, "CAT.DAT", {}}),
         "CHANGE.JNL names other books;\nchanges refused.", 0, false},
    };
    for (const Case& c : cases) {
        const store::JournalReading reading = Read(c.bytes);
        EXPECT_EQ(reading.refusal, c.refusal) << c.what;
        EXPECT_EQ(reading.entries.size(), c.entries) << c.what;
        EXPECT_EQ(reading.done, c.done) << c.what;
    }
}

TEST_F(JournalReaderTest, ADeviceInPlaceOfTheJournalIsRefusedWithoutWaiting) {
    // Opening a pipe to read normally waits for a writer, and there is none here, so a plain open
    // would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo((data() / "CHANGE.JNL").c_str(), 0644), 0);
    try {
        store::RollBackUnfinishedChange("DATA\\");
        ADD_FAILURE() << "a pipe is no journal";
    } catch (const ui::DosError& error) {
        EXPECT_EQ(error.number(), store::kChangeRefused);
        // Compares the text; EXPECT_EQ on two char pointers would compare addresses.
        EXPECT_STREQ(error.what(), "CHANGE.JNL is not a plain file;\nchanges refused.");
    }
    // The pipe has to be removed before the link can take its name. The link leads to an ordinary
    // readable file, so it is refused for being a link and not for what it leads to.
    fs::remove(data() / "CHANGE.JNL");
    fs::create_symlink(session.directory() / "OUTSIDE" / "victim.txt", data() / "CHANGE.JNL");
    EXPECT_THROW(store::RollBackUnfinishedChange("DATA\\"), ui::DosError) << "nor a link";
    EXPECT_EQ(session.ReadFile("OUTSIDE/victim.txt"), "precious");
}

// A hostile journal at start-up: the books open to look only, the message says why at
// once and again at every change refused, and nothing changes inside the books or out.
TEST(HostileJournal, ChangesNothingAndTheBooksOpenToLookOnly) {
    struct Case {
        const char* what;
        // A function and not a ready string, because the program's folder and the name of its
        // books are known only once the case's session has been made.
        std::function<std::string(const fs::path& program)> journal;  // and what else it arranges
        std::string why;
    };
    const Case cases[] = {
        {"a path outside the books",
         [](const fs::path& program) {
             return Journal(BooksName(), {{Type::Image, true, 0, (program / "OUTSIDE" / "victim.txt").string(), "owned"}});
         },
         "CHANGE.JNL: a path outside the\nbooks; changes refused."},
        {"a way up out of the books",
         [](const fs::path&) { return Journal(BooksName(), {{Type::Length, false, 0, "../OUTSIDE/victim.txt", {}}}); },
         "CHANGE.JNL: a path outside the\nbooks; changes refused."},
        {"a huge offset",
         [](const fs::path&) {
             return Journal(BooksName(), {{Type::Length, true, 1LL << 41, "DEC/BAN.DAT", {}},
                                          {Type::Record, true, 1LL << 40, "DEC/BAN.DAT", kRecord}});
         },
         "CHANGE.JNL: an offset past its\nfile; changes refused."},
        {"garbage", [](const fs::path&) { return std::string(4000, '\x7f'); },
         std::string(store::kNoJournalRefusal)},
        {"the journal of other books",
         [](const fs::path&) {
             return Journal("/home/someone/DATA", {{Type::Length, true, 0, "DEC/BAN.DAT", {}}});
         },
         "CHANGE.JNL names other books;\nchanges refused."},
        {"a month file linking out of the books",
         [](const fs::path& program) {
             // The real file is swapped for the link before the journal is built. The expected
             // message names DEC\DAY.DAT, not CHANGE.JNL, unlike the one ReadJournal gives for
             // such a link in the test above.
             fs::remove(program / "DATA" / "DEC" / "DAY.DAT");
             fs::create_symlink(program / "OUTSIDE" / "victim.txt", program / "DATA" / "DEC" / "DAY.DAT");
             return Journal(BooksName(), {{Type::Image, true, 0, "DEC/DAY.DAT", "owned"}});
         },
         "DEC\\DAY.DAT links out of the\nbooks; changes refused."},
    };
    for (const Case& c : cases) {
        ScriptSession session;
        session.MakeBooks("12-01-2026");
        session.WriteFile("OUTSIDE/victim.txt", "precious");
        // The journal function may also change the books, so it runs after MakeBooks and before
        // the snapshot; otherwise its own changes would count as damage.
        session.WriteFile("DATA/CHANGE.JNL", c.journal(session.directory()));
        const auto before = FolderSnapshot(session.directory());
        // The text before the line break is expected on the upper row and the text after it on the
        // lower.
        const std::string first = c.why.substr(0, c.why.find('\n')), second = c.why.substr(c.why.find('\n') + 1);
        // Fills a message to the 36 columns that are compared, so leftovers of an older message
        // would show. The text must not be longer than 36: the subtraction is unsigned and would
        // wrap to a huge count.
        auto padded = [](const std::string& text) { return text + std::string(36 - text.size(), ' '); };
        session.script().Keys({"Esc"}).Then([&] {
            EXPECT_EQ(session.TextAt(22, 2, 36), padded(first)) << c.what;
            EXPECT_EQ(session.TextAt(23, 2, 36), padded(second)) << c.what;
        });
        // Keys in a whole payment up to its recording, because the refusal is expected when the
        // change is made and not when the form is opened.
        session.script().Keys({"Esc", "Alt-T", "Enter", "Enter"}).Type("50").Keys({"Enter"}).Type("Rent");
        session.script().Keys({"Enter"}).Type("ME").Keys({"F9", "F9"}).Then([&] {
            EXPECT_EQ(session.TextAt(19, 2, 36), padded(first)) << c.what << ": the refused change says why";
            EXPECT_EQ(session.TextAt(20, 2, 36), padded(second)) << c.what;
        });
        session.script().Keys({"Alt-Q", "F9"});
        EXPECT_EQ(session.RunMeridola(), Outcome::Quit) << c.what << "\n" << session.Screen();
        // The snapshot covers the whole program folder, so the refused journal must still be there
        // unchanged and quitting must not have altered any file of the books.
        EXPECT_TRUE(FolderSnapshot(session.directory()) == before) << c.what << ": nothing changed, in the books or out";
        EXPECT_EQ(session.ReadFile("OUTSIDE/victim.txt"), "precious") << c.what;
    }
}

}  // namespace
