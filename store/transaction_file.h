// TransactionFile: a month's transaction file (DAY.DAT) to and from a list of list lines,
// the uncleared sum of a reconciliation, the reconciliation marks and the tax items.
#pragma once

#include <string>

#include "ui/toolkit.h"

namespace store {

enum class TransactionMode {
    Collect,    // every item as its list line, in file order
    Store,      // list lines 1 to count become the items of the file
    Reconcile,  // the uncleared items of the account in `key`, and their signed sum
    StoreCon,   // the first character of line k becomes the cleared byte of the k-th such item
    Taxes,      // the tax line of every item with a tax flag, after the lines the list holds
};

enum class TransactionStatus {
    Done,
    // A load found more lines than the list holds: it holds the first of them and is marked
    // incomplete. A store of an incomplete list wrote nothing.
    TooMany,
};

// `key` is used by Reconcile and StoreCon: an account code, a blank and " 0" (bank
// register) or " 1" (credit-card register). Reconcile adds to `runningSum` each selected
// amount, negated when the account is toCode and again on a credit-card register; the
// other modes leave it alone. The loading modes set `list.count` to the lines they hold;
// Store and StoreCon write the first `list.count` lines and leave the list as it is.
// File errors go to the utility handler; the busy mark shows for the length of the call.
TransactionStatus TransactionFile(ui::Toolkit& ui, TransactionMode mode, const std::string& key, double& runningSum,
                                  ui::ListBuffer& list, const std::string& dataDirectory,
                                  const std::string& monthCode);

}  // namespace store
