// What the program tells the user when a disk, printer or date operation fails.
#pragma once

#include "shell/program_state.h"
#include "ui/dos_error.h"

namespace shell {

// The running form: shows the message of `error` in the left panel; the operation
// that failed is abandoned and the main loop goes on.
void ReportRunningError(ProgramState& state, const ui::DosError& error);

}  // namespace shell
