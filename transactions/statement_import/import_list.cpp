/*
 * Turns the lines of a statement into a list of proposed bookings for one account. The constructor
 * first indexes the books: accounts by code, room left in each month, past transactions by memo
 * and by duplicate key. It then puts the lines in date order and settles each through Match, which
 * refuses it, ties it to a transaction in the books or leaves it to be added. Afterwards Toggle
 * and Assign change lines, and Assign spreads a choice to the same payee. They share the month
 * room: a line switched on takes a place and gives it back when switched off, deletions aside.
 */
#include "transactions/statement_import/import_list.h"

#include <algorithm>
#include <cmath>

#include "ui/format_amount.h"
#include "ui/list_window.h"
#include "ui/number_text.h"
#include "ui/text.h"

namespace statement_import {

namespace {

// What the register takes: above 0 and below ten million.
constexpr double kLargestAmount = 9999999.99;

// Rounds to the nearest cent: 0.29 * 100 falls just under 29 in binary, and cutting off the
// fraction would give 28.
long long Cents(double amount) { return std::llround(amount * 100.0); }

// A refused line goes nowhere: it proposes no account either.
void Refuse(ImportLine& line, Refusal why) {
    line.state = LineState::Refused;
    line.refusal = why;
    line.code.clear();
    line.source = CodeSource::None;
}

// A memo starts the same as another when the shorter, trimmed, begins the longer, case aside.
bool StartsTheSame(const std::string& a, const std::string& b) {
    const std::string x = ui::UpperCased(ui::Trimmed(a));
    const std::string y = ui::UpperCased(ui::Trimmed(b));
    return x.size() <= y.size() ? y.starts_with(x) : x.starts_with(y);
}

// The start of a memo that names its payee: the first two words of its payee key (a month
// name or a branch after them changes from one statement to the next).
std::string MemoStart(const std::string& payeeKey) {
    // "CITY BAKERY MARCH" gives "CITY BAKERY". A single word comes back whole, as npos makes
    // substr run to the end.
    std::size_t end = payeeKey.find(' ');
    if (end != std::string::npos) end = payeeKey.find(' ', end + 1);
    return payeeKey.substr(0, end);
}

// The day of a transaction as the number its text reads as (a blank before or after the digits).
int DayOf(const store::TransactionRecord& item) {
    int day = 0;
    // " 7" and "7 " both give 7; a day without digits gives 0.
    std::size_t at = item.day.find_first_not_of(' ');
    for (; at < item.day.size() && item.day[at] >= '0' && item.day[at] <= '9'; ++at)
        day = day * 10 + (item.day[at] - '0');
    return day;
}

// A transaction of the account, by what a statement line must have the same to stand for it.
long long KeyOf(int day, bool paying, double amount) {
    // Packs day, direction and cents into one number to sort and compare. Day 5, paying, 12.34
    // gives 11 * 10^13 + 1234 = 110000000001234. The upper clamp keeps the cents below 10^13, so
    // they cannot run into the day's part.
    return (static_cast<long long>(std::clamp(day, 0, 99)) * 2 + (paying ? 1 : 0)) * 10'000'000'000'000LL +
           std::clamp(Cents(amount), -1LL, 9'999'999'999'999LL);
}

}  // namespace

ImportList::ImportList(const Statement& statement, const YearBooks& books, ImportAccount account, PayeeRules rules,
                       SeenIds seen)
    : statement_(statement), books_(books), account_(std::move(account)), rules_(std::move(rules)), seen_(std::move(seen)) {
    const StatementDate today = books_.today;
    for (const CatalogueAccount& known : books_.catalogue) byCode_.push_back(&known);
    // Account searches this by halves, so it must be sorted before the loop over the months calls
    // Account. Of entries with the same code, the first in the catalogue is found.
    std::stable_sort(byCode_.begin(), byCode_.end(),
                     [](const CatalogueAccount* a, const CatalogueAccount* b) { return a->code < b->code; });
    for (int m = 1; m <= 12; ++m) {
        const int held = books_.months[static_cast<std::size_t>(m - 1)].count;
        // Months after today's get no room, and a month already over the buffer's size gets 0
        // rather than a negative number.
        room_[static_cast<std::size_t>(m - 1)] = m <= today.month ? std::max(0, ui::ListBuffer::kSize - held) : 0;
    }
    // The account's transactions by the start of their memo, the latest kept, and by what a
    // duplicate must have the same.
    for (std::size_t m = 0; m < books_.months.size(); ++m) {
        const auto& ours = books_.months[m].ours;
        matched_[m].assign(ours.size(), false);
        for (std::size_t position = 0; position < ours.size(); ++position) {
            const store::TransactionRecord& item = ours[position].record;
            if (!OfAccount(item.fromCode, item.toCode, account_.code)) continue;
            const bool from = item.fromCode == account_.code;
            const int day = DayOf(item);
            // Indexed before the checks below: a transaction whose other account is unknown or a
            // group can still be a duplicate, but it teaches no account.
            index_[m].push_back({KeyOf(day, from, item.amount), static_cast<int>(position)});
            const std::string& other = from ? item.toCode : item.fromCode;
            const CatalogueAccount* known = Account(other);
            if (known == nullptr || known->kind == "GRP") continue;
            const std::string key = MemoStart(PayeeKey(item.description));
            if (key.empty()) continue;
            // Orders by month, then day, then item: m = 2, day 5, item 7 gives (64 + 5) * 40000 +
            // 7 = 2760007. The order holds while item numbers stay below 40000.
            const long rank = (static_cast<long>(m) * 32 + std::clamp(day, 0, 31)) * 40000 + ours[position].item;
            Latest& latest = history_[key];
            if (rank > latest.rank) {
                latest.rank = rank;
                latest.code = other;
            }
            // Kept apart because a payment may not go to an income category. When the latest
            // transaction with this memo used one, a payment can still find the latest account
            // open to it.
            if (known->kind != "INC" && rank > latest.payingRank) {
                latest.payingRank = rank;
                latest.payingCode = other;
            }
        }
        std::sort(index_[m].begin(), index_[m].end());
    }

    // In date order: the lines' places sorted, so that the lines are made once where they go.
    std::vector<std::size_t> order(statement_.lines.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Stable, so lines of the same date keep the order of the file.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return statement_.lines[a].date < statement_.lines[b].date;
    });
    lines_.reserve(order.size());
    for (std::size_t i : order) {
        const StatementLine& from = statement_.lines[i];
        ImportLine& line = lines_.emplace_back();
        line.statement = from;
        line.payeeKey = PayeeKey(from.memo);
        line.paying = from.amount < 0;
    }
    // Gathered from the whole file before any line is matched, since a correction may stand before
    // or after the line it corrects. A line naming its own id is left out, or it would refuse
    // itself.
    for (const StatementLine& from : statement_.lines)
        if (from.correction != Correction::None && !from.correctedId.empty() && from.correctedId != from.ofxId)
            correctedHere_[from.correctedId] = from.correction;
    for (ImportLine& line : lines_) Match(line);
}

// Settles a line by the first test that fits, so the order counts: fault, amount and date are
// checked before the date is used to index the month arrays, and before the line can claim a
// transaction or a place.
void ImportList::Match(ImportLine& line) {
    const StatementLine& from = line.statement;
    const double size = std::fabs(from.amount);
    // The size without its sign, which is kept in `paying`. Infinity and NaN become 0 and are
    // refused below.
    line.amount = std::isfinite(size) ? ui::ShownValue(size) : 0;
    if (from.fault != LineFault::None)
        return Refuse(line, from.fault == LineFault::BadDate ? Refusal::BadDate : Refusal::NoAmount);
    const StatementDate& date = from.date;
    const StatementDate today = books_.today;
    if (!std::isfinite(size) || line.amount <= 0 || line.amount > kLargestAmount) return Refuse(line, Refusal::Amount);
    if (date.year != today.year) return Refuse(line, Refusal::OtherYear);
    if (date > today) return Refuse(line, Refusal::AfterToday);
    // A line that another line of the same file replaces or deletes is not the bank's last word.
    if (const auto corrected = correctedHere_.find(from.ofxId); corrected != correctedHere_.end())
        return Refuse(line, corrected->second == Correction::Delete ? Refusal::Deleted : Refusal::Replaced);
    // Done before the duplicate tests, so that duplicates and corrections can also carry an
    // account, which Toggle needs to switch them on.
    Propose(line);
    line.seenBefore = seen_.Seen(account_.code, from.ofxId);
    const bool correctsImported = from.correction != Correction::None && seen_.Seen(account_.code, from.correctedId);
    // A deletion stands when the line it deletes was imported before and a matching transaction is
    // found in the books. One already seen itself skips this branch and ends as a duplicate.
    if (from.correction == Correction::Delete && !line.seenBefore) {
        if (!correctsImported) {
            const bool listed = std::any_of(statement_.lines.begin(), statement_.lines.end(), [&](const StatementLine& other) {
                return other.ofxId == from.correctedId;
            });
            return Refuse(line, listed ? Refusal::DeletesListed : Refusal::NeverImported);
        }
        line.matchedItem = FindInBooks(line);
        if (line.matchedItem == 0) return Refuse(line, Refusal::NotInBooks);
        const store::TransactionRecord& item =
            *books_.months.at(static_cast<std::size_t>(date.month - 1)).Item(line.matchedItem);
        line.state = LineState::Delete;
        // The other side of the transaction found replaces the proposed account.
        line.code = item.fromCode == account_.code ? item.toCode : item.fromCode;
        line.source = CodeSource::None;
        line.on = true;
        return;
    }
    // A line known by its id does not search the books, so it leaves the transaction free for
    // another line to match.
    line.matchedItem = line.seenBefore ? 0 : FindInBooks(line);
    if (line.seenBefore || line.matchedItem > 0) {
        line.state = LineState::Duplicate;
        return;
    }
    if (correctsImported) {
        line.state = LineState::Correction;  // the user decides: the old transaction is theirs to change
        return;
    }
    // A full month refuses the line even when it has no account. With room left, a line without an
    // account stays off and holds no place; Assign takes one later.
    if (room_[static_cast<std::size_t>(date.month - 1)] == 0) return Refuse(line, Refusal::MonthFull);
    if (!line.code.empty()) line.on = TakeRoom(line);
}

int ImportList::FindInBooks(const ImportLine& line) {
    const StatementDate& date = line.statement.date;
    const auto m = static_cast<std::size_t>(date.month - 1);
    const auto& ours = books_.months[m].ours;
    const long long key = KeyOf(date.day, line.paying, line.amount);
    // Walks the run of equal keys in the sorted index. Day, direction and amount can fit several
    // transactions, so the memo decides between them.
    for (auto at = std::lower_bound(index_[m].begin(), index_[m].end(), Indexed{key, 0});
         at != index_[m].end() && at->key == key; ++at) {
        const auto position = static_cast<std::size_t>(at->position);
        if (matched_[m][position] || !StartsTheSame(ours[position].record.description, line.statement.memo)) continue;
        // A transaction answers for one line: two equal lines in the file need two transactions in
        // the books, or the second finds none.
        matched_[m][position] = true;
        return ours[position].item;
    }
    return 0;
}

// Tries the rules, then the history of the books, then a default. A code that CheckCode rejects
// passes the turn to the next source, and when all fail the line gets no code.
void ImportList::Propose(ImportLine& line) const {
    auto take = [&](const std::string& code, CodeSource source) {
        if (code.empty() || CheckCode(code, line.paying) != Change::Done) return false;
        line.code = code;
        line.source = source;
        return true;
    };
    if (take(rules_.CodeForKey(line.payeeKey), CodeSource::Rule)) return;
    if (const auto latest = history_.find(MemoStart(line.payeeKey)); latest != history_.end()) {
        if (take(line.paying ? latest->second.payingCode : latest->second.code, CodeSource::History)) return;
    }
    take(line.paying ? "ME" : "CP", CodeSource::Default);
}

// Takes one place in the line's month, or returns false when it is full. Lines other than
// deletions must be switched on through here, or the count of free places goes wrong.
bool ImportList::TakeRoom(const ImportLine& line) {
    int& room = room_.at(static_cast<std::size_t>(line.statement.date.month - 1));
    if (room == 0) return false;
    --room;
    return true;
}

const CatalogueAccount* ImportList::Account(const std::string& code) const {
    const auto found =
        std::lower_bound(byCode_.begin(), byCode_.end(), code,
                         [](const CatalogueAccount* known, const std::string& wanted) { return known->code < wanted; });
    // lower_bound gives the first code not below the one wanted, so equality must still be tested.
    return found != byCode_.end() && (*found)->code == code ? *found : nullptr;
}

ImportList::Change ImportList::CheckCode(const std::string& code, bool paying) const {
    const CatalogueAccount* known = Account(code);
    if (known == nullptr) return Change::UnknownCode;
    // A group entry, the account itself, or a payment to an income category, as the register refuses it.
    if (known->kind == "GRP" || code == "GO" || code == account_.code || (paying && known->kind == "INC"))
        return Change::InvalidTransaction;
    return Change::Done;
}

ImportList::Change ImportList::Toggle(int index) {
    ImportLine& line = lines_.at(static_cast<std::size_t>(index));
    if (line.state == LineState::Refused) return Change::Refused;
    if (line.state == LineState::Delete) {
        line.on = !line.on;  // a deletion takes no room
        return Change::Done;
    }
    if (line.code.empty()) return Change::NoCode;
    if (line.on) {
        line.on = false;
        ++room_.at(static_cast<std::size_t>(line.statement.date.month - 1));
        return Change::Done;
    }
    // Duplicates and corrections take a place here just as new lines do.
    if (!TakeRoom(line)) return Change::MonthFull;
    line.on = true;
    return Change::Done;
}

// Gives the user's code to a line and to others of its payee. The checks come first, so a refused
// call changes neither lines nor rules.
ImportList::Change ImportList::Assign(int index, const std::string& code) {
    ImportLine& chosen = lines_.at(static_cast<std::size_t>(index));
    if (chosen.state == LineState::Refused || chosen.state == LineState::Delete) return Change::Refused;
    if (const Change check = CheckCode(code, chosen.paying); check != Change::Done) return check;
    auto give = [&](ImportLine& line, CodeSource source) {
        // Noted before the code is set. A new line that had a code and is off was switched off or
        // found no room, and a change of code leaves it off.
        const bool hadCode = !line.code.empty();
        line.code = code;
        line.source = source;
        // A new line waited for its account to go on.
        if (!hadCode && line.state == LineState::New && !line.on) line.on = TakeRoom(line);
    };
    give(chosen, CodeSource::User);
    rules_.Learn(chosen.statement.memo, code);
    // An empty key names no payee, and would tie together the lines that lack one.
    if (chosen.payeeKey.empty()) return Change::Done;
    for (ImportLine& line : lines_) {
        // Lines the user coded by hand keep their code. CheckCode runs again for each line: an
        // income category given to a receipt is not passed on to a payment with the same payee.
        if (&line == &chosen || line.payeeKey != chosen.payeeKey || line.source == CodeSource::User ||
            line.state == LineState::Refused || line.state == LineState::Delete ||
            CheckCode(code, line.paying) != Change::Done)
            continue;
        give(line, CodeSource::Rule);
    }
    return Change::Done;
}

ImportSummary ImportList::Summary() const {
    ImportSummary summary;
    for (const ImportLine& line : lines_) {
        // Deletions are summed apart from additions, both with payments negative: paying 20 and
        // receiving 50 gives 30.
        if (line.on && line.state == LineState::Delete) {
            ++summary.toDelete;
            summary.deletedSum += line.paying ? -line.amount : line.amount;
        } else if (line.on) {
            ++summary.on;
            summary.sum += line.paying ? -line.amount : line.amount;
        } else if (line.state == LineState::Duplicate && line.matchedItem > 0) {
            // Counts duplicates left off whose transaction is not yet marked "C". One known by its
            // id has matchedItem 0, so it has no transaction to look at here.
            const auto& month = books_.months.at(static_cast<std::size_t>(line.statement.date.month - 1));
            const store::TransactionRecord* item = month.Item(line.matchedItem);
            if (item != nullptr && item->cleared != "C") ++summary.toMarkCleared;
        }
    }
    summary.sum = ui::ShownValue(summary.sum);
    summary.deletedSum = ui::ShownValue(summary.deletedSum);
    return summary;
}

std::string ImportList::NameOf(const std::string& code) const {
    const CatalogueAccount* known = Account(code);
    return known == nullptr ? std::string{} : ui::Trimmed(known->name);
}

std::string StateWord(const ImportLine& line) {
    // A refusal outranks the state, and a missing account outranks the other states except
    // deletion.
    switch (line.refusal) {
    case Refusal::OtherYear: return "other year";
    case Refusal::AfterToday: return "after today";
    case Refusal::MonthFull: return "month full";
    case Refusal::Amount: return "bad amount";
    case Refusal::BadDate: return "bad date";
    case Refusal::NoAmount: return "no amount";
    case Refusal::Replaced: return "replaced";
    case Refusal::Deleted: return "deleted";
    case Refusal::DeletesListed: return "deletion";
    case Refusal::NeverImported: return "refused";
    case Refusal::NotInBooks: return "not found";
    case Refusal::None: break;
    }
    switch (line.state) {
    case LineState::Delete: return "delete";
    case LineState::Correction: return line.code.empty() ? "no account" : "correction";
    case LineState::Duplicate: return line.code.empty() ? "no account" : "duplicate";
    default: return line.code.empty() ? "no account" : "new";
    }
}

// Tests in the same order as StateWord, so the two describe a line alike; a new refusal or state
// needs a text in both.
std::string StateText(const ImportLine& line) {
    switch (line.refusal) {
    case Refusal::OtherYear: return "refused: another year";
    case Refusal::AfterToday: return "refused: after today's date";
    case Refusal::MonthFull: return "refused: the month is full";
    case Refusal::Amount: return "refused: amount not taken";
    case Refusal::BadDate: return "refused: bad date";
    case Refusal::NoAmount: return "refused: no amount read";
    case Refusal::Replaced: return "refused: replaced by the bank";
    case Refusal::Deleted: return "refused: deleted by the bank";
    case Refusal::DeletesListed: return "refused: deletes a line listed";
    case Refusal::NeverImported: return "deletes a line never imported";
    case Refusal::NotInBooks: return "refused: not in the books";
    case Refusal::None: break;
    }
    if (line.state == LineState::Delete) return "bank deletes this transaction";
    if (line.code.empty()) return "no account: give its code";
    if (line.state == LineState::Correction) return "correction of an imported line";
    if (line.state == LineState::Duplicate) return line.seenBefore ? "duplicate: imported before" : "duplicate: in the books";
    return "new";
}

}  // namespace statement_import
