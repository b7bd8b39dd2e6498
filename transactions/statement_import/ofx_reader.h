// OFX 1.x (SGML) and 2.x (XML) statements, read by libofx.
#pragma once

#include <filesystem>
#include <string>

#include <libofx/libofx.h>

#include "transactions/statement_import/statement.h"

namespace statement_import {

// What libofx hands back while it reads, turned into statement lines. Nothing it gives is
// trusted: texts need not end within their arrays, amounts and dates may be anything, and
// no pointer in its structures is followed.
class OfxResults {
public:
    OfxResults() { statement_.format = StatementFormat::Ofx; }
    // The bank or card statement of one account: its stated balance.
    void TakeStatement(const OfxStatementData& data);
    void TakeTransaction(const OfxTransactionData& data);
    // The lines of the first account the file holds; those of any other are counted.
    Statement Result() const;

private:
    Statement statement_;
    std::string account_;  // the first account's id
    bool accountKnown_ = false;
    bool balanceTaken_ = false;
};

// Reads the OFX file at `file` (which the caller has checked is a file of a statement's
// size); a file libofx finds nothing in gives no lines.
Statement ReadOfx(const std::filesystem::path& file);

}  // namespace statement_import
