// Row 1: the menu words and the viewed month.
#pragma once

#include "common/program_state.h"

namespace common {

void DrawMenuBar(ProgramState& state);

// Makes `month` (1-12) the viewed month and redraws the menu bar.
void SetViewMonth(ProgramState& state, int month);

}  // namespace common
