// Reports > Find Transactions...: the transactions of the whole year that hold a text in
// their memo or Check #, or have an amount, in one list; F1 opens one in the register.
#pragma once

#include "common/program_state.h"

namespace transactions {

// The form in the message panel; F9 lists what it finds, Esc leaves the window as it was.
void FindTransactions(common::ProgramState& state);

// The found list for the terms last searched, built again (Alt-V, and back from a change).
void ShowFoundTransactions(common::ProgramState& state);

// F1 on the found list: the chosen transaction in the register of its own month, viewed for
// as long as the register is open; then the month viewed before and the found list again.
void EditFoundTransaction(common::ProgramState& state);

}  // namespace transactions
