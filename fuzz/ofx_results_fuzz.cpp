// What an OFX file's text says and what libofx hands the import, made of arbitrary bytes:
// a text read in any encoding and scanned, then texts that need not end in their arrays,
// any amounts and posting times, valid flags at random. The results keep to one account and
// the import's limits, every line without a fault is one the import list can take, and the
// list matched against small books keeps its states, sums and changes sound.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "fuzz/sandbox.h"
#include "store/fields.h"
#include "transactions/statement_import/import_list.h"
#include "transactions/statement_import/ofx_reader.h"
#include "transactions/statement_import/ofx_text.h"
#include "transactions/statement_import/statement_fields.h"
#include "transactions/statement_import/statement_text.h"
#include "ui/utf8.h"

namespace {

using fuzzing::Require;
using namespace statement_import;

// Copies 0 to N bytes of input over the start of the array and leaves the rest as the caller set
// it. N is deduced from the array itself, so the length drawn cannot exceed it. The copy uses the
// size of what was drawn, which may be shorter than asked for when the input runs out.
template <std::size_t N>
void Fill(FuzzedDataProvider& input, char (&field)[N]) {
    const std::string bytes = input.ConsumeBytesAsString(input.ConsumeIntegralInRange<std::size_t>(0, N));
    std::memcpy(field, bytes.data(), bytes.size());  // without an end when it fills the array
}

// An account id of a few that repeat, or of any bytes.
template <std::size_t N>
void FillAccount(FuzzedDataProvider& input, char (&field)[N], int& valid) {
    // The flag is drawn apart from the text, so an id can be filled in and still be marked as not
    // valid.
    valid = input.ConsumeBool();
    if (input.ConsumeBool()) Fill(input, field);
    else std::snprintf(field, N, "ACCT%d", input.ConsumeIntegralInRange(0, 2));
}

// Either any time the type can hold, negative ones included, or one near the day the small books
// call today. 1798000000 falls on 23 December 2026 (UTC); the range runs from mid-September 2025
// to mid-January 2027, so postings land before the books' year, inside it and after today.
std::time_t PostingTime(FuzzedDataProvider& input) {
    if (input.ConsumeBool()) return input.ConsumeIntegral<std::time_t>();
    return 1798000000 + input.ConsumeIntegralInRange<std::time_t>(-40000000, 2000000);  // around 2026
}

double AnyAmount(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0: return input.ConsumeFloatingPoint<double>();
    // Values at the edges: both zeros, less than half a cent, the largest amount the register
    // check below accepts, one a cent beyond it in size, and two that are not finite numbers.
    case 1:
        return input.PickValueInArray<double>({0.0, -0.0, 0.004, 9999999.99, -10000000.0,
                                               std::numeric_limits<double>::quiet_NaN(),
                                               std::numeric_limits<double>::infinity()});
    // Draws 2 and 3 both come here, giving whole cents from -5000.00 to 5000.00.
    default: return input.ConsumeIntegralInRange(-500000, 500000) / 100.0;
    }
}

YearBooks Books() {
    YearBooks books;
    books.today = {2026, 12, 23};
    // GO is a group rather than an account or category of its own, which gives the assignments
    // below a code of a different kind to try.
    books.catalogue = {{"CH", "Checking Account", "BAN"}, {"CP", "Misc Income", "INC"}, {"ME", "Misc Expense", "EXP"},
                       {"GO", "Group Catagories", "GRP"}, {"GR", "Groceries", "EXP"}};
    // Twelve December transactions on the odd days 1 to 23, with the day padded to two digits and
    // the amount rising from 1.50 to 34.50, so some statement lines may find a match. The other
    // months stay empty.
    for (int day = 1; day <= 23; day += 2)
        books.months[11].Add({" ", " ", (day < 10 ? "0" : "") + std::to_string(day), "CH", "GR", "    ",
                              store::TextField("SHOP", 24), "37", " 1", " 0", day * 1.5},
                             "CH");
    return books;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider input(bytes, size);
    const std::string text = StatementText(input.ConsumeRandomLengthString(4096));
    // The loop has no step of its own: the call moves `at` past the character it reads.
    for (std::size_t at = 0; at < text.size();)
        Require(ui::NextUtf8Character(text, at) != ui::kNotUtf8, "the text is UTF-8");
    const OfxText scan = ScanOfx(text);
    for (const OfxTextTransaction& written : scan.transactions)
        Require(written.line >= 1 && written.statement >= 0, "a transaction's place in the file");
    // A copy is handed over, because the scan is compared with the results further down.
    OfxResults results{OfxText(scan)};
    const int calls = input.ConsumeIntegralInRange(0, 40);
    // `calls` is an upper limit, as the loop also stops once the input is spent.
    for (int i = 0; i < calls && input.remaining_bytes() > 0; ++i) {
        if (input.ConsumeIntegralInRange(0, 7) == 0) {
            OfxStatementData data;
            // One arbitrary byte fills the whole structure first. Flags and fields not set below
            // keep that pattern, and when it is not zero, a text shorter than its array has no
            // terminator either.
            std::memset(&data, input.ConsumeIntegral<std::uint8_t>(), sizeof data);
            FillAccount(input, data.account_id, data.account_id_valid);
            data.ledger_balance_valid = input.ConsumeBool();
            data.ledger_balance = AnyAmount(input);
            results.TakeStatement(data);
            continue;
        }
        OfxTransactionData data;
        std::memset(&data, input.ConsumeIntegral<std::uint8_t>(), sizeof data);
        FillAccount(input, data.account_id, data.account_id_valid);
        data.amount_valid = input.ConsumeBool();
        data.amount = AnyAmount(input);
        data.date_posted_valid = input.ConsumeBool();
        data.date_posted = PostingTime(input);
        // Corrections are kept to about one transaction in eight, so that most lines are ordinary
        // ones.
        data.fi_id_corrected_valid = input.ConsumeIntegralInRange(0, 7) == 0;
        Fill(input, data.fi_id_corrected);
        data.fi_id_correction_action_valid = input.ConsumeBool();
        data.fi_id_correction_action = input.ConsumeBool() ? DELETE : REPLACE;
        data.invtransactiontype_valid = input.ConsumeIntegralInRange(0, 3) == 0;
        data.invtransactiontype = input.ConsumeBool() ? OFX_INVBANKTRAN : OFX_BUYSTOCK;
        // Each text is filled whatever its flag says, so a field marked as not valid can still
        // hold bytes.
        data.name_valid = input.ConsumeBool();
        Fill(input, data.name);
        data.memo_valid = input.ConsumeBool();
        Fill(input, data.memo);
        data.fi_id_valid = input.ConsumeBool();
        Fill(input, data.fi_id);
        data.check_number_valid = input.ConsumeBool();
        Fill(input, data.check_number);
        results.TakeTransaction(data);
    }
    const Statement statement = results.Result();
    Require(statement.format == StatementFormat::Ofx, "an OFX statement");
    // A bound, not an exact count: `calls` also includes statements and calls the loop never
    // reached.
    Require(statement.lines.size() + static_cast<std::size_t>(statement.otherAccountLines) <=
                static_cast<std::size_t>(calls) + scan.transactions.size(),
            "each line comes from one transaction");
    Require(!statement.closingBalance || std::isfinite(*statement.closingBalance), "a stated balance is a number");
    Require(statement.tradesLeftOut == scan.trades && statement.investment == scan.investment, "what the text says");
    for (const StatementLine& line : statement.lines) {
        Require(line.fault != LineFault::None || PossibleDate(line.date), "a date the calendar has");
        // Comparing the two conditions checks both directions: no correction without an id, and no
        // id without a correction.
        Require((line.correction == Correction::None) == line.correctedId.empty(), "a correction names what it corrects");
        Require(line.written.size() <= kMemoWidth, "what was written, as a memo would be");
        Require(line.memo.size() <= kMemoWidth, "a memo of 24 characters at most");
        // An id may come from the structure's array or from the scanned text, so the larger of the
        // two is the limit.
        Require(line.ofxId.size() <= std::max<std::size_t>(sizeof(OfxTransactionData{}.fi_id), text.size()),
                "an id within its array or the text");
        Require(line.checkNumber.size() <= 4, "a cheque number of four digits at most");
    }

    // The results matched against small books, then changed as the user would.
    const YearBooks books = Books();
    // Some of the lines corrected were imported before.
    SeenIds seen;
    // Ids are recorded under CH, the account the list imports into, so a correction may meet an
    // original that is known or one that is not.
    for (const StatementLine& line : statement.lines)
        if (!line.correctedId.empty() && input.ConsumeBool()) seen.Add("CH", line.correctedId);
    ImportList list(statement, books, {"CH", "Checking Account", 100, false}, PayeeRules{}, seen);
    Require(list.lines().size() == statement.lines.size(), "a list line for each statement line");
    const int changes = input.ConsumeIntegralInRange(0, 20);
    // The list must not be empty here, since the index range would otherwise be 0 to -1, which the
    // provider aborts on.
    for (int i = 0; i < changes && !list.lines().empty(); ++i) {
        const int index = input.ConsumeIntegralInRange(0, static_cast<int>(list.lines().size()) - 1);
        // The codes mix categories, the group GO, the import's own account CH and ZZ, which the
        // catalogue lacks. The result of assigning is ignored; the loop below checks what the line
        // ended up with.
        if (input.ConsumeBool()) list.Toggle(index);
        else list.Assign(index, input.PickValueInArray<std::string>({"ME", "CP", "GR", "GO", "CH", "ZZ"}));
    }
    int on = 0;
    double sum = 0;
    for (const ImportLine& line : list.lines()) {
        if (line.state == LineState::Refused) {
            Require(!line.on, "a refused line is never recorded");
            continue;
        }
        Require(line.statement.fault == LineFault::None, "a line the reader could not take is refused");
        // Amounts are held without a sign; `paying` carries the direction.
        Require(line.amount > 0 && line.amount <= 9999999.99, "an amount the register takes");
        Require(line.statement.date <= books.today && line.statement.date.year == 2026, "a date of the books' year so far");
        Require(line.state != LineState::Delete || line.matchedItem > 0, "a deletion names the transaction it deletes");
        // Deletions record nothing new, so they stay out of the count and the sum even when
        // switched on.
        if (!line.on || line.state == LineState::Delete) continue;
        Require(!line.code.empty() && list.CheckCode(line.code, line.paying) == ImportList::Change::Done,
                "a line recorded goes to an account it can go to");
        ++on;
        // Paying 20.00 and receiving 50.00 sum to 30.00.
        sum += line.paying ? -line.amount : line.amount;
    }
    const ImportSummary summary = list.Summary();
    Require(summary.on == on, "the summary counts the lines on");
    // Doubles added in another order may round differently, so the tolerance grows with the sum:
    // just under half a cent for small ones, about 0.015 at 10,000,000.
    Require(std::fabs(summary.sum - sum) < 0.005 + 1e-9 * std::fabs(sum), "and sums them");
    return 0;
}
