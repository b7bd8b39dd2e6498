/*
 * Decides how the program goes on after a failed disk, printer or date step. RespondToError
 * chooses by the handler in force and either returns Retry or Skip to the failed step or leaves by
 * an exception: back to the main loop, end of program, printing given up, or the error itself.
 * ReportRunningError only writes the message and never throws for the error, so the code here that
 * calls it throws BackToMainLoop straight after.
 */
#include "shell/error_recovery.h"

#include <algorithm>
#include <string>

#include "common/screen_frame.h"
#include "store/books_lock.h"
#include "store/change_journal.h"
#include "ui/error_messages.h"
#include "ui/printer.h"
#include "ui/prompts.h"

namespace shell {

namespace {

// Tells a utility given up after an error from the exit with 0 that follows Esc at the missing
// data disk.
constexpr int kUtilityExitCode = 1;

bool IsPrinterError(int number) { return number == 24 || number == 25 || number == 27; }

// Numbers with a remedy at hand (71 and the printer's) ask the user and retry; the others are
// reported and end the operation.
ui::Resume RespondRunning(common::ProgramState& state, const ui::DosError& error) {
    ui::Toolkit& ui = state.ui;
    const int number = error.number();
    if (number == 71) {
        ui::HighlightColours(ui);
        // The Confirm below supplies the start of this sentence, so its remaining rows are written
        // before the wait.
        ui.console.PrintAt(20, 2, "disk at " + state.dataDirectory + " and Press 'F9'.");
        ui.console.PrintAt(21, 2, "'Esc' will exit you from MERIDOLA.");
        // Esc ends the whole program here, not just the operation.
        if (!ui::Confirm(ui, "Data Disk Not Present. Insert Data ", "PROCEED")) throw ui::EndProgram{0};
        common::DrawMessagePanel(state);
        return ui::Resume::Retry;
    }
    // ShowPrinterReason tells whether it wrote a reason, which decides whether rows 22 and 23 are
    // blanked after the answer.
    if (IsPrinterError(number)) {
        // A printer that stays off, or a PDF folder that cannot be written, would otherwise
        // hold the user here: F9 tries again, Esc gives the job up (the spool's too).
        const bool reason = ui::ShowPrinterReason(ui, error);
        bool ready;
        if (number == 27) {
            ready = ui::Confirm(ui, "Printer out of paper. . .", "READY");
        } else {
            ui::HighlightColours(ui);
            ui.console.PrintAt(20, 2, "Check Printer and Press f9 when");
            ui.console.PrintAt(21, 2, "ready. . .");
            ready = ui::Confirm(ui, "Printer not responding. . .", "READY");
        }
        ui::OrdinaryColours(ui);
        if (reason)
            for (int row = 22; row <= 23; ++row) ui.console.PrintAt(row, 2, std::string(37, ' '));
        // Thrown only after the reason is blanked, so that it does not stay on the screen when the
        // owner of the job goes on.
        if (!ready) throw PrintingGivenUp{};
        return ui::Resume::Retry;
    }
    ReportRunningError(state, error);
    throw ui::BackToMainLoop{};
}

ui::Resume RespondUtility(common::ProgramState& state, ui::Step step, const ui::DosError& error) {
    // Asking to retry would not help against a refusal, so its reason is shown and the utility is
    // left.
    if (error.number() == store::kChangeRefused) {
        ReportRunningError(state, error);
        throw ui::BackToMainLoop{};
    }
    if (error.number() == 76) {
        // A reader finds an empty file; a writer must learn that nothing was written.
        if (step == ui::Step::Read) return ui::Resume::Skip;
        ReportRunningError(state, error);
        throw ui::BackToMainLoop{};
    }
    if (ui::AskToRetry(state.ui, error.number())) return ui::Resume::Retry;
    throw ui::EndProgram{kUtilityExitCode};
}

}  // namespace

// `step` matters only to the utilities, where a failed read and a failed write can end
// differently. StartUp differs from Running only in error 5, which passes on to the caller.
ui::Resume RespondToError(common::ProgramState& state, ui::Handler handler, ui::Step step, const ui::DosError& error) {
    switch (handler) {
    case ui::Handler::Probe:
    case ui::Handler::Skip:
        return ui::Resume::Skip;
    case ui::Handler::Utility:
        return RespondUtility(state, step, error);
    case ui::Handler::StartUp:
        if (error.number() == 5) throw error;  // the date entry answers it
        return RespondRunning(state, error);
    case ui::Handler::Running:
        break;
    }
    return RespondRunning(state, error);
}

void ReportRunningError(common::ProgramState& state, const ui::DosError& error) {
    ui::Console& console = state.ui.console;
    ui::OrdinaryColours(state.ui);
    switch (error.number()) {
    case 61:
        console.PrintAt(19, 2, "Data Disk is Full. ");
        break;
    case 72:
        console.PrintAt(19, 2, "Disk Media Error.");
        break;
    case 57:
        console.PrintAt(19, 2, "Device I/O Error.");
        break;
    case store::kChangeRefused: {
        // Two lines that say why these books may not be changed.
        const std::string why = error.what();
        // The first line break parts the two lines, each cut to 36 characters. Without one, `end`
        // is npos, the first 36 characters go to row 19 and row 20 stays blank.
        const std::size_t end = why.find('\n');
        for (int row = 19; row <= 21; ++row) console.PrintAt(row, 2, std::string(36, ' '));
        console.PrintAt(19, 2, why.substr(0, std::min<std::size_t>(end, 36)));
        if (end != std::string::npos) console.PrintAt(20, 2, why.substr(end + 1, 36));
        break;
    }
    case 75:
    case 76:
        console.PrintAt(19, 2, "Data Disk Not created Properly.");
        // These two numbers use row 20 themselves, which is why the note on an undone change moves
        // to row 21 for them.
        console.PrintAt(20, 2, "Select 'Create File' under Create");
        state.screenKind = common::ScreenKind::Nothing;
        break;
    default:
        // Numbers without a text of their own show as the bare number, on a freshly drawn panel.
        common::DrawMessagePanel(state);
        console.PrintAt(19, 2, "MERIDOLA Error detected. . . " + std::to_string(error.number()));
        break;
    }
    // A change ended by the error is undone, however the message reads.
    if (dynamic_cast<const store::ChangeNotMade*>(&error))
        console.PrintAt(error.number() == 75 || error.number() == 76 ? 21 : 20, 2, "The change was not made.");
}

}  // namespace shell
