/*
 * Writes an import into the books month by month and counts what was recorded, deleted and marked
 * cleared. RecordImport marks matched transactions in the month's file through MarkCleared, then
 * applies deletions and new lines to the month's lines in memory, posts each and stores the month
 * once. Matched transactions are known by their position in the month, so the order of these steps
 * matters. Seen ids, payee rules and the CSV mapping are saved after the last month, so a full
 * month ends the import before that.
 */
#include "transactions/statement_import/import_recording.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "store/change_journal.h"
#include "store/counted_file.h"
#include "store/data_paths.h"
#include "store/sort_lines.h"
#include "store/transaction_file.h"
#include "store/transaction_line.h"
#include "transactions/register.h"
#include "transactions/statement_import/csv_mappings.h"
#include "ui/error_handling.h"
#include "ui/format_amount.h"
#include "ui/number_text.h"

namespace statement_import {

namespace {

// The register's entry for an imported line: the bank reports it, so it is cleared.
transactions::Entry EntryOf(const ImportLine& line, const YearBooks& books) {
    transactions::Entry entry;
    transactions::FormValues& values = entry.values;
    const int day = line.statement.date.day;
    values.day = std::string{static_cast<char>('0' + day / 10), static_cast<char>('0' + day % 10)};
    values.cleared = "C";
    values.taxFlag = " ";
    values.info = line.statement.checkNumber.empty() ? transactions::kEmptyInfo : line.statement.checkNumber;
    values.amountText = ui::FormatAmount(line.amount);
    values.memo = line.statement.memo;
    values.otherCode = line.code;
    values.direction = line.paying ? transactions::Direction::To : transactions::Direction::From;
    entry.amount = line.amount;
    // The code has to be one of the catalogue's, because the account found is used directly for
    // its kind.
    entry.otherKind = books.Account(line.code)->kind;
    return entry;
}

// Marks the transaction a duplicate stands for cleared, in place, when it is still the one matched.
void MarkCleared(const std::string& dataDirectory, int month, const store::TransactionRecord& matched,
                 int item) {
    ui::HandlerScope scope(ui::Handler::Utility);
    store::CountedFile file(store::MonthFile(dataDirectory, transactions::MonthCode(month), "DAY.DAT"),
                            store::TransactionRecord::kLength);
    if (item > file.Count()) return;
    std::string record = file.Item(item);
    // Byte 0 is the cleared mark and is left out of the comparison. The rest must equal the record
    // as it was matched, or this position now holds something else and is left alone.
    if (record.compare(1, store::TransactionRecord::kLength - 1, matched.Encode(), 1,
                       store::TransactionRecord::kLength - 1) != 0 || record[0] == 'C')
        return;
    record[0] = 'C';
    file.WriteItem(item, record);
}

}  // namespace

RecordedImport RecordImport(common::ProgramState& state, ImportList& list, const std::optional<CsvMapping>& mapping) {
    RecordedImport done;
    const YearBooks& books = list.books();
    const ImportAccount& account = list.account();
    // Opened before the first write, so that every file changed below falls within it. MonthFull
    // can be thrown after earlier months are stored, and the caller's message that nothing was
    // recorded rests on this scope.
    store::ChangeScope change(state.dataDirectory);

    transactions::Register reg(state);
    // Posting is passed only the other account's code, so the import's own account has to reach it
    // through this context.
    reg.context.registerCode = account.code;
    reg.context.registerName = account.name;
    reg.context.registerBalance = account.balance;
    reg.context.registerIsCard = account.isCard;

    for (int month = 1; month <= 12; ++month) {
        const MonthTransactions& held = books.months.at(static_cast<std::size_t>(month - 1));
        std::vector<const ImportLine*> taken, deleting;
        for (const ImportLine& line : list.lines()) {
            if (line.statement.date.month != month) continue;
            if (line.on && line.state == LineState::Delete) {
                deleting.push_back(&line);
            } else if (line.on) {
                taken.push_back(&line);
            } else if (line.state == LineState::Duplicate && line.matchedItem > 0) {
                const store::TransactionRecord* matched = held.Item(line.matchedItem);
                if (matched == nullptr || matched->cleared == "C") continue;
                // Comes before the month is collected below, so that the lines stored again at the
                // end carry the mark.
                MarkCleared(state.dataDirectory, month, *matched, line.matchedItem);
                ++done.markedCleared;
            }
        }
        if (taken.empty() && deleting.empty()) continue;

        const auto lines = std::make_unique<ui::ListBuffer>();
        double unused = 0;
        const std::string monthCode = transactions::MonthCode(month);
        const auto status = store::TransactionFile(state.ui, store::TransactionMode::Collect, {}, unused, *lines,
                                                   state.dataDirectory, monthCode);
        if (status == store::TransactionStatus::TooMany ||
            lines->count + static_cast<int>(taken.size()) - static_cast<int>(deleting.size()) > ui::ListBuffer::kSize)
            throw MonthFull{month};
        // The deletions first, from the last item, while the items are where the list found them.
        std::sort(deleting.begin(), deleting.end(),
                  [](const ImportLine* a, const ImportLine* b) { return a->matchedItem > b->matchedItem; });
        // With items 4 and 9 to delete, removing 9 first leaves 4 in place; the other way round, 9
        // would have moved to 8 and failed the test below.
        for (const ImportLine* line : deleting) {
            const store::TransactionRecord* found = held.Item(line->matchedItem);
            if (found == nullptr || line->matchedItem > lines->count ||
                lines->Line(line->matchedItem) != store::TransactionListLine(*found))
                continue;  // not the transaction the list found any more
            const store::TransactionRecord& item = *found;
            const bool paying = item.fromCode == account.code;
            const std::string& other = paying ? item.toCode : item.fromCode;
            const CatalogueAccount* known = books.Account(other);
            // The same direction with the amount negated takes the transaction back: a payment of
            // 25.00 is posted as -25.00 To. An account that the catalogue does not have is posted
            // with an empty kind.
            transactions::PostTransaction(reg, month, -item.amount,
                                          paying ? transactions::Direction::To : transactions::Direction::From,
                                          known == nullptr ? std::string{} : known->kind, other);
            for (int i = line->matchedItem; i < lines->count; ++i) lines->Line(i) = lines->Line(i + 1);
            lines->Line(lines->count).clear();
            --lines->count;
            ++done.deleted;
        }
        for (const ImportLine* line : taken) {
            const transactions::Entry entry = EntryOf(*line, books);
            transactions::PostTransaction(reg, month, entry.amount, entry.values.direction, entry.otherKind,
                                          entry.values.otherCode);
            ++lines->count;
            lines->Line(lines->count) = store::TransactionListLine(transactions::TransactionRecordOf(reg, entry));
            ++done.recorded;
        }
        // New lines were added at the end, so the sort waits for them. Sorting before the
        // deletions would move the items they are found by.
        store::SortLines(store::SortMode::Tran, *lines, lines->count);
        store::TransactionFile(state.ui, store::TransactionMode::Store, {}, unused, *lines, state.dataDirectory,
                               monthCode);
    }

    ui::HandlerScope scope(ui::Handler::Utility);
    // Lines left off count as seen too, not only those recorded. Refused ones do not, so a later
    // import does not take them for lines already imported.
    for (const ImportLine& line : list.lines())
        if (line.state != LineState::Refused) list.seen().Add(account.code, line.statement.ofxId);
    if (list.seen().changed()) list.seen().Save(state.dataDirectory);
    if (list.rules().changed()) list.rules().Save(state.dataDirectory);
    if (mapping) {
        CsvMappings mappings = CsvMappings::Load(state.dataDirectory);
        mappings.Remember(account.code, *mapping);
        if (mappings.changed()) mappings.Save(state.dataDirectory);
    }
    return done;
}

}  // namespace statement_import
