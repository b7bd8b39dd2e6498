// The cheque offered after a payment from the cheque account.
#pragma once

#include <string>

#include "common/program_state.h"

namespace bills {

// Asks "Print Check?"; on F9 the cheque for `amountText` to `memo` with number `info` is printed.
void OfferCheque(common::ProgramState& state, const std::string& memo, const std::string& amountText,
                 const std::string& info);

}  // namespace bills
