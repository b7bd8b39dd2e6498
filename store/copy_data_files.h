// File Backup and File Transfer: the books of one data directory copied into another
// that already holds its twelve month folders. The source is only read.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ui/toolkit.h"

namespace store {

enum class CopyMode {
    Transfer = 0,  // a new year: December's balance-sheet balances open January
    Backup = 1,    // every record as it is
};

enum class CopyOutcome {
    Copied,
    SameFolder,     // source and destination are one folder: nothing written
    NoSourceBooks,  // the source holds no month folders: nothing written
    NoDestination,  // the destination's path error was passed over: nothing written
};

// The kinds in the order they are copied, and the months within a kind: December first,
// so that its balances are known when January is written.
constexpr std::array<std::string_view, 6> kCopyKinds = {"BAN", "AST", "CRC", "LIA", "EXP", "INC"};
constexpr std::array<std::string_view, 12> kCopyMonths = {"DEC", "JAN", "FEB", "MAR", "APR", "MAY",
                                                          "JUN", "JUL", "AUG", "SEP", "OCT", "NOV"};

// What a copy took along, for the user to be told.
struct CopiedBooks {
    int accounts = 0;      // of every kind
    int transactions = 0;  // none in a transfer
    int bills = 0;
    int year = 0;          // a transfer: the year of the new books; a backup: 0
};

// The year a transfer run on `today` (MM-DD-YYYY) makes books for: the one that follows the
// December it carries, that is the next year in December and this year from January on.
int TransferYear(const std::string& today);

// The data directory holds all twelve month folders.
bool HoldsMonthFolders(const std::string& dataDirectory);

// The two paths reach the same folder of the file system.
bool SameFolder(const std::string& first, const std::string& second);

// Copies the month account files, transaction files, reminder files, catalogue, owner file
// and last-use file of `source` into `destination` as one change, showing its progress at
// rows 19 and 20. Records past a copied count that the destination had stay as they were.
// A transfer's books are last used on January 1 of their year (TransferYear), so that they
// are dated in it and carried on from January, not taken for the books they came from.
// Nothing is written unless the source has books and the destination its month folders,
// and never into the source itself. A destination without month folders is a path error
// (76) of a write, for the handler in force; the other file errors go to the utility handler.
CopyOutcome CopyDataFiles(ui::Toolkit& ui, CopyMode copyMode, const std::string& source,
                          const std::string& destination, CopiedBooks& copied);
CopyOutcome CopyDataFiles(ui::Toolkit& ui, CopyMode copyMode, const std::string& source,
                          const std::string& destination);

}  // namespace store
