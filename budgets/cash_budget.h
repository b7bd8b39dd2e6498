// The cash budget: the cash of one bank account projected over the viewed month and up to
// three more, from the budgets of the income categories chosen and of every other account.
#pragma once

#include <string>
#include <vector>

#include "common/program_state.h"

namespace budgets {

// The statement for a cash account that holds `cashBalance` in the viewed month and the
// income categories coded `inflowCodes` (in the order chosen, repeats allowed), built in
// the list buffer and shown, over `months` months (1-4) from the viewed one, December the
// last. The screen flow (common::CashBudget) ends with it, showing four.
void ShowCashBudget(common::ProgramState& state, double cashBalance, const std::vector<std::string>& inflowCodes,
                    int months = 4);

}  // namespace budgets
