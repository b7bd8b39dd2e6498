// A print job's bytes as the paper takes them: pages of lines of 80 columns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ui {

constexpr int kPaperColumns = 80;
constexpr int kPaperLines = 60;  // a page of 60 lines holds every page the program prints

// One page: its lines as CP437 text, at most kPaperColumns each, without trailing blanks.
using PrintedPage = std::vector<std::string>;

// A line end (CR LF, or LF alone) starts the next line at its first column; CR alone goes
// back to the first column, what follows printed over what is there; a form feed ends the
// page (the rest of its line, when it is empty, adds no line to the next page); ESC and
// the letter and digit after it select a character table and print nothing. A line past
// 80 columns goes on in the next line, a page past 60 lines on the next page. Empty pages
// at the end are dropped: only a job that printed nothing has an empty page, its one.
std::vector<PrintedPage> PrintedPages(std::string_view bytes);

}  // namespace ui
