/*
 * Reads OFX as a run of tags, so that SGML, where an element may lack its end tag, and XML go
 * through one scan. Run walks from one < to the next and takes each start tag either as an
 * aggregate, kept on a stack, or as an element with a value, stored if a transaction or the ledger
 * balance is open for it. Only the first fault is noted, and what could be read is kept. Values
 * stay text; OfxDay and OfxAmount turn them into dates and numbers when asked.
 */
#include "transactions/statement_import/ofx_text.h"

#include <algorithm>

#include "transactions/statement_import/statement_fields.h"
#include "ui/cp437.h"

namespace statement_import {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The aggregates the scan follows: opened whatever stands after their tags.
bool Followed(std::string_view name) {
    return name == "OFX" || name == "STMTTRN" || name == "LEDGERBAL" || name == "STMTRS" || name == "CCSTMTRS" ||
           name == "INVSTMTRS" || name == "INVTRAN";
}
bool IsNameCharacter(char c) {
    return IsDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' || c == '_' || c == '-' ||
           c == ':';
}

std::string Upper(std::string_view text) {
    std::string upper(text);
    for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The character an entity names: &amp; &lt; &gt; &quot; &apos; and &#NN; &#xNN;.
std::string WithEntitiesRead(std::string_view value) {
    if (value.find('&') == std::string_view::npos) return std::string(value);
    std::string text;
    std::size_t at = 0;
    while (at < value.size()) {
        const std::size_t end = value[at] == '&' ? value.find(';', at) : std::string_view::npos;
        // An & without a ; within ten characters is plain text, as in "AT&T". The longest code
        // needed, "&#x10FFFF;", has its ; at nine.
        if (end == std::string_view::npos || end - at > 10) {
            text += value[at++];
            continue;
        }
        const std::string_view name = value.substr(at + 1, end - at - 1);
        char32_t ch = 0;
        if (name == "amp") ch = '&';
        else if (name == "lt") ch = '<';
        else if (name == "gt") ch = '>';
        else if (name == "quot") ch = '"';
        else if (name == "apos") ch = '\'';
        else if (name.starts_with("#x") || name.starts_with("#X")) {
            for (char c : name.substr(2)) {
                // Setting bit 0x20 turns an ASCII capital into its small letter, so A to F and a
                // to f read alike.
                const int lower = c | 0x20;
                const int digit = IsDigit(c) ? c - '0' : lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
                // The range is tested before each multiplication, so `ch` cannot overflow however
                // many digits follow. "&#x41;" gives 4 * 16 + 1 = 65, an A; zero marks a code that
                // cannot be read.
                if (digit < 0 || ch > 0x10FFFF) {
                    ch = 0;
                    break;
                }
                ch = ch * 16 + static_cast<char32_t>(digit);
            }
        } else if (name.starts_with("#")) {
            for (char c : name.substr(1)) {
                if (!IsDigit(c) || ch > 0x10FFFF) {
                    ch = 0;
                    break;
                }
                ch = ch * 10 + static_cast<char32_t>(c - '0');
            }
        }
        // An unknown name, a zero or a code beyond Unicode keeps its & as written, and the
        // characters after it are copied in turn.
        if (ch == 0 || ch > 0x10FFFF) {
            text += value[at++];
            continue;
        }
        text += ui::Utf8(ch);
        at = end + 1;
    }
    return text;
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}
    OfxText Run();

private:
    // Counts the newlines since the last call only, so the whole scan counts the text once.
    // Positions must not go backwards, which holds because Run asks in the order of the text.
    int LineAt(std::size_t position) {
        line_ += static_cast<int>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(counted_),
                                             text_.begin() + static_cast<std::ptrdiff_t>(position), '\n'));
        counted_ = position;
        return line_;
    }
    void Fault(std::size_t position, const std::string& what) {
        if (scan_.fault.empty()) scan_.fault = "Line " + std::to_string(LineAt(position)) + ": " + what;
    }
    void Open(const std::string& name, std::size_t position);
    void Close(const std::string& name, std::size_t position);
    void Value(const std::string& name, std::string_view value);
    // Takes the aggregates from the innermost up to and including `depth` off the stack.
    void PopTo(std::size_t depth);

    std::string_view text_;
    OfxText scan_;
    int line_ = 1;
    std::size_t counted_ = 0;
    std::vector<std::string> open_;  // the aggregates open, outermost first
    bool inTransaction_ = false;     // the last transaction is open
    bool inLedger_ = false;          // a LEDGERBAL is open
    int statements_ = 0;
};

// The flags are cleared along with their aggregates, so closing an outer one also ends a
// transaction or balance left open within it.
void Scanner::PopTo(std::size_t depth) {
    while (open_.size() > depth) {
        if (open_.back() == "STMTTRN") inTransaction_ = false;
        if (open_.back() == "LEDGERBAL") inLedger_ = false;
        open_.pop_back();
    }
}

void Scanner::Open(const std::string& name, std::size_t position) {
    if (name == "STMTTRN") {
        // A new one ends one left open.
        const auto left = std::find(open_.begin(), open_.end(), "STMTTRN");
        if (left != open_.end()) {
            Fault(position, "<STMTTRN> inside <STMTTRN>");
            PopTo(static_cast<std::size_t>(left - open_.begin()));
        }
        OfxTextTransaction transaction;
        transaction.line = LineAt(position);
        // Zero for a transaction that stands outside any statement.
        transaction.statement = statements_;
        scan_.transactions.push_back(std::move(transaction));
        inTransaction_ = true;
    } else if (name == "STMTRS" || name == "CCSTMTRS" || name == "INVSTMTRS") {
        ++statements_;
        if (name == "INVSTMTRS") scan_.investment = true;
    } else if (name == "LEDGERBAL") {
        inLedger_ = true;
    } else if (name == "INVTRAN") {
        ++scan_.trades;
    } else if (name == "BALAMT" && inLedger_ && statements_ <= 1 && !scan_.ledgerBalance) {
        // Setting it, even to an empty text, keeps a later BALAMT from being taken for this one.
        scan_.ledgerBalance = "";  // the element is there, its value left empty
    }
    open_.push_back(name);
}

void Scanner::Close(const std::string& name, std::size_t position) {
    // The innermost of that name is closed, with everything opened inside it. That also clears
    // elements left empty without an end tag, which Open put on the stack. An end tag that matches
    // nothing leaves the stack as it was.
    const auto found = std::find(open_.rbegin(), open_.rend(), name);
    if (found == open_.rend()) {
        Fault(position, "</" + name + "> closes what was never opened");
        return;
    }
    // Turns the reverse position into an index: with OFX, STMTRS, STMTTRN open, </STMTRS> gives 2
    // - 1 = 1, and only OFX stays.
    PopTo(static_cast<std::size_t>(open_.rend() - found) - 1);
}

void Scanner::Value(const std::string& name, std::string_view value) {
    // Only the first ledger balance is taken, and none after a second statement has begun, since
    // the lines are those of one account.
    if (name == "BALAMT" && inLedger_ && statements_ <= 1 && !scan_.ledgerBalance) {
        scan_.ledgerBalance = WithEntitiesRead(value);
        return;
    }
    // The same names outside a transaction are passed over. Inside one, an element in a nested
    // aggregate counts too, and a repeated one replaces the earlier value.
    if (!inTransaction_) return;
    OfxTextTransaction& transaction = scan_.transactions.back();
    if (name == "DTPOSTED") transaction.posted = WithEntitiesRead(value);
    else if (name == "TRNAMT") transaction.amount = WithEntitiesRead(value);
    else if (name == "FITID") transaction.id = WithEntitiesRead(value);
    else if (name == "CORRECTFITID") transaction.correctedId = WithEntitiesRead(value);
    else if (name == "CORRECTACTION") transaction.correctAction = Upper(WithEntitiesRead(value));
    else if (name == "NAME") transaction.name = WithEntitiesRead(value);
    else if (name == "MEMO") transaction.memo = WithEntitiesRead(value);
    else if (name == "CHECKNUM") transaction.checkNumber = WithEntitiesRead(value);
}

OfxText Scanner::Run() {
    bool sawOfx = false;
    std::string lastValue;  // the element whose value was just read: its end tag may follow
    std::size_t at = 0;
    while ((at = text_.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = text_.substr(at);
        // Skipped whole, since a comment may contain tags; one that is not closed ends the scan.
        if (rest.starts_with("<!--")) {
            const std::size_t end = text_.find("-->", at + 4);
            at = end == std::string_view::npos ? text_.size() : end + 3;
            continue;
        }
        const std::size_t close = text_.find('>', at);
        if (close == std::string_view::npos) {
            Fault(at, "a tag without its >");
            break;
        }
        std::string_view tag = text_.substr(at + 1, close - at - 1);
        const std::size_t start = at;
        at = close + 1;
        if (tag.starts_with('?') || tag.starts_with('!')) continue;  // declarations
        const bool ending = tag.starts_with('/');
        if (ending) tag.remove_prefix(1);
        // The name stops at the first other character, which drops attributes and the slash of a
        // self-closing tag.
        std::size_t length = 0;
        while (length < tag.size() && IsNameCharacter(tag[length])) ++length;
        const std::string name = Upper(tag.substr(0, length));
        if (name.empty()) {
            Fault(start, "a tag without a name");
            continue;
        }
        if (ending) {
            // An element with a value was not put on the stack, so its own end tag has nothing to
            // close. In <NAME>Shop</NAME> the end tag is just passed over.
            if (name != lastValue) Close(name, start);
            lastValue.clear();
            continue;
        }
        lastValue.clear();
        if (name == "OFX") sawOfx = true;
        const std::size_t next = std::min(text_.find('<', at), text_.size());
        const std::string_view value = Trimmed(text_.substr(at, next - at));
        // "<TRNAMT>-12.50" is an element with a value; <STMTTRN> followed by a line break and
        // another tag has nothing but blanks after it and opens an aggregate.
        if (value.empty() || tag.ends_with('/') || Followed(name)) {
            Open(name, start);
            // Opened and closed at once, so that Open still counts it or notes an empty balance.
            if (tag.ends_with('/')) Close(name, start);
        } else {
            Value(name, value);
            lastValue = name;
        }
    }
    if (!sawOfx) {
        if (scan_.fault.empty()) scan_.fault = "No <OFX> element in the file";
    } else if (!open_.empty()) {
        Fault(text_.size(), "the file ends before </" + open_.front() + ">");
    }
    // The result is moved out, so a Scanner serves for one run.
    return std::move(scan_);
}

}  // namespace

OfxText ScanOfx(std::string_view text) { return Scanner(text).Run(); }

std::optional<StatementDate> OfxDay(std::string_view written) {
    written = Trimmed(written);
    // Only the first eight digits count, so a time and zone after them are ignored:
    // "20240131120000[-5:EST]" gives 2024, 1, 31. The length is tested first because the digit
    // test reads eight characters.
    if (written.size() < 8 || !std::all_of(written.begin(), written.begin() + 8, IsDigit)) return std::nullopt;
    auto number = [&](std::size_t at, std::size_t digits) {
        int value = 0;
        for (std::size_t i = at; i < at + digits; ++i) value = value * 10 + (written[i] - '0');
        return value;
    };
    const StatementDate date{number(0, 4), number(4, 2), number(6, 2)};
    if (!PossibleDate(date)) return std::nullopt;
    return date;
}

std::optional<double> OfxAmount(std::string_view written) {
    written = Trimmed(written);
    // A comma is the decimal mark only where there is no point: "12,50" is read with a comma,
    // "1,234.50" with a point.
    const bool comma = written.find(',') != std::string_view::npos && written.find('.') == std::string_view::npos;
    return ReadStatementAmount(written, comma ? ',' : '.');
}

}  // namespace statement_import
