// Budget entry: one account's budget for each of the twelve months, shown beside what
// was posted to it, and written into the twelve month account files on F9.
#pragma once

#include <array>
#include <string>

#include "common/program_state.h"
#include "ui/toolkit.h"

namespace budgets {

// The year of one account, month by month (1-12): its monthTotal and its budget.
class BudgetYear {
public:
    double& Actual(int month) { return actualByMonth_.at(Slot(month)); }
    double Actual(int month) const { return actualByMonth_.at(Slot(month)); }
    double& Budget(int month) { return budgetByMonth_.at(Slot(month)); }
    double Budget(int month) const { return budgetByMonth_.at(Slot(month)); }

private:
    static std::size_t Slot(int month) { return static_cast<std::size_t>(month - 1); }
    std::array<double, 12> actualByMonth_{};
    std::array<double, 12> budgetByMonth_{};
};

// Reads the year of the account coded `budgetCode` from the twelve month files; a month
// whose file does not hold the account gives 0 for both amounts.
BudgetYear LoadBudgetYear(ui::Toolkit& ui, const std::string& dataDirectory, const std::string& budgetCode);

// Rows 4 to 17 of the grid in ordinary colours: the twelve months, the rule and the totals.
void DrawBudgetGrid(ui::Toolkit& ui, const BudgetYear& year);

// Writes the budget of every month as one change; a month whose file does not hold the
// account is left as it is.
void RecordBudgetYear(ui::Toolkit& ui, const std::string& dataDirectory, const std::string& budgetCode,
                      const BudgetYear& year);

// Typed budgets of this size or more do not fit the grid's columns and are refused.
constexpr double kTypedBudgetLimit = 10'000'000.0;

// Budgets, "Cost Budgets. . .": the whole screen.
void BudgetEntry(common::ProgramState& state);

}  // namespace budgets
