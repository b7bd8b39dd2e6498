#include "bills/cheque_offer.h"

#include "ui/prompts.h"

namespace bills {

void OfferCheque(common::ProgramState& state, const std::string&, const std::string&, const std::string&) {
    state.chequePrinting = false;
    if (!ui::Confirm(state.ui, "Print Check?", "YES")) return;
    // The cheque picture and its printing come with cheque printing.
}

}  // namespace bills
