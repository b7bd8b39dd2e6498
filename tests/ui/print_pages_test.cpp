/*
 * Checks the two steps before printing: cutting a job's bytes into pages of lines, and reading
 * from a setting where the job should go. The page tests compare whole pages, so a lost blank line
 * or an extra page shows up. The choice tests go from parsing one setting, through the faults it
 * can raise, to picking between the environment and PRINTER.TXT.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <optional>
#include <string>
#include <vector>

#include "ui/printer/print_pages.h"
#include "ui/printer/printer_choice.h"
#include "ui/printer_failure.h"

namespace {

using Pages = std::vector<ui::PrintedPage>;

TEST(PrintPagesTest, TheBytesOfAJobBecomeLinesAndPagesAsThePaperTakesThem) {
    const std::string eighty(80, 'x');
    // An empty job still gives one page without lines, but a form feed at the very end starts no
    // further page. In "abc\rX" the X replaces the a, while the blanks in "abc\r  Z" leave a and b
    // standing. The string holding a zero byte is given its length, 5, as it would otherwise end
    // at that byte.
    const struct {
        const char* what;
        std::string bytes;
        Pages pages;
    } cases[] = {
        {"nothing printed", "", {{}}},
        {"line ends", "one\r\ntwo\r\n", {{"one", "two"}}},
        {"a line end alone", "one\ntwo", {{"one", "two"}}},
        {"empty lines are kept, trailing blanks are not", "a  \r\n\r\n b\r\n\r\n\r\n", {{"a", "", " b"}}},
        {"the character table prints nothing", "\x1bt1head\r\n", {{"head"}}},
        {"a form feed on a line of its own", "p1\r\n\f\r\np2\r\n\f\r\n", {{"p1"}, {"p2"}}},
        {"two form feeds: an empty page between", "p1\r\n\f\r\n\f\r\np3\r\n\f\r\n", {{"p1"}, {}, {"p3"}}},
        {"a carriage return prints over the line", "abc\rX\r\n", {{"Xbc"}}},
        {"a blank over a character leaves it", "abc\r  Z\r\n", {{"abZ"}}},
        {"80 columns fill a line", eighty + "\r\nnext", {{eighty, "next"}}},
        {"the 81st column starts the next line", eighty + "yz", {{eighty, "yz"}}},
        {"a record never written and the hard blank print as blanks", std::string("a\0b\xff" "c", 5), {{"a b c"}}},
        {"a tab goes to the next eighth column", "a\tb", {{"a       b"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::PrintedPages(c.bytes), c.pages) << c.what;
}

TEST(PrintPagesTest, ThePageAfterSixtyLinesStartsByItself) {
    std::string bytes;
    // One line more than a page holds, with no form feed, so the break after L60 comes from the
    // count alone.
    for (int line = 1; line <= 61; ++line) bytes += "L" + std::to_string(line) + "\r\n";
    const Pages pages = ui::PrintedPages(bytes);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), 60u);
    EXPECT_EQ(pages[0].back(), "L60");
    EXPECT_EQ(pages[1], ui::PrintedPage{"L61"});
}

TEST(PrinterChoiceTest, EachSettingNamesItsDestination) {
    using ui::PrinterKind;
    // Upper and lower case are alike in the keyword but kept in what follows the colon, and blanks
    // around either are dropped. An empty setting means the same as spool.
    const std::pair<const char*, ui::PrinterChoice> cases[] = {
        {"", {}},
        {"spool", {}},
        {"  SPOOL \r", {}},
        {"pdf", {PrinterKind::Pdf, ""}},
        {"PDF:", {PrinterKind::Pdf, ""}},
        {"pdf:/home/ann/Prints", {PrinterKind::Pdf, "/home/ann/Prints"}},
        {"pdf: My Prints ", {PrinterKind::Pdf, "My Prints"}},
        {"lp", {PrinterKind::Lp, ""}},
        {"Lp:office_2", {PrinterKind::Lp, "office_2"}},
    };
    for (const auto& [setting, choice] : cases) EXPECT_EQ(ui::ParsePrinterChoice(setting, "PRINTER.TXT"), choice) << setting;
}

TEST(PrinterChoiceTest, ASettingThatIsNoDestinationSaysSoAsAPrinterFault) {
    // The reason begins with the file name passed in. It quotes the whole setting if the keyword
    // is unknown, but only the queue part if that is what was refused.
    const std::pair<const char*, const char*> cases[] = {
        {"pfd", "PRINTER.TXT: \"pfd\" is not spool, pdf, pdf:DIR, lp or lp:QUEUE"},
        {"spool:x", "PRINTER.TXT: \"spool:x\" is not spool, pdf, pdf:DIR, lp or lp:QUEUE"},
        {"lp:-h", "PRINTER.TXT: \"-h\" is no printer queue name"},
        {"lp:two words", "PRINTER.TXT: \"two words\" is no printer queue name"},
    };
    for (const auto& [setting, reason] : cases) {
        try {
            ui::ParsePrinterChoice(setting, "PRINTER.TXT");
            // Reached only if nothing was thrown; otherwise such a setting would pass unnoticed.
            ADD_FAILURE() << setting << " was taken";
        } catch (const ui::PrinterFailure& failure) {
            EXPECT_EQ(failure.number(), ui::kPrinterFault) << setting;
            EXPECT_EQ(std::string(failure.what()), reason);
        }
    }
}

TEST(PrinterChoiceTest, TheEnvironmentComesFirstThenTheFirstLineOfPrinterTxt) {
    // The process number keeps test runs going on at the same time out of each other's directory.
    const auto home = std::filesystem::temp_directory_path() / ("printer-choice-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    using ui::PrinterKind;
    // An environment value that is empty or blank counts as not set, so "" with a file holding lp
    // gives lp. From the file only the first line counts, and a UTF-8 byte order mark before it is
    // skipped.
    const struct {
        std::optional<std::string> environment;
        const char* file;  // nullptr: no PRINTER.TXT
        ui::PrinterChoice choice;
    } cases[] = {
        {std::nullopt, nullptr, {}},
        {std::nullopt, "lp:office\r\npdf\r\n", {PrinterKind::Lp, "office"}},
        {std::nullopt, "\xef\xbb\xbfpdf:Out\n", {PrinterKind::Pdf, "Out"}},
        {std::nullopt, "", {}},
        {"pdf:X", "lp", {PrinterKind::Pdf, "X"}},
        {"", "lp", {PrinterKind::Lp, ""}},
        {"  ", nullptr, {}},
    };
    for (const auto& c : cases) {
        // Removes the file of the case before, so that a case without a file really has none.
        std::filesystem::remove(home / "PRINTER.TXT");
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before it is read.
        if (c.file) std::ofstream(home / "PRINTER.TXT", std::ios::binary) << c.file;
        EXPECT_EQ(ui::ReadPrinterChoice(c.environment, home), c.choice)
            << c.environment.value_or("(unset)") << " / " << (c.file ? c.file : "(no file)");
    }
    std::filesystem::remove_all(home);
}

}  // namespace
