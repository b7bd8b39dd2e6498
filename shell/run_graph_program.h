// Bar Graphs: starts the graph program orvex on the books in use and waits for it, with
// the terminal handed over meanwhile.
#pragma once

#include <filesystem>

#include "common/program_state.h"

namespace shell {

void RunGraphProgram(common::ProgramState& state);

// The program to start: the state's graphProgram when set, else orvex in the folder of
// this program's own executable.
std::filesystem::path GraphProgramPath(const common::ProgramState& state);

}  // namespace shell
