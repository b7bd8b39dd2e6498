#include "transactions/statement_import/ofx_reader.h"

#include <cmath>
#include <cstring>
#include <ctime>
#include <memory>

#include "transactions/statement_import/statement_fields.h"

namespace statement_import {

namespace {

template <std::size_t N>
std::string_view TextOf(const char (&field)[N], int valid) {
    if (!valid) return {};
    return std::string_view(field, ::strnlen(field, N));
}

// The day a posting time falls on here, as the bank's own programs show it.
std::optional<StatementDate> DayOf(std::time_t when) {
    std::tm parts{};
    if (::localtime_r(&when, &parts) == nullptr) return std::nullopt;
    const StatementDate date{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
    if (!PossibleDate(date)) return std::nullopt;
    return date;
}

// libofx tells of its work on the terminal unless told not to; the screen is ours.
void SilenceLibofx() {
    ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = ofx_DEBUG4_msg =
        ofx_DEBUG5_msg = 0;
    ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = ofx_ERROR_msg = 0;
}

struct ContextDeleter {
    void operator()(void* context) const { libofx_free_context(context); }
};

int OnStatement(const OfxStatementData data, void* results) {
    static_cast<OfxResults*>(results)->TakeStatement(data);
    return 0;
}

int OnTransaction(const OfxTransactionData data, void* results) {
    static_cast<OfxResults*>(results)->TakeTransaction(data);
    return 0;
}

}  // namespace

void OfxResults::TakeStatement(const OfxStatementData& data) {
    const std::string account(TextOf(data.account_id, data.account_id_valid));
    if (!accountKnown_) {
        account_ = account;
        accountKnown_ = true;
    }
    if (account != account_ || balanceTaken_) return;
    if (data.ledger_balance_valid && std::isfinite(data.ledger_balance)) {
        statement_.closingBalance = data.ledger_balance;
        balanceTaken_ = true;
    }
}

void OfxResults::TakeTransaction(const OfxTransactionData& data) {
    const std::string account(TextOf(data.account_id, data.account_id_valid));
    if (!accountKnown_) {
        account_ = account;
        accountKnown_ = true;
    }
    if (account != account_) {
        ++statement_.otherAccountLines;
        return;
    }
    // A correction of an earlier download deletes or replaces what it names; it is not a
    // transaction of its own.
    const auto date = data.date_posted_valid ? DayOf(data.date_posted) : std::nullopt;
    if (!data.amount_valid || !date || data.fi_id_corrected_valid) {
        ++statement_.unreadable;
        return;
    }
    if (statement_.lines.size() == kMostStatementLines) {
        statement_.tooManyLines = true;
        return;
    }
    StatementLine line;
    line.date = *date;
    line.amount = data.amount;
    line.memo = MemoText(TextOf(data.name, data.name_valid));
    if (line.memo.empty()) line.memo = MemoText(TextOf(data.memo, data.memo_valid));
    line.checkNumber = CheckNumberText(TextOf(data.check_number, data.check_number_valid));
    line.ofxId = std::string(TextOf(data.fi_id, data.fi_id_valid));
    statement_.lines.push_back(std::move(line));
}

Statement OfxResults::Result() const { return statement_; }

Statement ReadOfx(const std::filesystem::path& file) {
    SilenceLibofx();
    OfxResults results;
    const std::unique_ptr<void, ContextDeleter> context(libofx_get_new_context());
    if (!context) return results.Result();
    ofx_set_statement_cb(context.get(), OnStatement, &results);
    ofx_set_transaction_cb(context.get(), OnTransaction, &results);
    // Its result tells little: a file read in part still gives what was read.
    libofx_proc_file(context.get(), file.c_str(), OFX);
    return results.Result();
}

}  // namespace statement_import
