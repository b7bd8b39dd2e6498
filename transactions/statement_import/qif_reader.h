// QIF: the Quicken interchange format many banks offer for download.
#pragma once

#include <string_view>

#include "transactions/statement_import/statement.h"

namespace statement_import {

// The transactions of the bank, cash and card sections of a QIF text (or of a text without
// a section header): one line per transaction with its date (D), total (T, else U), payee
// (P, else the memo M) and cheque number (N); splits (S, E, $) and every other field are
// passed over, and so are the sections of accounts, categories, investments and the rest.
// The date order and the decimal mark are those that all the file's dates and totals can
// be read in; a record whose date or total cannot be read is a line with its fault. The
// statement's fault is its first line that is no QIF field or first section of no bank
// lines, with the line's number.
Statement ReadQif(std::string_view text);

}  // namespace statement_import
