#include "reports/print_screen.h"

#include <string>

#include "common/entry_points.h"
#include "common/screen_frame.h"
#include "shell/error_recovery.h"
#include "ui/printer.h"
#include "ui/prompts.h"

namespace reports {

namespace {

constexpr int kEntryWidth = 78;
constexpr int kBreakAt = 55;           // the line count that starts a new page
constexpr int kFirstPageColumn = 67;   // where "Page" stands on page 1,
constexpr int kLaterPageColumn = 70;   // and on every later page
const std::string kCharacterTable = "\x1bt1";  // the table with the line-drawing characters

void PrintLine(ui::Toolkit& ui, const std::string& text) { ui::SendToPrinter(ui, text + "\r\n"); }

void PrintHeading(common::ProgramState& state, int page, int pageColumn) {
    ui::Toolkit& ui = state.ui;
    std::string first = state.viewMonthName;
    if (static_cast<int>(first.size()) < pageColumn - 1) first.resize(static_cast<std::size_t>(pageColumn - 1), ' ');
    PrintLine(ui, first + "Page  " + std::to_string(page) + " ");
    PrintLine(ui, "");
    PrintLine(ui, ui.console.TextAt(2, 2, 79));
    PrintLine(ui, std::string(77, '\xcd'));
}

// A look at the keyboard that does not wait: true when Esc was typed.
bool EscTyped(ui::Console& console) { return console.PollNow().key == "\x1b"; }

}  // namespace

std::string PrintList(common::ProgramState& state) {
    ui::Toolkit& ui = state.ui;
    ui::PrintJob job(ui);
    ui::SendToPrinter(ui, kCharacterTable);
    ui::OrdinaryColours(ui);
    ui.console.PrintAt(19, 2, "Printing...");
    ui.console.PrintAt(20, 2, "'Esc' to cancel...");

    // Every job numbers its own pages from 1.
    int page = 1;
    int lineCount = 0;
    PrintHeading(state, page, kFirstPageColumn);
    for (int entry = 1; entry <= ui.list.count; ++entry) {
        if (++lineCount == kBreakAt) {
            lineCount = 0;
            PrintLine(ui, "\f");
            ++page;
            PrintHeading(state, page, kLaterPageColumn);
        }
        PrintLine(ui, ui.list.Line(entry).substr(0, kEntryWidth));
        if (EscTyped(ui.console)) break;
    }
    PrintLine(ui, "\f");
    const std::string where = job.Finish();
    common::DrawMessagePanel(state);
    return where;
}

}  // namespace reports

namespace common {

void PrintScreen(ProgramState& state) {
    if (!ui::Confirm(state.ui, "Print when ready . . .", "READY")) return;
    try {
        const std::string where = reports::PrintList(state);
        if (!where.empty()) ui::ShowPrinted(state.ui, where);
    } catch (const shell::PrintingGivenUp&) {
        common::DrawMessagePanel(state);
        state.ui.console.PrintAt(19, 2, "Printing given up.");
    }
}

}  // namespace common
