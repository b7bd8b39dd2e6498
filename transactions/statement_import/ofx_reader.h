// OFX 1.x (SGML) and 2.x (XML) statements, read by libofx beside the file's own text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <libofx/libofx.h>

#include "transactions/statement_import/ofx_text.h"
#include "transactions/statement_import/statement.h"

namespace statement_import {

// What libofx hands back while it reads, turned into statement lines with what the text
// says: the day is the date the bank wrote (libofx hands a time converted to the machine's
// zone, and shifts an impossible date into a possible one), the stated balance is the
// text's. Nothing libofx gives is trusted: texts need not end within their arrays, amounts
// and dates may be anything, and no pointer in its structures is followed.
class OfxResults {
public:
    explicit OfxResults(OfxText text);
    // The statement of one account: the first one names the account the lines are of.
    void TakeStatement(const OfxStatementData& data);
    void TakeTransaction(const OfxTransactionData& data);
    // The lines of the first account the file holds; those of any other are counted. When
    // libofx gave none, the lines are the text's own.
    Statement Result() const;

private:
    const OfxTextTransaction* Written(const OfxTransactionData& data);
    bool TakeAccount(const std::string& account);  // false for a further account

    OfxText text_;
    std::vector<bool> matched_;  // the text's transactions that a line of libofx's was matched to
    std::size_t next_ = 0;       // where the next match is looked for first
    Statement statement_;
    int transactionsTaken_ = 0;  // from libofx, of any account
    std::string account_;        // the first account's id
    bool accountKnown_ = false;
};

// The statement of an OFX file's text (UTF-8, as StatementText gives it); a file libofx
// finds nothing in gives the lines its text holds, or none, with the first fault found.
Statement ReadOfx(std::string_view text);

}  // namespace statement_import
