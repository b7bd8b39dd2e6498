// Start-up of meridola: from the empty screen to the first wait of the main loop.
#pragma once

#include "common/program_state.h"

namespace shell {

// Every start runs it, restarts included; it first forgets the books of the last run.
void StartUp(common::ProgramState& state);

// Drops everything loaded from the books in use, so that none of it outlives a change of
// books: the next screen that needs it reads it from the new ones.
void ForgetBooks(common::ProgramState& state);

// Writes today's date into LAST.DAT of the books in use, when there are books; books whose
// directory has gone meanwhile get nothing, as nothing can be written there.
void RecordLastUse(common::ProgramState& state);

// The date entry of the message panel; sets the system date from what the user typed.
void EnterDate(common::ProgramState& state);

}  // namespace shell
