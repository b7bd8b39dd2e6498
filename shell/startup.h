// Start-up of meridola: from the empty screen to the first wait of the main loop.
#pragma once

#include "shell/program_state.h"

namespace shell {

void StartUp(ProgramState& state);

// The date entry of the message panel; sets the system date from what the user typed.
void EnterDate(ProgramState& state);

}  // namespace shell
