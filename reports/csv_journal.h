// The books as CSV (RFC 4180): a header line, then one row per posting of the journal.
#pragma once

#include <string>

#include "reports/journal_export.h"

namespace reports {

// Columns: date (YYYY-MM-DD), entry (its number, shared by the rows of one entry),
// cleared ("C" or empty), tax ("T" or empty), check (the Check # field), description,
// account (its ledger name), code, kind, amount (as ledger signs it: the rows of an entry
// add up to 0). UTF-8, lines ending in CR LF.
std::string CsvJournal(const Journal& journal);

// A field quoted when it holds a comma, a double quote or a line end.
std::string CsvField(const std::string& text);

}  // namespace reports
