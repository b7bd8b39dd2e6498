// meridola --report KIND [options]: one statement of the books written to standard output,
// without the screen.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "store/program_home.h"
#include "ui/backend.h"

namespace shell {

// `arguments` are those after --report: KIND (net-worth, income-expenses, profit-budget,
// balances, tax-items, transactions, cash-budget), then --month N, --format text|csv and
// --books PATH (shell/command_books.h); transactions take --account CODE (only the lines
// of that account), the cash budget --account CODE (the cash account; the first bank
// account without it), --months N (1-4) and --inflows CODES (the income categories, parted
// by commas; the first one without it). The statement is built by the code that fills the
// list window, on a screen kept in memory with `backend` (without one, the host's clock),
// for the viewed month N (the current month without it). The books are only read, with a
// reader's share of their lock; nothing is carried over. A failure is one line on `err`,
// and so is each damaged file found. Returns 0 when written, 1 when the books cannot be
// read now or the output not written, 2 for a wrong argument, unknown books or an account
// the books do not hold.
int RunReport(const std::vector<std::string>& arguments, const store::HomeEnvironment& environment, std::FILE* out,
              std::FILE* err);
int RunReport(const std::vector<std::string>& arguments, const store::HomeEnvironment& environment,
              std::unique_ptr<ui::Backend> backend, std::FILE* out, std::FILE* err);

}  // namespace shell
