// Reconciliation: the uncleared transactions of a bank account or credit card in the
// viewed month, marked cleared against the statement and stored as cleared marks.
#pragma once

#include "common/program_state.h"

namespace transactions {

// "Reconcile Accounts..." of the Transactions menu: asks for the account every time.
// common::Reconcile runs it again for the account reconciled last while the window
// still shows its reconciliation (another viewed month, changed accounts).
void ReconcileAccounts(common::ProgramState& state);

}  // namespace transactions
