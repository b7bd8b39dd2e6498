// Print Screen: the whole list buffer on the printer, under a page heading on every page.
#pragma once

#include <string>

#include "common/program_state.h"

namespace reports {

// The print job: every entry of the list buffer, 54 on the first page and 55 on each later
// one, until the end or an Esc typed meanwhile; then a form feed and the panel redrawn.
// Where the job went.
std::string PrintList(common::ProgramState& state);

}  // namespace reports
