// The account balances list (screenKind 4): every account of the six kinds with its kind,
// code, year-to-date balance and month total in the viewed month. F1 on it leads to the
// account form. Defines common::AccountBalances (common/entry_points.h).
#pragma once

#include "common/entry_points.h"

namespace reports {

// The kinds in the order the list shows them.
inline constexpr const char* kBalanceKinds = "BAN,INC,EXP,AST,CRC,LIA";

}  // namespace reports
