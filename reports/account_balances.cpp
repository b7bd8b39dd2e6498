#include "reports/account_balances.h"

#include <string>

#include "reports/report_frame.h"
#include "store/account_store.h"
#include "ui/format_amount.h"

namespace common {

void AccountBalances(ProgramState& state) {
    // Always from the top, also when the list is shown again after a change.
    reports::BeginReport(state, ScreenKind::AccountBalances,
                         "Account Name             Type        Code  Year-to-date       Month" + std::string(12, ' '));
    store::AccountTable& table = state.accounts;
    std::string key = reports::kBalanceKinds;
    int count = 0;
    int status = 0;
    store::AccountStore(state.ui, store::StoreMode::CollCat, key, table, count, status, state.dataDirectory,
                        state.viewMonthCode);
    ui::ListBuffer& list = state.ui.list;
    for (int k = 1; k <= count && k <= ui::ListBuffer::kSize; ++k) {
        // The name carries the kind's list label; the code stands at columns 40-41.
        list.Line(k) = table.accountNames[k] + " " + table.accountCodes[k] + "   " +
                       ui::FormatAmount(table.firstValues[k]) + " " + ui::FormatAmount(table.secondValues[k]);
    }
    reports::FinishReport(state, count);
}

}  // namespace common
