// The configuration files at start-up, and the two utilities that change them.
#pragma once

#include "common/program_state.h"

namespace shell {

// Reads DFILE.DAT and MXSCRN.DAT into the state and the colours; a missing or unreadable
// file raises store::ConfigError naming it.
void ReadConfiguration(common::ProgramState& state);

// Utilities, "Select new File...": another known data directory becomes current and the
// program starts again with it.
void SelectNewFile(common::ProgramState& state);

// Utilities, "Screen Colors": the colour dialog of the right panel.
void ScreenColours(common::ProgramState& state);

}  // namespace shell
