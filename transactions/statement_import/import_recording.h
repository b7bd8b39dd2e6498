// Recording an import: every line that is on, as the register records a transaction,
// inside one all-or-nothing change of the books.
#pragma once

#include <optional>

#include "common/program_state.h"
#include "transactions/statement_import/csv_reader.h"
#include "transactions/statement_import/import_list.h"

namespace statement_import {

struct RecordedImport {
    int recorded = 0;
    int markedCleared = 0;
    int deleted = 0;
};

// Each line that is on is posted into its month and every later month up to the current
// one, and stored in its month's transaction list, marked cleared; a deletion that is on
// takes the transaction it names out of the list and its postings back, as the register's
// deletion does; a duplicate left off marks the transaction of the books it duplicates
// cleared. The OFX ids of the lines not
// refused, the payee rules learned and `mapping` (the CSV mapping used, kept for the
// account) are written with them. A failure or a kill part way leaves the books as they
// were; a month that can no longer take its lines refuses the whole import (MonthFull).
RecordedImport RecordImport(common::ProgramState& state, ImportList& list, const std::optional<CsvMapping>& mapping);

// Thrown when a month cannot take the lines meant for it; nothing is recorded then.
struct MonthFull {
    int month;
};

}  // namespace statement_import
