// The demo books: a sample household year written through the program's own store, so
// that a new user has every report, budget and chart filled with something to look at.
#pragma once

#include <string>

#include "ui/toolkit.h"

namespace demo {

// The data directory the demo books are delivered as, in the program directory.
inline constexpr const char* kDemoDirectory = "C:\\DEMO\\";

// Makes `dataDirectory` (which must not exist yet) and writes a household year into it:
// bank, cheque and card accounts, a loan, an asset with holdings, expense and income
// categories with budgets, the transactions of every month from January to the month of
// the console's system date (none after that day), the bills of every month with those
// paid marked, and the owner's name and address. The same system date and seed always
// give the same bytes. File errors are raised to the caller.
void WriteDemoBooks(ui::Toolkit& ui, const std::string& dataDirectory, unsigned seed = 1987);

}  // namespace demo
