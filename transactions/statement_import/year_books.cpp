/*
 * Loads what an import is compared with and answers lookups in it. LoadYearBooks reads the
 * catalogue, then each month's DAY.DAT up to today's month, decoding only the transactions of one
 * account but counting them all. Each kept transaction carries its item number in the file, in
 * rising order, and Item and Add both depend on that order.
 */
#include "transactions/statement_import/year_books.h"

#include <algorithm>

#include "store/counted_file.h"
#include "store/data_paths.h"
#include "ui/error_handling.h"
#include "ui/number_text.h"
#include "ui/pause.h"

namespace statement_import {

// Codes are compared exactly and the first match wins. The pointer refers into `catalogue` and is
// good only until that vector changes.
const CatalogueAccount* YearBooks::Account(const std::string& code) const {
    for (const CatalogueAccount& account : catalogue)
        if (account.code == code) return &account;
    return nullptr;
}

// A binary search, so `ours` must stay sorted by item. An item of another account gives nullptr. A
// later Add may move the records and leave an earlier pointer dangling.
const store::TransactionRecord* MonthTransactions::Item(int item) const {
    const auto found = std::lower_bound(ours.begin(), ours.end(), item,
                                        [](const BookTransaction& held, int wanted) { return held.item < wanted; });
    return found != ours.end() && found->item == item ? &found->record : nullptr;
}

void MonthTransactions::Add(const store::TransactionRecord& record, const std::string& accountCode) {
    // Counts every record, even another account's, so that item numbers keep matching places in
    // the file: with 7 items held, the next is item 8 whether it is kept or not.
    ++count;
    if (OfAccount(record.fromCode, record.toCode, accountCode)) ours.push_back({count, record});
}

YearBooks LoadYearBooks(ui::Toolkit& ui, const std::string& dataDirectory, const StatementDate& today,
                        const std::string& accountCode) {
    ui::HandlerScope scope(ui::Handler::Utility);
    ui::BusyScope busy(ui);
    YearBooks books;
    books.today = today;
    store::CountedFile catalogue(store::DataFile(dataDirectory, "CAT.DAT"), store::CatalogueItem::kLength,
                                 store::Access::Read);
    for (const std::string& bytes : catalogue.Items()) {
        const store::CatalogueItem item = store::CatalogueItem::Decode(bytes);
        books.catalogue.push_back({item.code, item.name, item.kind});
    }
    // Later months keep a count of 0 and no transactions.
    for (int month = 1; month <= today.month && month <= 12; ++month) {
        store::CountedFile day(store::MonthFile(dataDirectory, store::kMonthCodes.at(static_cast<std::size_t>(month - 1)),
                                                "DAY.DAT"),
                               store::TransactionRecord::kLength, store::Access::Read);
        MonthTransactions& transactions = books.months.at(static_cast<std::size_t>(month - 1));
        const store::CountedFile::ItemBytes items = day.ReadItems();
        transactions.count = items.count;
        // Only the account's items are decoded: the codes are bytes 4-5 and 6-7 of an item.
        for (int i = 1; i <= items.count; ++i) {
            const std::string_view bytes = items.Item(i, store::TransactionRecord::kLength);
            // Two-byte codes are compared with `accountCode`, so a code of any other length
            // matches nothing.
            if (OfAccount(bytes.substr(4, 2), bytes.substr(6, 2), accountCode))
                transactions.ours.push_back({i, store::TransactionRecord::Decode(bytes)});
        }
    }
    return books;
}

StatementDate DateOfText(const std::string& dateText) {
    std::string text = dateText;
    // Padding to ten characters keeps the substr calls in range when the text is short or empty.
    text.resize(10, ' ');
    // The fields are filled in the order year, month, day, from a text that has them as month,
    // day, year.
    return {static_cast<int>(ui::ReadNumber(text.substr(6, 4))), static_cast<int>(ui::ReadNumber(text.substr(0, 2))),
            static_cast<int>(ui::ReadNumber(text.substr(3, 2)))};
}

}  // namespace statement_import
