// The income and expense statement of the viewed month in the list window, in its actual
// form (year-to-date and month) or its budget form (actual, budget and variance).
#pragma once

#include <string>
#include <vector>

#include "common/program_state.h"

namespace reports {

// The size of a variance followed by " F" (favourable: 0 or more) or " U". The mark goes by
// the variance as shown, so a sum a hair below zero that shows 0.00 is favourable.
std::string VarianceText(double variance);

// The statement's entries from `ownerName`, the date text and the loaded categories:
// `expenses` expense categories from element 1 on, then `incomes` income categories.
std::vector<std::string> IncomeExpenseLines(common::StatementForm form, const std::string& ownerName,
                                            const std::string& dateText, const store::AccountTable& table,
                                            int expenses, int incomes);

}  // namespace reports

// common::IncomeExpenseStatement (common/entry_points.h) builds and shows the form last chosen.
