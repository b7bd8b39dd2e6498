// The owner's balance sheet of the viewed month in the list window: bank accounts and
// other assets against credit cards and other liabilities, and the net worth.
#pragma once

#include <string>
#include <vector>

#include "common/program_state.h"

namespace reports {

// The statement's entries from `ownerName`, the date text and the loaded accounts:
// `counts` are the number of bank accounts, assets, credit cards and liabilities, in that
// order, standing in `table` from element 1 on.
std::vector<std::string> NetWorthLines(const std::string& ownerName, const std::string& dateText,
                                       const store::AccountTable& table, const int (&counts)[4]);

}  // namespace reports

// common::NetWorthStatement (common/entry_points.h) builds and shows it.
