/*
 * Runs a print job as steps under the error handler and reports on it in the left panel. A
 * PrintJob puts itself into the toolkit's printer state while it lives, and SendToPrinter looks
 * there to choose between the job's device and the console's spool. Finish ends the device and
 * yields the place that ShowPrinted then lays out; that text and a failure's reason are both
 * turned into screen codes before they are broken into panel lines.
 */
#include "ui/printer.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

#include "ui/cp437.h"
#include "ui/error_handling.h"
#include "ui/printer/printer_choice.h"
#include "ui/printer/printer_device.h"
#include "ui/printer_failure.h"
#include "ui/utf8.h"

namespace ui {

namespace {

constexpr int kPanelColumn = 2;
constexpr int kPanelWidth = 37;  // columns 2 to 38 of the left panel
constexpr int kPrintedRow = 19, kLastPrintedRow = 23;
constexpr int kReasonRow = 22, kReasonRows = 2;

std::optional<std::string> Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

// Words of the system (lp's among them) in the code page of the screen.
std::string ShownOnScreen(std::string_view utf8) {
    // One byte per character, so the sizes measured later are screen columns. The loop relies on
    // NextUtf8Character to move `at` on.
    std::string shown;
    for (std::size_t at = 0; at < utf8.size();) {
        const int code = UnicodeToCp437(NextUtf8Character(utf8, at));
        shown += code > 0 ? static_cast<char>(code) : '?';
    }
    return shown;
}

// `text` over at most `rows` lines of the panel, broken after the last blank or '/' that
// fits; what does not fit ends in "...".
std::vector<std::string> PanelLines(std::string text, int rows) {
    std::vector<std::string> lines;
    const auto width = static_cast<std::size_t>(kPanelWidth);
    while (!text.empty() && static_cast<int>(lines.size()) < rows) {
        std::size_t cut = std::min(text.size(), width);
        std::size_t next = cut;
        if (cut < text.size()) {
            if (text[cut] == ' ') {
                next = cut + 1;
            } else if (const std::size_t at = text.find_last_of(" /", cut - 1); at != std::string::npos && at > 0) {
                // A blank at the break is dropped, while a '/' stays at the end of its line. A
                // break at the first character is not taken, as a blank there would give an empty
                // line; without a usable break the text is cut at 37.
                cut = text[at] == ' ' ? at : at + 1;
                next = at + 1;
            }
        }
        lines.push_back(text.substr(0, cut));
        text.erase(0, next);
    }
    if (!text.empty()) {
        std::string& last = lines.back();
        last = last.substr(0, width - 3) + "...";
    }
    return lines;
}

}  // namespace

PrintJob::PrintJob(Toolkit& ui) : ui_(ui), outer_(ui.printer.job) {
    RunStep(Step::Print, [&] {
        // The choice is read inside the step, so a step that runs again reads it again.
        device_ = OpenPrinterDevice(ui.console, ReadPrinterChoice(Environment("MERIDOLA_PRINTER"), ui.printer.home),
                                    ui.printer.home);
    });
    // Set only after the step: when that throws, no destructor runs to take the pointer back.
    ui.printer.job = this;
}

// Jobs may nest, and the inner one must end first for the right job to be put back.
PrintJob::~PrintJob() { ui_.printer.job = outer_; }

std::string PrintJob::Finish() {
    std::string where;
    if (device_) RunStep(Step::Print, [&] { where = device_->Finish(); });
    // The job stays registered until it is destroyed, so bytes sent after this are dropped rather
    // than going to the spool.
    device_.reset();
    return where;
}

void SendToPrinter(Toolkit& ui, std::string_view bytes) {
    if (PrintJob* job = ui.printer.job) {
        // A device the handler passed over takes nothing.
        if (job->device_) RunStep(Step::Print, [&] { job->device_->Write(bytes); });
        return;
    }
    RunStep(Step::Print, [&] { ui.console.PrinterWrite(bytes); });
}

void ShowPrinted(Toolkit& ui, const std::string& where) {
    OrdinaryColours(ui);
    const std::string shown = ShownOnScreen(where);
    const std::string oneLine = "Printed to " + shown;
    // "Printed to " takes 11 of the 37 columns, so a place of up to 26 characters stays on row 19.
    if (static_cast<int>(oneLine.size()) <= kPanelWidth) {
        ui.console.PrintAt(kPrintedRow, kPanelColumn, oneLine);
        return;
    }
    ui.console.PrintAt(kPrintedRow, kPanelColumn, "Printed to");
    // A long path keeps its end, where the file's name is.
    const int rows = kLastPrintedRow - kPrintedRow;
    const auto room = static_cast<std::size_t>(kPanelWidth * rows);
    const std::string tail = shown.size() > room ? "..." + shown.substr(shown.size() - (room - 3)) : shown;
    int row = kPrintedRow + 1;
    for (const std::string& line : PanelLines(tail, rows)) ui.console.PrintAt(row++, kPanelColumn, line);
}

bool ShowPrinterReason(Toolkit& ui, const DosError& error) {
    if (!dynamic_cast<const PrinterFailure*>(&error)) return false;
    HighlightColours(ui);
    int row = kReasonRow;
    for (const std::string& line : PanelLines(ShownOnScreen(error.what()), kReasonRows))
        ui.console.PrintAt(row++, kPanelColumn, line);
    OrdinaryColours(ui);
    return true;
}

}  // namespace ui
