// Finding transactions across the year: what is looked for, the search of every month's
// DAY.DAT, and the found line that stands in the list window for each transaction found.
#pragma once

#include <string>
#include <vector>

#include "store/records.h"
#include "ui/toolkit.h"

namespace transactions {

// A text to be contained in the memo or the Check #, or an amount. Case is ignored for the
// letters of code page 437 that have two ("café" finds "CAFÉ"), and code 255, which an empty
// Check # is made of, counts as the blank it shows as.
struct SearchTerms {
    std::string text;  // without blanks at either end; empty finds nothing by text
    bool byAmount = false;
    double amount = 0;       // its size, as it shows
    std::string amountText;  // and its text, as FormatAmount writes it

    // From the texts typed; an amount text that is blank gives no amount.
    static SearchTerms Of(const std::string& text, const std::string& amountText);
    bool empty() const { return text.empty() && !byAmount; }
};

struct FoundTransactions {
    std::vector<std::string> lines;  // found lines, the first `most` found
    int count = 0;                   // every transaction found
    double sum = 0;                  // of the amounts of all of them, to the cent
};

// The transactions of January to December that match, month by month in file order. File
// errors go to the utility handler; the busy mark shows meanwhile.
FoundTransactions SearchYear(ui::Toolkit& ui, const std::string& dataDirectory, const SearchTerms& terms, int most);

// A found line: characters 1-78 are what the list window shows (the month's code, then the
// register's line with its three amount columns ten characters wide), 79-83 the number of
// the transaction in its month (its item in DAY.DAT), 84 on the register's list line.
std::string FoundLine(int month, int number, const store::TransactionRecord& item);

// The heading of the found list on row 2, over its columns.
std::string FoundHeading();

// Where a found line points; month 0 for any other line.
struct FoundPlace {
    int month = 0;
    int number = 0;
    std::string registerLine;
};
FoundPlace PlaceOfFound(const std::string& foundLine);

}  // namespace transactions
