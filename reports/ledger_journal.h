// The books as a journal for ledger(1): `ledger -f FILE bal` shows the balances the
// account balances list shows for the last month posted.
#pragma once

#include <string>

#include "reports/journal_export.h"

namespace reports {

// Every account declared, then the entries: the date, "*" when cleared, the Check # as
// the code, the memo as the payee, a :tax: tag on tax items, and the postings with their
// amounts to the cent.
std::string LedgerJournal(const Journal& journal);

}  // namespace reports
