/*
 * Maps a statement's name to the entry point that builds it in the list window. PrepareState has
 * to come first, since RunStatement itself sets only the screen kind and the statement form, not
 * the data directory or the viewed month.
 */
#include "bench/statement_run.h"

#include "common/entry_points.h"
#include "common/menu_bar.h"

namespace bench {

const std::vector<std::string>& StatementNames() {
    static const std::vector<std::string> names = {"networth", "income", "profit", "balances", "taxes"};
    return names;
}

void PrepareState(common::ProgramState& state) {
    state.dataDirectory = "DATA\\";
    state.dataPresent = true;
    common::SetViewMonth(state, 12);
}

bool RunStatement(common::ProgramState& state, const std::string& name) {
    // Each run starts from another kind of window, so that it builds the whole statement.
    state.screenKind = common::ScreenKind::Nothing;
    if (name == "networth") {
        common::NetWorthStatement(state);
    } else if (name == "income" || name == "profit") {
        // Both names share one entry point, so the form must be in the state before the call.
        state.statementForm = name == "income" ? common::StatementForm::Actual : common::StatementForm::Budget;
        common::IncomeExpenseStatement(state);
    } else if (name == "balances") {
        common::AccountBalances(state);
    } else if (name == "taxes") {
        common::TaxItems(state);
    } else {
        return false;
    }
    return true;
}

}  // namespace bench
