// The main loop: waits for a key and opens what it asks for.
#pragma once

#include "common/program_state.h"

namespace shell {

enum class LoopEnd { Quit, Restart };

LoopEnd MainLoop(common::ProgramState& state);

// Runs meridola from start-up until the user quits; returns the exit code.
int RunMeridola(ui::Toolkit& ui);

}  // namespace shell
