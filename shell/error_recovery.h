// What the program tells the user when a disk, printer or date operation fails, and
// how it goes on: retry, skip, back to the main loop, or the end of the program.
#pragma once

#include "common/program_state.h"
#include "ui/dos_error.h"
#include "ui/error_handling.h"

namespace shell {

// Esc at a printer failure: the print job is given up, whatever it prints and wherever it
// goes, and its owner goes on after its printing step (a cheque's recording goes on).
struct PrintingGivenUp {};

// The answer of the handler in force to a failed step (throws to abandon or to end).
ui::Resume RespondToError(common::ProgramState& state, ui::Handler handler, ui::Step step, const ui::DosError& error);

// The running form's message for an error that sends the user back to the main loop.
void ReportRunningError(common::ProgramState& state, const ui::DosError& error);

}  // namespace shell
