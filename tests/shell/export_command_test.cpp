// meridola --export: its arguments, where it writes, its failures, and books left as they were.
#include "shell/export_command.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "store/counted_file.h"
#include "store/fields.h"
#include "store/records.h"
#include "tests/harness/books.h"
#include "tests/harness/script_session.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

// What a run writes to a stream, kept in memory.
class Captured {
public:
    // open_memstream allocates the buffer itself and keeps the addresses of data_ and size_, which
    // it brings up to date only on a flush or a close.
    Captured() : stream_(open_memstream(&data_, &size_)) {}
    // Closing comes first because it flushes and may still move the buffer; after that the buffer
    // belongs to the caller and goes back with free.
    ~Captured() {
        std::fclose(stream_);
        std::free(data_);
    }
    // A copy would close the same stream and free the same buffer a second time.
    Captured(const Captured&) = delete;
    Captured& operator=(const Captured&) = delete;
    std::FILE* get() { return stream_; }
    // The flush makes data_ and size_ valid for what was written so far. The length comes from
    // size_, so a zero byte does not cut the text short.
    std::string text() {
        std::fflush(stream_);
        return {data_, size_};
    }

private:
    // data_ and size_ must stand before stream_: members are initialised in declaration order, and
    // these initialisers would otherwise overwrite what open_memstream has stored.
    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::FILE* stream_;
};

// Binary mode keeps the \r\n of a CSV as it is, so the result can be compared byte for byte. A
// file that cannot be opened gives an empty string, not an error.
std::string FileText(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The working directory for the length of a test.
class WorkingDirectory {
public:
    // before_ is filled in the initialiser list, ahead of the change of directory in the body; the
    // other way round it would remember the new directory.
    explicit WorkingDirectory(const fs::path& directory) : before_(fs::current_path()) { fs::current_path(directory); }
    // The working directory belongs to the whole process, so it has to be put back even when a
    // test returns early from a failed ASSERT.
    ~WorkingDirectory() { fs::current_path(before_); }
    WorkingDirectory(const WorkingDirectory&) = delete;
    WorkingDirectory& operator=(const WorkingDirectory&) = delete;

private:
    fs::path before_;
};

// Books DATA\ with one payment, the program directory found through $MERIDOLA_HOME.
class ExportCommandTest : public ::testing::Test {
protected:
    // The books must exist before WriteDay can put the payment into March. "Groceries" is the word
    // by which later tests recognise these books in an export.
    ExportCommandTest() {
        session.MakeBooks("12-01-2026");
        WriteDay("MAR", {Payment("05", "Groceries", 42.5)});
        environment.meridolaHome = session.directory().string();
    }

    struct Run {
        int code;
        std::string out, err;
    };
    // Each run gets two fresh streams, so nothing of an earlier run shows up in the result. The
    // texts are copied into Run before out and err are destroyed.
    Run Export(const std::vector<std::string>& words) {
        Captured out, err;
        const int code = shell::RunExport(words, environment, out.get(), err.get());
        return {code, out.text(), err.text()};
    }
    // Counts newlines, so a last line without one does not count: expecting 1 also demands that
    // the message ends its line.
    static int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

    ScriptSession session;
    store::HomeEnvironment environment;
};

TEST_F(ExportCommandTest, AWrongArgumentExitsWith2) {
    // No format, an unknown one, the right one in capitals, a word too many, and an option where
    // the file name would stand.
    const std::vector<std::string> cases[] = {{}, {"xml"}, {"LEDGER"}, {"ledger", "a.ledger", "more"}, {"csv", "--help"}};
    for (const auto& words : cases) {
        const Run run = Export(words);
        const std::string shown = words.empty() ? "(none)" : words[0];
        EXPECT_EQ(run.code, 2) << shown;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_EQ(Lines(run.err), 1) << run.err;
        // rfind with position 0 can match only at the very start, so this asks whether the text
        // begins with the prefix without searching the rest.
        EXPECT_EQ(run.err.rfind("meridola: ", 0), 0u) << run.err;
    }
    EXPECT_EQ(Export({"xml"}).err, "meridola: unknown export format 'xml' (ledger or csv)\n");
    // The last case must not have taken the option for the name of a file to create.
    EXPECT_FALSE(fs::exists("--help"));
}

TEST_F(ExportCommandTest, TheExportGoesToTheFileOrToStandardOutputAlike) {
    const fs::path folder = session.directory() / "out";
    fs::create_directories(folder);
    for (const std::string format : {"ledger", "csv"}) {
        // This output is the yardstick for the two other ways of writing below, so the test stops
        // here if it could not be made.
        const Run toOutput = Export({format});
        ASSERT_EQ(toOutput.code, 0) << toOutput.err;
        EXPECT_EQ(toOutput.err, "");
        EXPECT_NE(toOutput.out.find("Groceries"), std::string::npos) << format;
        EXPECT_EQ(Export({format, "-"}).out, toOutput.out) << "- is standard output";

        const fs::path file = folder / ("books." + format);
        // The temporary stream is closed at the end of this statement, so all the x's are on disk
        // before the export opens the file. Any left behind would make the comparison below fail.
        std::ofstream(file) << std::string(100000, 'x');  // an older, longer export is replaced whole
        const Run toFile = Export({format, file.string()});
        EXPECT_EQ(toFile.code, 0) << toFile.err;
        EXPECT_EQ(toFile.out, "");
        EXPECT_EQ(FileText(file), toOutput.out) << format;
    }
    EXPECT_EQ(Export({"csv"}).out.rfind("date,entry,cleared,tax,check,description,account,code,kind,amount\r\n", 0),
              0u);
    EXPECT_EQ(Export({"ledger"}).out.rfind("; The books DATA\\ of 2026", 0), 0u);
}

TEST_F(ExportCommandTest, ARelativeFileIsTheUsersNotTheProgramDirectorys) {
    const fs::path elsewhere = session.directory() / "elsewhere";
    fs::create_directories(elsewhere);
    // Stays in force to the end of the test, so the last check sees the directory as the export
    // left it.
    WorkingDirectory cwd(elsewhere);
    EXPECT_EQ(Export({"ledger", "books.ledger"}).code, 0);
    EXPECT_TRUE(fs::exists(elsewhere / "books.ledger"));
    EXPECT_FALSE(fs::exists(session.directory() / "books.ledger"));
    EXPECT_EQ(fs::current_path(), elsewhere) << "the export does not move into the program directory";
}

TEST_F(ExportCommandTest, OtherBooksAreExportedWithBooks) {
    fs::create_directories(session.directory() / "C");
    // The copy is made before March is rewritten in DATA, so "Groceries" is left only in OTHER and
    // "Only in DATA" only in DATA. Each word then tells which books were read.
    fs::copy(session.directory() / "DATA", session.directory() / "C" / "OTHER", fs::copy_options::recursive);
    WriteDay("MAR", {Payment("05", "Only in DATA", 42.5)});
    const std::string folder = (session.directory() / "C" / "OTHER").string();
    // The same folder is named twice, once as a DOS path on drive C, which lies in the folder C of
    // the program directory, and once as a host path. The option is also tried after and before
    // the format, with a blank and with an equals sign.
    for (const std::vector<std::string>& words : {std::vector<std::string>{"csv", "--books", "C:\\OTHER\\"},
                                                 std::vector<std::string>{"--books=" + folder, "csv"}}) {
        const Run run = Export(words);
        EXPECT_EQ(run.code, 0) << run.err;
        EXPECT_NE(run.out.find("Groceries"), std::string::npos);
        EXPECT_EQ(run.out.find("Only in DATA"), std::string::npos);
    }
    // A missing value and an empty one are the same mistake and get the same message.
    for (const std::vector<std::string>& words : {std::vector<std::string>{"csv", "--books"},
                                                 std::vector<std::string>{"csv", "--books="}}) {
        const Run run = Export(words);
        EXPECT_EQ(run.code, 2);
        EXPECT_EQ(run.err, "meridola: --books needs the folder of the books (try --help)\n");
    }
}

TEST_F(ExportCommandTest, WhatCannotBeDoneExitsWith1WithOneLineAndChangesNothing) {
    const fs::path empty = session.directory() / "empty";
    fs::create_directories(empty);
    struct Case {
        std::string what;
        // Kept as a function so that it runs in the loop, just before its own case, and not while
        // the table is built.
        std::function<void()> arrange;
        std::vector<std::string> words;
        std::string message;
    };
    // The first three cases fail on the state of the books, the others on the target. The target
    // spelled data/../DATA/JAN/x.csv shows that the check has to see through lower case and "..",
    // while the message repeats the path as it was given.
    const Case cases[] = {
        {"a program directory without DFILE.DAT",
         [&] { environment.meridolaHome = empty.string(); },
         {"ledger"},
         "meridola: no books yet: " + empty.string() + " has no DFILE.DAT (start meridola once)\n"},
        {"books not made",
         [&] { session.WriteFile("DFILE.DAT", "\"C:\\HOME\\\"\r\n"); },
         {"csv"},
         "meridola: the books C:\\HOME\\ are not made yet (Alt-C, Create File makes them)\n"},
        {"an unfinished change",
         [&] { session.WriteFile("DATA/CHANGE.JNL", "journal"); },
         {"ledger"},
         "meridola: the books DATA\\ hold an unfinished change; start meridola once to undo it\n"},
        {"a file of the books",
         [] {},
         {"ledger", (session.directory() / "DATA" / "CAT.DAT").string()},
         "meridola: " + (session.directory() / "DATA" / "CAT.DAT").string() +
             " is inside the books DATA\\; write the export somewhere else\n"},
        {"a new file inside the books",
         [] {},
         {"csv", (session.directory() / "data" / "../DATA/JAN/x.csv").string()},
         "meridola: " + (session.directory() / "data" / "../DATA/JAN/x.csv").string() +
             " is inside the books DATA\\; write the export somewhere else\n"},
        {"the program's own list of books",
         [] {},
         {"csv", (session.directory() / "DFILE.DAT").string()},
         "meridola: " + (session.directory() / "DFILE.DAT").string() + " is a file of the program directory " +
             session.directory().string() + "; write the export somewhere else\n"},
        {"a help text",
         [] {},
         {"csv", (session.directory() / "HELP.1").string()},
         "meridola: " + (session.directory() / "HELP.1").string() + " is a file of the program directory " +
             session.directory().string() + "; write the export somewhere else\n"},
        {"a file on the backup disk",
         [] {},
         {"ledger", (session.directory() / "a" / "BACKUP" / "x.ledger").string()},
         "meridola: " + (session.directory() / "a" / "BACKUP" / "x.ledger").string() +
             " is a file of the program directory " + session.directory().string() +
             "; write the export somewhere else\n"},
        {"a folder that is not there",
         [] {},
         {"ledger", (session.directory() / "no" / "x.ledger").string()},
         "meridola: cannot write " + (session.directory() / "no" / "x.ledger").string() +
             ": No such file or directory\n"},
    };
    for (const Case& c : cases) {
        // Read before arrange, since one case overwrites DFILE.DAT; the end of the loop writes
        // this text back.
        const std::string dfile = session.ReadFile("DFILE.DAT");
        c.arrange();
        // Taken after arrange, so that only what the export itself does can count as a change.
        const auto before = BooksSnapshot(session.directory());
        const Run run = Export(c.words);
        EXPECT_EQ(run.code, 1) << c.what;
        EXPECT_EQ(run.err, c.message) << c.what;
        EXPECT_EQ(run.out, "") << c.what;
        EXPECT_EQ(BooksSnapshot(session.directory()), before) << c.what;
        EXPECT_FALSE(fs::exists(session.directory() / "C")) << c.what << ": no drive folder made";
        EXPECT_TRUE(fs::is_empty(empty)) << c.what << ": a new program directory is not filled";
        // Undoes each arrangement, whichever case ran. Removing a journal that is not there just
        // returns false, so no case needs to be told apart.
        fs::remove(session.directory() / "DATA" / "CHANGE.JNL");
        session.WriteFile("DFILE.DAT", dfile);
        environment.meridolaHome = session.directory().string();
    }
}

TEST_F(ExportCommandTest, DamagedBooksAreExportedWithNoticesAndLeftByteForByte) {
    // December's transaction file counts 400 items and holds 2, the second without an amount.
    WriteDay("DEC", {Payment("01", "One", 1), Payment("02", "Two", std::nan(""))});
    {
        // WriteDay has stored two sound records; only the count is raised here, so the file
        // promises more than it holds.
        store::CountedFile day("DATA\\DEC\\DAY.DAT", store::TransactionRecord::kLength);
        day.WriteCount(400);
    }
    session.WriteFile("DATA/LAST.DAT", "garbage");
    const auto before = BooksSnapshot(session.directory());
    const Run run = Export({"ledger"});
    // Damage does not stop the export: the run succeeds, the notices go to standard error, and the
    // entry without an amount is still written.
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("meridola: DEC\\DAY.DAT is damaged: holds 2 of 400\n"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("meridola: DATA\\DEC\\DAY.DAT: 1 amount is not a number; taken as 0.00\n"),
              std::string::npos)
        << run.err;
    // Only the beginning of this notice is pinned down; what follows "in" is left open.
    EXPECT_NE(run.err.find("meridola: LAST.DAT holds no date; the entries are dated in "), std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("Two"), std::string::npos);
    EXPECT_EQ(BooksSnapshot(session.directory()), before);
    // As the first export repairs nothing, the second meets the same damage and must give the same
    // notices.
    EXPECT_EQ(Export({"ledger"}).err, run.err) << "told again at the next export";
}

}  // namespace
