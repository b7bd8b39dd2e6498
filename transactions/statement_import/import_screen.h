// Utilities > Import Statement: a bank's statement file taken into a bank account or
// credit card, each line recorded as the register records a transaction.
#pragma once

#include "common/program_state.h"

namespace statement_import {

void ImportStatement(common::ProgramState& state);

}  // namespace statement_import
