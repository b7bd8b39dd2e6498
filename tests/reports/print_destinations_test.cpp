#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/harness/pdf_reader.h"
#include "tests/harness/script_session.h"
#include "ui/cp437.h"

namespace {

using namespace testing_support;
namespace fs = std::filesystem;

const std::string kTitle = "TEST REPORT" + std::string(67, ' ') + "Z";  // row 2, columns 2 to 80
const std::string kFirstFile = "meridola-20261223-100000-1.pdf";      // the script's date and clock

std::string Entry(int n) { return n == 3 ? std::string() : "Entry " + std::to_string(n) + " ....... " + std::to_string(n * 7); }

// The lines of a page that say something, each run of blanks as one: where pdftotext puts
// a column and how many empty lines it keeps are its own guesses.
std::vector<std::string> Said(const std::vector<std::string>& lines) {
    std::vector<std::string> said;
    for (const std::string& line : lines) {
        std::string words;
        for (const char c : line)
            if (c != ' ' || (!words.empty() && words.back() != ' ')) words += c;
        while (!words.empty() && words.back() == ' ') words.pop_back();
        if (!words.empty()) said.push_back(words);
    }
    return said;
}

// The heading of every page of a Print Screen, as read back.
std::vector<std::string> Heading(int page) {
    return {"December Page " + std::to_string(page), "TEST REPORT Z", ui::Cp437ToUtf8(std::string(77, '\xcd'))};
}

// An environment variable set for one test and put back after it.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

class PrintDestinationTest : public ::testing::Test {
protected:
    PrintDestinationTest() {
        session.MakeBooks("12-01-2026");
        script().Keys({"Esc", "Esc"});  // the welcome text and the date entry
    }
    ui::ScriptBackend& script() { return session.script(); }
    void PrintScreenOf(int count) {
        script().Then([&, count] {
            auto& list = session.toolkit().list;
            for (int n = 1; n <= count; ++n) list.Line(n) = Entry(n);
            list.count = count;
            session.console().PrintAt(2, 1, "#" + kTitle);
        });
        script().Keys({"Alt-U", "Down", "Down", "Down", "Down", "Down", "Down", "Enter", "F9"});
    }
    // The job looks at the keyboard after each entry; a check waiting there is run by the look.
    void PassTheLooksOf(int entries) {
        for (int i = 0; i < entries; ++i) script().Then([] {});
    }
    // "Printed to" in the panel, the place below it on as many rows as it takes.
    void ExpectPrintedTo(const std::vector<std::string>& where) const {
        EXPECT_EQ(session.TextAt(19, 2, 11), "Printed to ");
        for (std::size_t i = 0; i < where.size(); ++i)
            EXPECT_EQ(session.TextAt(20 + static_cast<int>(i), 2, 37), where[i] + std::string(37 - where[i].size(), ' '));
    }
    // A stand-in for CUPS's lp first on PATH: it keeps its arguments and its input beside
    // itself and says what lp says; while the file `fail` is there it fails once, as lp
    // does for a queue it does not know.
    fs::path StandInLp() {
        const fs::path bin = session.directory() / "bin";
        fs::create_directories(bin);
        session.WriteFile("bin/lp",
                          "#!/bin/sh\n"
                          "here=$(dirname \"$0\")\n"
                          "printf '%s\\n' \"$@\" > \"$here/arguments\"\n"
                          "cat > \"$here/input.pdf\"\n"
                          "if [ -e \"$here/fail\" ]; then rm \"$here/fail\"\n"
                          "  echo 'lp: The printer or class does not exist.' >&2; exit 1; fi\n"
                          "echo 'request id is office-7 (1 file(s))'\n");
        fs::permissions(bin / "lp", fs::perms::owner_all);
        return bin;
    }

    ScriptSession session;
};

TEST_F(PrintDestinationTest, APrintScreenToPdfIsOneFileWhosePagesReadBackAsPrinted) {
    session.WriteFile("PRINTER.TXT", "pdf\r\n");
    PrintScreenOf(60);
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    ExpectPrintedTo({"PRINTS/" + kFirstFile});
    // Keys typed during a job are taken by its looks at the keyboard, so the second job, in
    // the same second, comes in a second run of the program.
    script().Keys({"Esc", "Esc"});
    PrintScreenOf(1);
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    ExpectPrintedTo({"PRINTS/meridola-20261223-100000-2.pdf"});

    EXPECT_EQ(script().printed, "") << "nothing in the spool";
    const auto files = PdfFilesIn(session.directory() / "PRINTS");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].filename(), kFirstFile);
    const auto entries = std::distance(fs::directory_iterator(session.directory() / "PRINTS"), fs::directory_iterator());
    EXPECT_EQ(entries, 2) << "no temporary file is left";

    const auto pages = PdfTextPages(files[0]);
    ASSERT_EQ(pages.size(), 2u) << "a page at each form feed";
    std::vector<std::string> first = Heading(1), second = Heading(2);
    for (int n = 1; n <= 54; ++n)
        if (n != 3) first.push_back(Entry(n));
    for (int n = 55; n <= 60; ++n) second.push_back(Entry(n));
    EXPECT_EQ(Said(pages[0]), first);
    EXPECT_EQ(Said(pages[1]), second);
}

TEST_F(PrintDestinationTest, AChequeToPdfIsItsFortyTwoLinesOnOnePage) {
    session.WriteFile("PRINTER.TXT", "pdf:Cheques");
    script().Keys({"Alt-T", "Enter", "Enter"}).Type("1234.56").Keys({"Enter"}).Type("Power Company");
    script().Keys({"Enter"}).Type("ME").Keys({"F9", "F9"});
    script().Then([&] { EXPECT_EQ(session.TextAt(19, 2, 12), "Print Check?"); });
    script().Keys({"F9", "Down"}).Type("12 Grid Road").Keys({"F9"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    ExpectPrintedTo({"Cheques/", kFirstFile});
    EXPECT_EQ(session.TextAt(21, 51, 4), "\xff\xff\xff\xff") << "beside the new form";

    const auto files = PdfFilesIn(session.directory() / "Cheques");
    ASSERT_EQ(files.size(), 1u);
    const auto pages = PdfTextPages(files[0]);
    ASSERT_EQ(pages.size(), 1u) << "continuous forms: no form feed";
    // The blank cheque number, four hard blanks, prints as blanks.
    EXPECT_EQ(Said(pages[0]), (std::vector<std::string>{
                                  "12-23-26 Power Company",
                                  "12 Grid Road",
                                  "1234.56",
                                  "12-23-26",
                                  "****1234.56",
                                  "ONE THOUSAND TWO HUNDRED THIRTY FOUR AND 56/100 **************** Dollars",
                                  "Power Company",
                                  "12 Grid Road",
                              }));
}

TEST_F(PrintDestinationTest, AChequeGivenUpInItsPayeeLinesMakesNoFile) {
    session.WriteFile("PRINTER.TXT", "pdf");
    script().Keys({"Alt-T", "Enter", "Enter"}).Type("20").Keys({"Enter"}).Type("Paper").Keys({"Enter"}).Type("ME");
    script().Keys({"F9", "F9", "F9", "Esc"}).Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 37), std::string(37, ' ')) << "no message";
    });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_TRUE(PdfFilesIn(session.directory() / "PRINTS").empty());
}

// A folder that cannot be written asks as a printer that is not ready does, with the reason:
// F9 once it is mended prints, Esc gives the job up and no file is half made.
TEST_F(PrintDestinationTest, APdfFolderThatCannotBeWrittenIsAPrinterThatIsNotReady) {
    for (const bool mended : {true, false}) {
        ScriptSession run;
        run.MakeBooks("12-01-2026");
        run.WriteFile("PRINTER.TXT", "pdf:Out");
        run.WriteFile("Out", "a file where the folder should be");
        run.script().Keys({"Esc", "Esc", "Alt-U", "Down", "Down", "Down", "Down", "Down", "Down", "Enter", "F9"});
        run.script().Then([&] {
            EXPECT_EQ(run.TextAt(19, 2, 27), "Printer not responding. . .");
            EXPECT_EQ(run.TextAt(20, 2, 31), "Check Printer and Press f9 when");
            EXPECT_EQ(run.TextAt(22, 2, 37), "cannot make the folder Out/: Not a   ");
            EXPECT_EQ(run.TextAt(23, 2, 10), "directory ");
            if (mended) {
                fs::remove(run.directory() / "Out");
                fs::create_directory(run.directory() / "Out");
            }
        });
        if (mended) {
            run.script().Keys({"F9"}).Then([&] { EXPECT_EQ(run.TextAt(20, 2, 4), "Out/"); });
        } else {
            run.script().Keys({"Esc"}).Then([&] {
                EXPECT_EQ(run.TextAt(19, 2, 18), "Printing given up.");
                EXPECT_EQ(run.TextAt(22, 2, 37), std::string(37, ' '));
            });
        }
        EXPECT_EQ(run.RunMeridola(), Outcome::ScriptEnded);
        EXPECT_EQ(fs::is_directory(run.directory() / "Out"), mended);
        if (mended) {
            EXPECT_EQ(PdfFilesIn(run.directory() / "Out").size(), 1u);
        }
        EXPECT_EQ(run.script().printed, "");
    }
}

TEST_F(PrintDestinationTest, LpGetsTheJobsPdfOnItsInputWithTheQueueAndATitle) {
    const fs::path bin = StandInLp();
    const ScopedVariable path("PATH", bin.string() + ":" + std::getenv("PATH"));
    const ScopedVariable printer("MERIDOLA_PRINTER", "lp:office");
    session.WriteFile("PRINTER.TXT", "pdf");  // the environment comes first
    session.WriteFile("bin/fail", "");
    PrintScreenOf(5);
    PassTheLooksOf(5);  // lp is run when the job ends, after its last look
    script().Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 27), "Printer not responding. . .");
        EXPECT_EQ(session.TextAt(22, 2, 37), "lp: The printer or class does not    ");
        EXPECT_EQ(session.TextAt(23, 2, 6), "exist.");
    });
    script().Keys({"F9"});  // lp is run again
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    ExpectPrintedTo({"lp -d office: request id is office-7", "(1 file(s))"});

    EXPECT_EQ(session.ReadFile("bin/arguments"), "-d\noffice\n-t\nmeridola-20261223-100000\n");
    EXPECT_FALSE(fs::exists(session.directory() / "PRINTS")) << "no file of its own";
    const auto pages = PdfTextPages(bin / "input.pdf");
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> lines = Heading(1);
    for (const int n : {1, 2, 4, 5}) lines.push_back(Entry(n));
    EXPECT_EQ(Said(pages[0]), lines);
}

TEST_F(PrintDestinationTest, WithoutLpTheQuestionSaysSoAndEscGivesTheJobUp) {
    const fs::path empty = session.directory() / "nothing";
    fs::create_directories(empty);
    const ScopedVariable path("PATH", empty.string());
    session.WriteFile("PRINTER.TXT", "lp");
    PrintScreenOf(5);
    script().Then([&] {
        EXPECT_EQ(session.TextAt(22, 2, 37), "lp not found: install CUPS's client  ");
        EXPECT_EQ(session.TextAt(23, 2, 12), "(cups-client");
    });
    script().Keys({"Esc"}).Then([&] { EXPECT_EQ(session.TextAt(19, 2, 18), "Printing given up."); });
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(script().printed, "");
}

}  // namespace
