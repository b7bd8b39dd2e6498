/*
 * Builds a Statement from two readings of one OFX text: the scan by ScanOfx, made first, and that
 * of libofx, which calls back into OfxResults as it works. Each cash transaction from libofx is
 * paired with its counterpart in the scan, which supplies the date, and the amount where libofx
 * has none. Result comes last and adds what concerns the whole file. If libofx is absent or yields
 * no cash transaction, the scan alone supplies the lines. libofx reads from a path, so the text
 * reaches it through a temporary file.
 */
#include "transactions/statement_import/ofx_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <memory>

#include "store/host_files.h"
#include "transactions/statement_import/libofx_library.h"
#include "transactions/statement_import/statement_fields.h"

namespace statement_import {

namespace {

template <std::size_t N>
std::string_view TextOf(const char (&field)[N], int valid) {
    if (!valid) return {};
    // strnlen stops at N, so a field without a terminator gives N characters. The view points into
    // the callback's structure; what is to be kept must be copied.
    return std::string_view(field, ::strnlen(field, N));
}

struct ContextDeleter {
    const Libofx* libofx;
    void operator()(void* context) const { libofx->freeContext(context); }
};

// `results` is the pointer registered with the callback, so the OfxResults must live until
// procFile has returned.
int OnStatement(const OfxStatementData data, void* results) {
    static_cast<OfxResults*>(results)->TakeStatement(data);
    return 0;
}

int OnTransaction(const OfxTransactionData data, void* results) {
    static_cast<OfxResults*>(results)->TakeTransaction(data);
    return 0;
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// libofx converts an OFX 1 file from the charset its header names, and the text is UTF-8
// already: the header says so instead. (An XML file it takes as it is.)
std::string ForLibofx(std::string_view text) {
    // Upper changes no lengths, so positions found in `head` hold in `text` too.
    const std::string head = Upper(text.substr(0, 4096));
    const std::size_t tags = head.find("<OFX>");
    // Without <OFX> in the first 4096 bytes there is no header to tell apart, and the text goes
    // through unchanged.
    if (head.find("<?XML") < tags || tags == std::string::npos) return std::string(text);
    std::string rewritten = "ENCODING:UTF-8\r\nCHARSET:NONE\r\n";
    std::size_t at = 0;
    // Copies the header line by line without its own ENCODING and CHARSET:
    // "OFXHEADER:100\nCHARSET:1252\n<OFX>" keeps the first line after the two new ones, loses the
    // second and goes on from <OFX>.
    while (at < tags) {
        std::size_t end = head.find('\n', at);
        if (end == std::string::npos || end > tags) end = tags;
        else ++end;
        const std::string_view line = std::string_view(head).substr(at, end - at);
        const std::string_view name = line.substr(std::min(line.find_first_not_of(" \t"), line.size()));
        if (!name.starts_with("ENCODING") && !name.starts_with("CHARSET")) rewritten += text.substr(at, end - at);
        at = end;
    }
    rewritten += text.substr(tags);
    return rewritten;
}

// A file of the program's own that libofx reads from: removed when it goes.
class WorkFile {
public:
    // An empty path() means the file could not be made or filled, which ReadOfx tests. The path is
    // set only once mkostemp has created the file, so Remove cannot unlink a file that is not this
    // object's.
    explicit WorkFile(std::string_view bytes) {
        std::string name = (std::filesystem::temp_directory_path() / "meridola-ofx-XXXXXX").string();
        store::HostFile fd(::mkostemp(name.data(), O_CLOEXEC));
        if (fd.get() < 0) return;
        path_ = name;
        try {
            store::WriteAllAt(fd.get(), bytes, 0);
        } catch (...) {
            Remove();
        }
    }
    ~WorkFile() { Remove(); }
    WorkFile(const WorkFile&) = delete;
    WorkFile& operator=(const WorkFile&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    void Remove() {
        if (!path_.empty()) ::unlink(path_.c_str());
        path_.clear();
    }
    std::filesystem::path path_;
};

// Anything but DELETE, an empty action included, counts as a replacement. The comparison relies on
// the scan having put the action in upper case.
Correction CorrectionOf(std::string_view action) {
    return action == "DELETE" ? Correction::Delete : Correction::Replace;
}

// The day the bank wrote, or the fault of a line without one.
void TakeDate(StatementLine& line, const OfxTextTransaction* written) {
    // A transaction with no counterpart in the text gets BadDate even if libofx gave it a date.
    if (written != nullptr) {
        if (const auto day = OfxDay(written->posted)) {
            line.date = *day;
            return;
        }
    }
    line.fault = LineFault::BadDate;
    line.written = written == nullptr ? std::string{} : MemoText(written->posted);
}

}  // namespace

// matched_ takes its size from text_, not from the parameter, which has been moved from by then;
// this works because text_ is declared before it.
OfxResults::OfxResults(OfxText text) : text_(std::move(text)), matched_(text_.transactions.size(), false) {
    statement_.format = StatementFormat::Ofx;
}

// The first call fixes the account, even if its id is empty; from then on a differing id gives
// false.
bool OfxResults::TakeAccount(const std::string& account) {
    if (!accountKnown_) {
        account_ = account;
        accountKnown_ = true;
    }
    return account == account_;
}

void OfxResults::TakeStatement(const OfxStatementData& data) {
    TakeAccount(std::string(TextOf(data.account_id, data.account_id_valid)));
}

// The STMTTRN of the text that libofx's transaction was read from: the next one with its id
// and amount, else any earlier one left over.
const OfxTextTransaction* OfxResults::Written(const OfxTransactionData& data) {
    const std::string_view id = TextOf(data.fi_id, data.fi_id_valid);
    // An id that fills its array may have been cut short, so it then needs only to be the
    // beginning of the text's id.
    const bool cut = id.size() >= sizeof data.fi_id;
    auto fits = [&](std::size_t i) {
        const OfxTextTransaction& written = text_.transactions[i];
        if (matched_[i] || (written.id != id && !(cut && written.id.starts_with(id)))) return false;
        const auto amount = OfxAmount(written.amount);
        // Amounts are compared only when both are known, to within half a cent: 12.50 does not fit
        // 12.51.
        return !amount || !data.amount_valid || std::fabs(*amount - data.amount) < 0.005;
    };
    // With next_ at 3 of 5 the order is 3, 4, then 0, 1, 2. Transactions already matched are
    // skipped, so two lines alike in id and amount get a counterpart each.
    for (std::size_t pass = 0; pass < 2; ++pass) {
        const std::size_t from = pass == 0 ? next_ : 0;
        const std::size_t to = pass == 0 ? text_.transactions.size() : next_;
        for (std::size_t i = from; i < to; ++i) {
            if (!fits(i)) continue;
            matched_[i] = true;
            next_ = i + 1;
            return &text_.transactions[i];
        }
    }
    return nullptr;
}

void OfxResults::TakeTransaction(const OfxTransactionData& data) {
    // A trade of securities moves no cash of its own: the text counts it, with the holdings.
    if (data.invtransactiontype_valid && data.invtransactiontype != OFX_INVBANKTRAN) return;
    ++transactionsTaken_;
    // Counting and matching come before the account test: a further account's transaction uses up
    // its own counterpart, and a file with such lines alone does not make Result fall back on the
    // text.
    const OfxTextTransaction* written = Written(data);
    if (!TakeAccount(std::string(TextOf(data.account_id, data.account_id_valid)))) {
        ++statement_.otherAccountLines;
        return;
    }
    // Exactly kMostStatementLines lines are accepted; the next one sets the flag and is dropped.
    if (statement_.lines.size() == kMostStatementLines) {
        statement_.tooManyLines = true;
        return;
    }
    StatementLine line;
    TakeDate(line, written);
    // An invalid, infinite or NaN amount gives way to the text's. NoAmount is set only on a line
    // without a fault, so that BadDate and the text written with it stay.
    if (data.amount_valid && std::isfinite(data.amount)) {
        line.amount = data.amount;
    } else if (const auto amount = written ? OfxAmount(written->amount) : std::nullopt) {
        line.amount = *amount;
    } else if (line.fault == LineFault::None) {
        line.fault = LineFault::NoAmount;
        line.written = written == nullptr ? std::string{} : MemoText(written->amount);
    }
    line.memo = MemoText(TextOf(data.name, data.name_valid));
    if (line.memo.empty()) line.memo = MemoText(TextOf(data.memo, data.memo_valid));
    line.checkNumber = CheckNumberText(TextOf(data.check_number, data.check_number_valid));
    line.ofxId = std::string(TextOf(data.fi_id, data.fi_id_valid));
    if (data.fi_id_corrected_valid) {
        line.correctedId = std::string(TextOf(data.fi_id_corrected, 1));
        line.correction = data.fi_id_correction_action_valid
                              ? (data.fi_id_correction_action == DELETE ? Correction::Delete : Correction::Replace)
                              : CorrectionOf(written ? written->correctAction : std::string{});
        // An empty id names no transaction to correct, so the line is treated as an ordinary one.
        if (line.correctedId.empty()) line.correction = Correction::None;
    }
    statement_.lines.push_back(std::move(line));
}

Statement OfxResults::Result() const {
    Statement statement = statement_;
    if (transactionsTaken_ == 0) {
        // libofx read nothing: the lines of the text's first statement.
        const int first = text_.transactions.empty() ? 0 : text_.transactions.front().statement;
        for (const OfxTextTransaction& written : text_.transactions) {
            if (written.statement != first) {
                ++statement.otherAccountLines;
                continue;
            }
            if (statement.lines.size() == kMostStatementLines) {
                statement.tooManyLines = true;
                break;
            }
            StatementLine line;
            TakeDate(line, &written);
            if (const auto amount = OfxAmount(written.amount)) {
                line.amount = *amount;
            } else if (line.fault == LineFault::None) {
                line.fault = LineFault::NoAmount;
                line.written = MemoText(written.amount);
            }
            line.memo = MemoText(written.name);
            if (line.memo.empty()) line.memo = MemoText(written.memo);
            line.checkNumber = CheckNumberText(written.checkNumber);
            line.ofxId = written.id;
            if (!written.correctedId.empty()) {
                line.correctedId = written.correctedId;
                line.correction = CorrectionOf(written.correctAction);
            }
            statement.lines.push_back(std::move(line));
        }
    }
    if (text_.ledgerBalance) {
        const auto balance = OfxAmount(*text_.ledgerBalance);
        // A balance that does not read as a finite number leaves closingBalance unset by the text.
        if (balance && std::isfinite(*balance)) statement.closingBalance = *balance;
    }
    statement.investment = text_.investment;
    statement.tradesLeftOut = text_.trades;
    statement.fault = text_.fault;
    return statement;
}

Statement ReadOfx(std::string_view text) {
    OfxResults results(ScanOfx(text));
    // Without the library the lines come from the text alone, as when it reads nothing.
    std::string why;
    const Libofx* libofx = LoadLibofx(why);
    if (!libofx) return results.Result();
    const WorkFile file(ForLibofx(text));
    // Declared after `file`, so the context is freed before the file is removed. Both go before
    // `results`, which the callbacks point to.
    const std::unique_ptr<void, ContextDeleter> context(libofx->getNewContext(), ContextDeleter{libofx});
    if (!context || file.path().empty()) return results.Result();
    // The callbacks must be in place before procFile, which calls them while it reads.
    libofx->setStatementCallback(context.get(), OnStatement, &results);
    libofx->setTransactionCallback(context.get(), OnTransaction, &results);
    // Its result tells little: a file read in part still gives what was read.
    libofx->procFile(context.get(), file.path().c_str(), OFX);
    return results.Result();
}

}  // namespace statement_import
