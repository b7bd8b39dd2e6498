// Print Screen: the whole list buffer on LPT1:, under a page heading on every page.
#pragma once

#include "common/program_state.h"

namespace reports {

// The print job: every entry of the list buffer, 54 on the first page and 55 on each later
// one, until the end or an Esc typed meanwhile; then a form feed and the panel redrawn.
void PrintList(common::ProgramState& state);

}  // namespace reports
