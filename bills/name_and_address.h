// The owner's name and three address lines, kept in PERSON.DAT and in the program state.
#pragma once

#include "common/program_state.h"

namespace bills {

// Reads records 1 to 4 of PERSON.DAT into ownerName, ownerAddress, ownerCity and
// ownerState; a record the file does not hold reads as 24 blanks. Writes nothing.
void LoadOwner(common::ProgramState& state);

}  // namespace bills
