// What the program tells the user when a disk, printer or date operation fails, and
// how it goes on: retry, skip, back to the main loop, or the end of the program.
#pragma once

#include "common/program_state.h"
#include "ui/dos_error.h"
#include "ui/error_handling.h"

namespace shell {

// Esc at a printer failure while a cheque prints: the cheque is given up and the
// caller goes on after its printing step.
struct ChequeAbandoned {};

// The answer of the handler in force to a failed step (throws to abandon or to end).
ui::Resume RespondToError(common::ProgramState& state, ui::Handler handler, ui::Step step, const ui::DosError& error);

// The running form's message for an error that sends the user back to the main loop.
void ReportRunningError(common::ProgramState& state, const ui::DosError& error);

}  // namespace shell
