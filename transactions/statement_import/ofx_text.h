// What an OFX file's own text says beside what libofx makes of it: each transaction's
// posting date as the bank wrote it, the balance it states (or that it states none), its
// corrections, whether it is an investment statement, and the first fault of its tags.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "transactions/statement_import/statement.h"

namespace statement_import {

// One STMTTRN aggregate, its elements as written (entities read, blanks trimmed).
struct OfxTextTransaction {
    int line = 0;       // where it starts, from 1
    int statement = 0;  // the statement aggregate it is in, from 1; 0 for none
    std::string posted;        // DTPOSTED
    std::string amount;        // TRNAMT
    std::string id;            // FITID
    std::string correctedId;   // CORRECTFITID
    std::string correctAction; // CORRECTACTION, upper case
    std::string name;          // NAME
    std::string memo;          // MEMO
    std::string checkNumber;   // CHECKNUM
};

struct OfxText {
    std::vector<OfxTextTransaction> transactions;  // in the file's order
    // The BALAMT of the first statement's LEDGERBAL, as written (empty when the element is),
    // or nothing when that statement has no LEDGERBAL.
    std::optional<std::string> ledgerBalance;
    bool investment = false;  // it holds an investment statement (INVSTMTRS)
    int trades = 0;           // its trades of securities (INVTRAN), which have no STMTTRN
    std::string fault;        // the first fault of its tags, "Line 9: ...", or empty
};

// Reads OFX 1 (SGML, closing tags of elements optional) and OFX 2 (XML) text in UTF-8.
// Faults do not stop it: an end tag that closes nothing is passed over, a new STMTTRN
// ends one left open, and the statements and transactions are opened whatever text
// stands after their tags.
OfxText ScanOfx(std::string_view text);

// The day of an OFX date or time: its first eight digits as YYYYMMDD, whatever time and
// zone follow; nothing when they are not a date the calendar has.
std::optional<StatementDate> OfxDay(std::string_view written);

// An OFX amount: a sign, digits and a decimal point or comma; nothing when it is not one.
std::optional<double> OfxAmount(std::string_view written);

}  // namespace statement_import
