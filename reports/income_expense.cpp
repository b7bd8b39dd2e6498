/*
 * Loads the expense and income categories into the account table, lays the statement out as text
 * lines and copies them into the list window. Both forms share one layout with two value columns,
 * a and b; the form decides which figures the store loads into them and whether a variance column
 * follows. IncomeExpenseLines works from its arguments alone, while IncomeExpenseStatement does
 * the loading and showing. Expenses must come before incomes throughout, since one running index
 * walks the table.
 */
#include "reports/income_expense.h"

#include <cmath>

#include "common/entry_points.h"
#include "reports/report_frame.h"
#include "store/account_store.h"
#include "ui/format_amount.h"

namespace reports {

namespace {

using common::StatementForm;

constexpr int kNameWidth = 24;
// A category line reaches this width as 2 blanks, kNameWidth and 8 blanks (2 + 24 + 8 = 34);
// change them together or the amounts no longer stand under the headings.
constexpr int kLabelWidth = 34;  // a in columns 35-45, b in 50-60, the variance in 65-77
const std::string kGap(4, ' ');

struct FormTexts {
    std::string title;  // the title line, 78 characters
    std::string name;   // entry 2
};

// The headings must match what a and b hold: month total and budget in the budget form,
// year-to-date balance and month total in the other.
FormTexts TextsOf(StatementForm form) {
    if (form == StatementForm::Budget)
        return {"Budgeted Income and Expenses           Actual         Budget       Variance   ",
                "Budgeted Income and Expenses"};
    return {"Income and Expenses              Year-to-date          Month                  ",
            "Income and Expenses"};
}

// The running sums of one part of the statement: a and b as shown, the variances unrounded.
struct Sums {
    double a = 0, b = 0, variance = 0;
};

// The three columns after a name or label; the variance column only in the budget form.
std::string Columns(StatementForm form, double a, double b, double variance) {
    const std::string c = form == StatementForm::Budget ? VarianceText(variance) : std::string();
    return ui::FitAmount(a) + kGap + ui::FitAmount(b) + kGap + c;
}

std::string Underline(StatementForm form, const std::string& rule) {
    std::string line = std::string(kLabelWidth, ' ') + rule + kGap + rule;
    if (form == StatementForm::Budget) line += kGap + rule;
    return line;
}

// The category lines of one part; expenses are favourable under budget, incomes over it.
Sums Part(std::vector<std::string>& lines, StatementForm form, const store::AccountTable& table, int& index,
          int count, bool income) {
    // A part without categories still gets its underline, and its sums stay 0.
    Sums sums;
    for (int i = 0; i < count; ++i, ++index) {
        const double a = table.firstValues[index];
        const double b = table.secondValues[index];
        // Positive means favourable for both kinds: 80 spent of a budgeted 100 gives 20, and so
        // does 120 earned against 100.
        const double variance = income ? a - b : b - a;
        lines.push_back("  " + FixedWidth(table.accountNames[index], kNameWidth) + std::string(8, ' ') +
                        Columns(form, a, b, variance));
        // Adding the values as shown makes the total agree with the column above it. The variance
        // is added unrounded, so its total can differ slightly from the sum of the variances
        // printed.
        sums.a += ui::ShownValue(a);
        sums.b += ui::ShownValue(b);
        sums.variance += variance;
    }
    lines.push_back(Underline(form, SingleUnderline()));
    return sums;
}

std::string TotalLine(StatementForm form, const std::string& label, double a, double b, double variance) {
    return FixedWidth("  " + label, kLabelWidth) + Columns(form, a, b, variance);
}

}  // namespace

// The mark stands in for the sign, so the amount is printed as a magnitude: -25 gives 25.00 U, and
// -0.004 gives 0.00 F.
std::string VarianceText(double variance) {
    const bool favourable = ui::ShownValue(variance) >= 0;
    return ui::FitAmount(std::fabs(variance)) + (favourable ? " F" : " U");
}

std::vector<std::string> IncomeExpenseLines(StatementForm form, const std::string& ownerName,
                                            const std::string& dateText, const store::AccountTable& table,
                                            int expenses, int incomes) {
    const std::string blank = ReportLine();
    std::vector<std::string> lines = {ownerName, TextsOf(form).name, "Period Ending " + dateText, blank,
                                      "EXPENSES", blank};
    // Table elements count from 1. Part moves the index on, so after 12 expenses the incomes start
    // at element 13.
    int index = 1;
    const Sums spent = Part(lines, form, table, index, expenses, false);
    lines.push_back(TotalLine(form, "Total Expenses", spent.a, spent.b, spent.variance));

    lines.push_back(blank);
    lines.push_back("INCOME");
    lines.push_back(blank);
    const Sums earned = Part(lines, form, table, index, incomes, true);
    lines.push_back(TotalLine(form, "Total Income", earned.a, earned.b, earned.variance));

    lines.push_back(Underline(form, SingleUnderline()));
    // The variances are added, not subtracted, because those of the expenses are already turned
    // round. Income of 1000 against 900 (+100) and expenses of 600 against 500 (-100) give a net
    // of 400 against 400 and a variance of 0.
    lines.push_back(TotalLine(form, "Net Income", earned.a - spent.a, earned.b - spent.b,
                              earned.variance + spent.variance));
    lines.push_back(Underline(form, DoubleUnderline()));
    return lines;
}

}  // namespace reports

namespace common {

void IncomeExpenseStatement(ProgramState& state) {
    const StatementForm form = state.statementForm;
    reports::BeginReport(state, ScreenKind::IncomeExpense, reports::TextsOf(form).title, reports::SameKind::Keep);

    // Actual form: balance (year to date) and monthTotal; budget form: monthTotal and budget.
    std::string key = "EXP,INC";
    int count = 0;
    int status = 0;
    const auto mode = form == StatementForm::Budget ? store::StoreMode::CollBud : store::StoreMode::CollIne;
    store::AccountStore(state.ui, mode, key, state.accounts, count, status, state.dataDirectory,
                        state.viewMonthCode);
    // The positions follow the order of the kinds in `key`: 1 is EXP, 2 is INC.
    const int expenses = store::KindCount(key, 1);
    const int incomes = store::KindCount(key, 2);

    const auto lines = reports::IncomeExpenseLines(form, state.ownerName, state.ui.console.DateText(),
                                                   state.accounts, expenses, incomes);
    // List entries count from 1, and after the loop this holds the number written, which
    // FinishReport needs.
    int entry = 0;
    for (const std::string& line : lines) state.ui.list.Line(++entry) = line;
    reports::FinishReport(state, entry);
}

}  // namespace common
