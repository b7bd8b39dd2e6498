// Reading the configuration files at start-up.
#pragma once

#include "shell/program_state.h"

namespace shell {

// Reads DFILE.DAT and MXSCRN.DAT into the state and the colours; a missing or unreadable
// file raises store::ConfigError naming it.
void ReadConfiguration(ProgramState& state);

}  // namespace shell
