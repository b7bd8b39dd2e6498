// Reading and writing the books of the test data directory DATA\ directly, to set up a
// flow and to check what it wrote.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "store/records.h"

namespace testing_support {

inline constexpr std::array<const char*, 12> kMonths = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                        "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Item `item` (from 1) of a month account file, the count of that file, and the account
// coded `code` there (a blank record when it is not there).
store::MonthAccount MonthItem(const std::string& month, const std::string& kind, int item);
int MonthCount(const std::string& month, const std::string& kind);
store::MonthAccount AccountIn(const std::string& month, const std::string& kind, const std::string& code);

store::CatalogueItem CatalogueItemAt(int item);
int CatalogueCount();

// An account in the catalogue and in all twelve month files of its kind.
void AddAccount(const std::string& name, const std::string& code, const std::string& kind, double balance = 0);

// A payment To "ME" from the cheque account "CH", entered in the bank register.
store::TransactionRecord Payment(const std::string& day, const std::string& memo, double amount);

// One month account file, replaced by `accounts`.
void WriteKind(const std::string& month, const std::string& kind, const std::vector<store::MonthAccount>& accounts);

// Every file and folder under the data directory DATA of `programDirectory`, by its path
// inside it: books compared byte for byte.
std::map<std::string, std::string> BooksSnapshot(const std::filesystem::path& programDirectory);
// Every file (its bytes) and folder ("<folder>") below `root`, named by its path from `root`
// after `prefix`; nothing when `root` is missing.
std::map<std::string, std::string> FolderSnapshot(const std::filesystem::path& root, const std::string& prefix = {});

std::vector<store::TransactionRecord> DayItems(const std::string& month);
void WriteDay(const std::string& month, const std::vector<store::TransactionRecord>& items);

}  // namespace testing_support
