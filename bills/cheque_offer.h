// The cheque offered after a payment from the cheque account: its picture over the
// list window, the payee lines edited there, and its print job.
#pragma once

#include <string>

#include "common/program_state.h"

namespace bills {

// Asks "Print Check?"; on F9 the cheque for `amountText` to `memo` with number `info` is
// shown and, on F9 again, printed. Returns in every case where the recording goes on,
// also when the user gives the cheque up at a printer failure: where the cheque was
// printed, or nothing when it was not.
std::string OfferCheque(common::ProgramState& state, const std::string& memo, const std::string& amountText,
                        const std::string& info);

// The picture with the owner's name and address and the payee lines to edit; F9 prints.
// Whether the cheque was printed (not on Esc).
bool PrintCheque(common::ProgramState& state, const std::string& memo, double amount, const std::string& info,
                 const std::string& ownerName, const std::string& ownerAddress, const std::string& ownerCity,
                 const std::string& ownerState);

}  // namespace bills
