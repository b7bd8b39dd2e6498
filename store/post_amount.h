// PostAmount: one transaction amount applied to the balances of its two accounts in one month.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ui/toolkit.h"

namespace store {

// Side 1 (element 0) is the account the money comes from, side 2 (element 1) the one it
// goes to; `kinds` names the month file of each side and `codes` the account in it.
// Each side's balance moves by the amount, signed by its kind and side; in the
// transaction's own month (`laterMonth` false) its monthTotal moves too, in a later month
// that stays as stored. Both are rounded to whole cents. The new balance of a side goes
// into `newBalances`; a side whose code is not in its file is left alone, element included.
// File errors go to the utility handler; the busy mark shows for the length of the call.
// The sign an amount takes on side 1 or side 2 of an account of `kind`; a kind without a
// rule of its own (none of the six) is added on both sides.
int PostingSign(std::string_view kind, int side);

void PostAmount(ui::Toolkit& ui, const std::array<std::string, 2>& kinds, double amount,
                const std::array<std::string, 2>& codes, std::array<double, 2>& newBalances, bool laterMonth,
                const std::string& dataDirectory, const std::string& monthCode);

}  // namespace store
