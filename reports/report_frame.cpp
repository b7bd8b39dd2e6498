/*
 * Opens and closes a report in the list window. BeginReport records the report's kind, empties or
 * keeps the window and writes the title. The caller then fills the entries, and FinishReport comes
 * last, since it blanks leftovers, fixes the count and shows the list.
 */
#include "reports/report_frame.h"

#include <algorithm>

#include "common/screen_frame.h"
#include "ui/list_window.h"

namespace reports {

namespace {
constexpr int kTitleWidth = 79;  // columns 2 to 80
constexpr int kLineWidth = 78;
}  // namespace

void BeginReport(common::ProgramState& state, common::ScreenKind kind, const std::string& title,
                 SameKind sameKind) {
    // Compared before screenKind is overwritten; after that the kinds would match and Keep would
    // never clear the window.
    const bool keep = sameKind == SameKind::Keep && state.screenKind == kind;
    state.screenKind = kind;
    if (!keep) common::ClearListWindow(state);
    std::string text = title.substr(0, kTitleWidth);
    text.resize(kTitleWidth, ' ');
    ui::OrdinaryColours(state.ui);
    state.ui.console.PrintAt(2, 2, text);
}

void FinishReport(common::ProgramState& state, int count) {
    ui::ListBuffer& list = state.ui.list;
    // Lines past the report are left over from what the window showed before.
    for (int entry = std::max(count, 0) + 1; entry <= list.count && entry <= ui::ListBuffer::kSize; ++entry)
        list.Line(entry).clear();
    // Set only after the loop, which needs the old count: when 12 lines replace 30, it blanks
    // entries 13 to 30.
    list.count = std::clamp(count, 0, ui::ListBuffer::kSize);
    list.incomplete = false;
    list.origins.clear();
    ui::ShowList(state.ui);
}

std::string SingleUnderline() { return std::string(11, '\xc4'); }
std::string DoubleUnderline() { return std::string(11, '\xcd'); }

std::string FixedWidth(std::string text, int width) {
    text.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
    return text;
}

std::string ReportLine(const std::string& text) {
    std::string line = text;
    if (line.size() < kLineWidth) line.resize(kLineWidth, ' ');
    return line;
}

}  // namespace reports
