// Printed PDF files as their readers see them, through poppler's pdftotext and pdftoppm.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// Each page's lines as `pdftotext -layout` gives them, without blanks at their ends and
// without the empty lines at the foot of the page.
std::vector<std::vector<std::string>> PdfTextPages(const std::filesystem::path& pdf);

// One page as grey dots at `dpi` dots an inch, 0 black and 255 white.
struct GreyPicture {
    int width = 0, height = 0;
    std::vector<unsigned char> dots;
    int At(int x, int y) const { return dots.at(static_cast<std::size_t>(y * width + x)); }
};
GreyPicture PdfPagePicture(const std::filesystem::path& pdf, int page, int dpi);

// The PDF files in `folder`, by name.
std::vector<std::filesystem::path> PdfFilesIn(const std::filesystem::path& folder);

}  // namespace testing_support
