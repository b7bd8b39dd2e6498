// One statement of the list window built and shown on the benchmark books, by name.
#pragma once

#include <string>
#include <vector>

#include "common/program_state.h"

namespace bench {

// The statements by the names the benchmarks use: "networth", "income", "profit",
// "balances", "taxes".
const std::vector<std::string>& StatementNames();

// The viewed month December, on the books in DATA\ of the store's program directory.
void PrepareState(common::ProgramState& state);

// Builds and shows the statement; false for a name that is none.
bool RunStatement(common::ProgramState& state, const std::string& name);

}  // namespace bench
