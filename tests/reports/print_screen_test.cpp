/*
 * Checks the bytes a screen list sends to the printer: headings, page breaks, form feeds, and what
 * Esc or a failing printer leaves of them. Heading, Body and Job build the expected stream from
 * the same Entry texts that fill the list buffer, so a job is compared byte for byte. Keys and
 * checks are queued on the script first and are worked through in their order once RunMeridola
 * starts, so a check sees the screen its preceding key led to. The list and the title are put in
 * place from inside the run, after start-up.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/harness/script_session.h"

namespace {

using namespace testing_support;

// 11 letters, 67 blanks and the Z make 79 characters; the Z in the last column betrays a title
// that is trimmed or loses its end.
const std::string kTitle = "TEST REPORT" + std::string(67, ' ') + "Z";  // row 2, columns 2 to 80
const std::string kFormFeed = "\f\r\n";

// Entry `n` of the test list: longer than the 78 characters printed; entry 3 is empty.
std::string Entry(int n) {
    if (n == 3) return {};
    std::string text = "Entry " + std::to_string(n);
    text.resize(84, '.');
    return text;
}

// The month is padded to one column short of pageColumn, so 67 puts 66 characters before the word
// Page. The title goes without the # that stands before it on the screen.
std::string Heading(int page, int pageColumn) {
    std::string month = "December";
    month.resize(static_cast<std::size_t>(pageColumn - 1), ' ');
    return month + "Page  " + std::to_string(page) + " \r\n\r\n" + kTitle + "\r\n" + std::string(77, '\xcd') + "\r\n";
}

// Each full entry loses 6 of its 84 characters at the cut; the empty entry 3 still takes a line of
// its own, a bare line end.
std::string Body(int from, int to) {
    std::string bytes;
    for (int n = from; n <= to; ++n) bytes += Entry(n).substr(0, 78) + "\r\n";
    return bytes;
}

// The bytes of one job whose pages hold the given entry ranges.
std::string Job(const std::vector<std::pair<int, int>>& pages) {
    // The character table is chosen once, before the first heading, and not again on later pages.
    // A form feed stands between pages and once more at the end, so an empty page list still gives
    // one heading and one form feed.
    std::string bytes = "\x1bt1" + Heading(1, 67);
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (i > 0) bytes += kFormFeed + Heading(static_cast<int>(i) + 1, 70);
        bytes += Body(pages[i].first, pages[i].second);
    }
    return bytes + kFormFeed;
}

class PrintScreenTest : public ::testing::Test {
protected:
    PrintScreenTest() {
        session.MakeBooks("12-01-2026");
        script().Keys({"Esc", "Esc"});  // the welcome text and the date entry
    }
    ui::ScriptBackend& script() { return session.script(); }
    // A report of `count` entries in the list buffer under the test title.
    void FillList(int count) {
        // The count is copied because this step runs inside RunMeridola, long after FillList has
        // returned.
        script().Then([&, count] {
            auto& list = session.toolkit().list;
            for (int n = 1; n <= count; ++n) list.Line(n) = Entry(n);
            list.count = count;
            session.console().PrintAt(2, 1, "#" + kTitle);
        });
    }
    void OpenPrintScreen() {
        // Six Downs from the first entry of the menu reach the seventh.
        script().Keys({"Alt-U"});
        for (int i = 1; i < 7; ++i) script().Keys({"Down"});
        script().Keys({"Enter"});
    }
    ScriptSession session;
};

TEST_F(PrintScreenTest, EscAtTheQuestionPrintsNothingAndAnEmptyListPrintsTheHeadingAndAFormFeed) {
    FillList(0);
    OpenPrintScreen();
    script().Then([&] {
        EXPECT_EQ(session.TextAt(19, 2, 22), "Print when ready . . .");
        EXPECT_EQ(session.TextAt(24, 28, 8), "F9:READY");
    });
    // Checked between the two openings, because the printed bytes gather over the whole run.
    script().Keys({"Esc"}).Then([&] { EXPECT_EQ(script().printed, ""); });
    OpenPrintScreen();
    script().Keys({"F9"});
    EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    EXPECT_EQ(script().printed, Job({}));
    // 19 characters of message and 18 blanks cover the panel's 37 columns; the 18 blanks on row 20
    // are the length of the cancel notice shown during printing.
    EXPECT_EQ(session.TextAt(19, 2, 37), "Printed to LPT1.PRN" + std::string(18, ' ')) << "the panel is redrawn";
    EXPECT_EQ(session.TextAt(20, 2, 18), std::string(18, ' '));
}

TEST_F(PrintScreenTest, PagesBreakBeforeEntries55And110) {
    // The first page holds 54 entries and a full later page 55, so 120 entries split into 54, 55
    // and 11. The counts 54 and 55 stand on both sides of the first break: 54 must not bring an
    // empty second page.
    const std::pair<int, std::vector<std::pair<int, int>>> cases[] = {
        {1, {{1, 1}}},
        {54, {{1, 54}}},
        {55, {{1, 54}, {55, 55}}},
        {120, {{1, 54}, {55, 109}, {110, 120}}},
    };
    for (const auto& [count, pages] : cases) {
        ScriptSession run;
        run.MakeBooks("12-01-2026");
        run.script().Keys({"Esc", "Esc"}).Then([&, count = count] {
            auto& list = run.toolkit().list;
            for (int n = 1; n <= count; ++n) list.Line(n) = Entry(n);
            list.count = count;
            run.console().PrintAt(2, 1, "#" + kTitle);
        });
        run.script().Keys({"Alt-U", "Down", "Down", "Down", "Down", "Down", "Down", "Enter", "F9"});
        EXPECT_EQ(run.RunMeridola(), Outcome::ScriptEnded);
        EXPECT_EQ(run.script().printed, Job(pages)) << count << " entries";
    }
}

TEST_F(PrintScreenTest, EveryJobStartsAtPageOneWithPageFurtherLeftOnItsFirstPage) {
    // Keys typed during a job are taken by its looks at the keyboard, so the second job
    // comes in a second run of the program.
    for (int run = 0; run < 2; ++run) {
        // The second run begins at the welcome text again, and the fixture queued its two Esc keys
        // for one run.
        if (run > 0) script().Keys({"Esc", "Esc"});
        FillList(60);
        OpenPrintScreen();
        script().Keys({"F9"});
        EXPECT_EQ(session.RunMeridola(), Outcome::ScriptEnded);
    }
    const std::string job = Job({{1, 54}, {55, 60}});
    EXPECT_EQ(script().printed, job + job);
    // Columns as printed: the 3 bytes of the character table take no column.
    EXPECT_EQ(job.find("Page  1 ") - 3, 66u);
    const std::size_t secondPage = job.find(kFormFeed) + kFormFeed.size();
    EXPECT_EQ(job.find("Page  2 ") - secondPage, 69u);
}

TEST_F(PrintScreenTest, EscWhilePrintingStopsAfterTheCurrentEntryAndEndsThePage) {
    const std::pair<int, std::vector<std::pair<int, int>>> cases[] = {
        {30, {{1, 30}}},
        {60, {{1, 54}, {55, 60}}},
    };
    for (const auto& [last, pages] : cases) {
        ScriptSession run;
        run.MakeBooks("12-01-2026");
        run.script().Keys({"Esc", "Esc"}).Then([&] {
            auto& list = run.toolkit().list;
            for (int n = 1; n <= 120; ++n) list.Line(n) = Entry(n);
            list.count = 120;
            run.console().PrintAt(2, 1, "#" + kTitle);
        });
        run.script().Keys({"Alt-U", "Down", "Down", "Down", "Down", "Down", "Down", "Enter", "F9"});
        // One look at the keyboard after each entry: other keys typed meanwhile are passed over.
        run.script().Type(std::string(static_cast<std::size_t>(last - 1), 'x')).Keys({"Esc"});
        EXPECT_EQ(run.RunMeridola(), Outcome::ScriptEnded);
        EXPECT_EQ(run.script().printed, Job(pages)) << "Esc after entry " << last;
    }
}

TEST_F(PrintScreenTest, APrinterFailureRepeatsTheFailedLineOnlyOrEscGivesTheJobUp) {
    for (const bool retry : {true, false}) {
        ScriptSession run;
        run.MakeBooks("12-01-2026");
        run.script().Keys({"Esc", "Esc"}).Then([&] {
            auto& list = run.toolkit().list;
            for (int n = 1; n <= 60; ++n) list.Line(n) = Entry(n);
            list.count = 60;
            run.console().PrintAt(2, 1, "#" + kTitle);
        });
        // This step runs at the look after entry 1, so entry 2 is the first line to meet the
        // failing printer.
        run.script().Keys({"Alt-U", "Down", "Down", "Down", "Down", "Down", "Down", "Enter", "F9"}).Then([&] {
            EXPECT_EQ(run.TextAt(19, 2, 11), "Printing...");
            EXPECT_EQ(run.TextAt(20, 2, 18), "'Esc' to cancel...");
            EXPECT_EQ(run.script().printed, "\x1bt1" + Heading(1, 67) + Body(1, 1));
            run.script().FailPrinter(25, 2);
        });
        run.script().Then([&] { EXPECT_EQ(run.TextAt(19, 2, 27), "Printer not responding. . ."); });
        if (retry) {
            // One F9 for each of the two failures; the job then goes on with entry 2, and entry 1
            // is not sent again.
            run.script().Keys({"F9", "F9"});
        } else {
            // A printer that stays off: Esc leaves the question and the job, not only the line.
            run.script().Keys({"Esc"}).Then([&] {
                EXPECT_EQ(run.TextAt(19, 2, 37), "Printing given up." + std::string(19, ' '));
                EXPECT_EQ(run.TextAt(20, 2, 18), std::string(18, ' ')) << "the panel is redrawn";
            });
            // This run ends by quitting, which clears the screen, so its panel is checked within
            // the script; the retried job's panel can wait until after the run.
            run.script().Keys({"Alt-Q", "F9"});
        }
        run.RunMeridola();
        if (retry) {
            EXPECT_EQ(run.TextAt(19, 2, 19), "Printed to LPT1.PRN");
        }
        // Giving up sends no form feed, unlike Esc during printing: the output stops right after
        // entry 1.
        EXPECT_EQ(run.script().printed, retry ? Job({{1, 54}, {55, 60}}) : "\x1bt1" + Heading(1, 67) + Body(1, 1))
            << (retry ? "F9" : "Esc");
    }
}

}  // namespace
