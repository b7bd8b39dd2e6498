#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/harness/pdf_reader.h"
#include "ui/cp437.h"
#include "ui/printer/pdf_document.h"
#include "ui/printer/print_pages.h"
#include "ui/printer_failure.h"

namespace {

using namespace testing_support;

// A page is US Letter; its 80 by 60 cells of 6.75 by 12 points start 36 points in.
constexpr double kLeft = 36, kTop = 36, kColumn = 6.75, kLine = 12;
constexpr int kDpi = 288;  // four dots a point
int Dot(double points) { return static_cast<int>(points * kDpi / 72); }

class PdfPrinterTest : public ::testing::Test {
protected:
    ~PdfPrinterTest() override { std::filesystem::remove(file); }
    const std::filesystem::path& Written(const std::vector<ui::PrintedPage>& pages) {
        std::ofstream(file, std::ios::binary) << ui::PdfOfPages(pages, {});
        return file;
    }
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("pdf-printer-test-" + std::to_string(::getpid()) + ".pdf");
};

// A page's lines in UTF-8 with each run of blanks as one: where pdftotext's layout puts a
// column is its own guess.
std::vector<std::string> Words(const std::vector<std::string>& lines, bool cp437) {
    std::vector<std::string> words;
    for (const std::string& line : lines) {
        std::string text;
        for (const char c : cp437 ? ui::Cp437ToUtf8(line) : line)
            if (c != ' ' || (!text.empty() && text.back() != ' ')) text += c;
        if (!text.empty() && text.back() == ' ') text.pop_back();
        words.push_back(text);
    }
    return words;
}

TEST_F(PdfPrinterTest, EveryPrintedLineReadsBackOnItsOwnPageLineCharactersIncluded) {
    const std::vector<ui::PrintedPage> pages = {
        {"December" + std::string(59, ' ') + "Page  1", "", " INCOME & EXPENSES      caf\x82 \xab \x9c \xae\xaf",
         std::string(77, '\xcd'), "  GROCERIES                    150.00", "", "  RENT                        1200.00",
         std::string(30, ' ') + std::string(11, '\xc4')},
        {"\xda\xc4\xc4\xbf second page \xb0\xb1\xb2"},
    };
    const auto read = PdfTextPages(Written(pages));
    ASSERT_EQ(read.size(), pages.size());
    for (std::size_t page = 0; page < pages.size(); ++page)
        EXPECT_EQ(Words(read[page], false), Words(pages[page], true)) << "page " << page + 1;
}

TEST_F(PdfPrinterTest, AJobThatPrintedNothingIsOneEmptyPage) {
    const auto read = PdfTextPages(Written(ui::PrintedPages("")));
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(read[0].empty());
}

// The strokes, not the font's glyphs: a double line is two lines, a box joins from cell to
// cell, and a character stays inside its own column.
TEST_F(PdfPrinterTest, LineCharactersAreDrawnAsStrokesThatJoinAcrossCells) {
    const ui::PrintedPage page = {
        std::string(10, '\xcd'),          // line 1: ══════════
        "\xda\xc4\xbf",                    // line 2: ┌─┐
        "\xb3 \xb3" + std::string(37, ' ') + "X",  // line 3: │ │ and an X in column 41
        "\xc0\xc4\xd9",                    // line 4: └─┘
    };
    const GreyPicture picture = PdfPagePicture(Written({page}), 1, kDpi);
    auto dark = [&](double x, double y) { return picture.At(Dot(x), Dot(y)) < 128; };
    auto inkIn = [&](double x0, double y0, double x1, double y1) {
        int darkest = 255;
        for (int y = Dot(y0); y < Dot(y1); ++y)
            for (int x = Dot(x0); x < Dot(x1); ++x) darkest = std::min(darkest, picture.At(x, y));
        return darkest < 128;
    };

    // ═ : two strokes 1.2 points either side of the middle of line 1, nothing on the middle.
    const double middle1 = kTop + kLine / 2;
    for (const double x : {kLeft + 1, kLeft + 5 * kColumn, kLeft + 10 * kColumn - 1}) {
        EXPECT_TRUE(dark(x, middle1 - 1.2)) << x;
        EXPECT_TRUE(dark(x, middle1 + 1.2)) << x;
        EXPECT_FALSE(dark(x, middle1)) << x;
    }
    // │ : one stroke down the middle of column 1 through lines 2 to 4, over the cell edges.
    const double centre = kLeft + kColumn / 2;
    for (double y = kTop + kLine * 1.5; y <= kTop + kLine * 3.5; y += 1) EXPECT_TRUE(dark(centre, y)) << y;
    EXPECT_FALSE(dark(centre, kTop + kLine * 1.5 - 2)) << "nothing above the corner ┌";
    // ─ : across the middle of line 2, from the corner to the corner.
    for (double x = centre; x <= kLeft + 2.5 * kColumn; x += 1) EXPECT_TRUE(dark(x, kTop + kLine * 1.5)) << x;
    // The X is inside column 41 of line 3, its neighbours blank.
    EXPECT_TRUE(inkIn(kLeft + 40 * kColumn, kTop + 2 * kLine, kLeft + 41 * kColumn, kTop + 3 * kLine));
    EXPECT_FALSE(inkIn(kLeft + 39 * kColumn, kTop + 2 * kLine, kLeft + 40 * kColumn, kTop + 3 * kLine));
    EXPECT_FALSE(inkIn(kLeft + 41 * kColumn, kTop + 2 * kLine, kLeft + 42 * kColumn, kTop + 3 * kLine));
    EXPECT_FALSE(inkIn(kLeft + 2 * kColumn, kTop + 6 * kLine, kLeft + 80 * kColumn, kTop + 60 * kLine))
        << "the rest of the page stays white";
}

TEST(PdfFontTest, AMissingFontIsAPrinterFaultThatNamesIt) {
    try {
        ui::PdfOptions options;
        options.font = "No Such Font Mono";
        ui::PdfOfPages({{"text"}}, options);
        ADD_FAILURE() << "a PDF was made without its font";
    } catch (const ui::PrinterFailure& failure) {
        EXPECT_EQ(failure.number(), ui::kPrinterFault);
        EXPECT_EQ(std::string(failure.what()), "font No Such Font Mono not found: install fonts-dejavu-core");
    }
    EXPECT_THROW(ui::CheckPdfFont("No Such Font Mono"), ui::PrinterFailure);
    EXPECT_NO_THROW(ui::CheckPdfFont("DejaVu Sans Mono"));
}

}  // namespace
