#include "ui/printer/print_pages.h"

#include <algorithm>

namespace ui {

namespace {

constexpr char kEscape = '\x1b';
constexpr char kFormFeed = '\f';
constexpr int kTabWidth = 8;

class Paper {
public:
    void Put(char c) {
        if (c == '\0' || c == '\xff') c = ' ';  // a record never written; the code page's hard blank
        if (column_ == kPaperColumns) NextLine();
        std::string& line = Line();
        const auto at = static_cast<std::size_t>(column_);
        if (line.size() <= at) line.resize(at + 1, ' ');
        // Over a printed character a blank leaves it as it is.
        if (c != ' ' || line[at] == ' ') line[at] = c;
        ++column_;
    }
    void CarriageReturn() { column_ = 0; }
    void Tab() { column_ = std::min(kPaperColumns, (column_ / kTabWidth + 1) * kTabWidth); }
    void Backspace() { column_ = std::max(0, column_ - 1); }
    void LineFeed() {
        NextLine();
        pageFed_ = false;
    }
    void FormFeed() {
        EndPage();
        pages_.emplace_back();
        line_ = 0;
        column_ = 0;
        pageFed_ = true;
    }
    // The line end of the line that held the form feed: the new page starts at its top.
    bool JustFed() const { return pageFed_ && line_ == 0 && column_ == 0; }
    void Printed() { pageFed_ = false; }

    std::vector<PrintedPage> Take() {
        EndPage();
        while (pages_.size() > 1 && pages_.back().empty()) pages_.pop_back();
        return std::move(pages_);
    }

private:
    std::string& Line() {
        PrintedPage& page = pages_.back();
        if (page.size() <= static_cast<std::size_t>(line_)) page.resize(static_cast<std::size_t>(line_) + 1);
        return page[static_cast<std::size_t>(line_)];
    }
    void NextLine() {
        if (pages_.back().size() <= static_cast<std::size_t>(line_)) pages_.back().resize(static_cast<std::size_t>(line_) + 1);
        ++line_;
        column_ = 0;
        if (line_ == kPaperLines) FormFeed();
    }
    void EndPage() {
        PrintedPage& page = pages_.back();
        for (auto& line : page) line.erase(line.find_last_not_of(' ') + 1);
        // Blank lines at the foot of a page show nothing.
        while (!page.empty() && page.back().empty()) page.pop_back();
    }

    std::vector<PrintedPage> pages_{1};
    int line_ = 0;
    int column_ = 0;
    bool pageFed_ = false;
};

}  // namespace

std::vector<PrintedPage> PrintedPages(std::string_view bytes) {
    Paper paper;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        switch (c) {
        case '\r':
            paper.CarriageReturn();
            break;
        case '\n':
            if (paper.JustFed()) paper.Printed();
            else paper.LineFeed();
            break;
        case '\t':
            paper.Tab();
            break;
        case '\b':
            paper.Backspace();
            break;
        case kFormFeed:
            paper.FormFeed();
            break;
        case kEscape:
            // ESC "t1": the table of line-drawing characters, which every page here has.
            if (i + 1 < bytes.size() && bytes[i + 1] == 't') i += 2;
            else ++i;
            break;
        default:
            paper.Put(c);
            paper.Printed();
            break;
        }
    }
    return paper.Take();
}

}  // namespace ui
