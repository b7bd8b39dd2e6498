// The tax items list (screenKind 6): the tax-marked transactions of January to the viewed
// month, each month under its own line. Defines common::TaxItems (common/entry_points.h).
#pragma once

#include "common/entry_points.h"

namespace reports {

// The last entry of a tax list that needs more entries than the list buffer holds.
inline constexpr const char* kTaxListCut = "List cut here: more tax items than the list can hold";
// The entry of a month without tax items, before the month's name.
inline constexpr const char* kNoTaxItems = "No Taxable Items Found in ";
// The line above each month's items: a blank, four single rules, a blank, then the name.
inline constexpr const char* kTaxMonthLine = " \xc4\xc4\xc4\xc4 ";

}  // namespace reports
