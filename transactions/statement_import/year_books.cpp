/*
 * Reads the account catalogue and the month files from January on into one value, so that Account
 * can look codes up without touching a file again. Records are decoded one by one and kept in file
 * order.
 */
#include "transactions/statement_import/year_books.h"

#include "store/counted_file.h"
#include "store/data_paths.h"
#include "ui/error_handling.h"
#include "ui/number_text.h"
#include "ui/pause.h"

namespace statement_import {

// The first account with the code wins. The pointer leads into the catalogue vector, so it holds
// only while that vector is neither changed nor destroyed.
const CatalogueAccount* YearBooks::Account(const std::string& code) const {
    for (const CatalogueAccount& account : catalogue)
        if (account.code == code) return &account;
    return nullptr;
}

YearBooks LoadYearBooks(ui::Toolkit& ui, const std::string& dataDirectory, const StatementDate& today) {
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
    // A month of 0 reads no file, and the limit of 12 keeps the index inside the array: March uses
    // slot 2.
    for (int month = 1; month <= today.month && month <= 12; ++month) {
        store::CountedFile day(store::MonthFile(dataDirectory, store::kMonthCodes.at(static_cast<std::size_t>(month - 1)),
                                                "DAY.DAT"),
                               store::TransactionRecord::kLength, store::Access::Read);
        auto& items = books.months.at(static_cast<std::size_t>(month - 1)).items;
        for (const std::string& bytes : day.Items()) items.push_back(store::TransactionRecord::Decode(bytes));
    }
    return books;
}

StatementDate DateOfText(const std::string& dateText) {
    std::string text = dateText;
    // Padding to ten characters keeps substr from throwing on a short text; 03-15-2024 gives year
    // 2024, month 3, day 15.
    text.resize(10, ' ');
    return {static_cast<int>(ui::ReadNumber(text.substr(6, 4))), static_cast<int>(ui::ReadNumber(text.substr(0, 2))),
            static_cast<int>(ui::ReadNumber(text.substr(3, 2)))};
}

}  // namespace statement_import
