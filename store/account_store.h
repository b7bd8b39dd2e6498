// AccountStore: the one way screens load accounts from the month account files and the
// catalogue, find one by its code, and add, rename, recode or budget accounts.
#pragma once

#include <array>
#include <stdexcept>
#include <string>

#include "ui/toolkit.h"

namespace store {

// One array of the account table: elements 0 to 100, element 0 never used.
// Every access is checked; an index outside 0..100 throws std::out_of_range.
template <typename T>
class AccountArray {
public:
    static constexpr int kLast = 100;

    T& operator[](int index) { return elements_.at(Slot(index)); }
    const T& operator[](int index) const { return elements_.at(Slot(index)); }

private:
    static std::size_t Slot(int index) {
        if (index < 0) throw std::out_of_range("account table index below 0");
        return static_cast<std::size_t>(index);
    }
    std::array<T, kLast + 1> elements_{};
};

// The four parallel arrays filled by AccountStore. The program shares one; a screen
// may pass its own.
struct AccountTable {
    static constexpr int kSize = AccountArray<int>::kLast;
    AccountArray<std::string> accountNames;
    AccountArray<std::string> accountCodes;
    AccountArray<double> firstValues;
    AccountArray<double> secondValues;
};

enum class StoreMode {
    Collect,  // names, codes, balance
    CollBud,  // names, codes, monthTotal and budget
    CollCat,  // names with the kind's list label, codes, balance and monthTotal
    CollNtw,  // names, codes, balance and monthTotal
    CollIne,  // as CollNtw
    Find,     // element 1: name, kind, balance and budget of the account coded `key`
    FindBud,  // as Find with monthTotal for balance
    Budget,   // writes the budget of entries 1 to count
    Create,   // appends element 1 to the catalogue, of kind `key`
    Distrib,  // appends element 1 to the month file of kind `key`
    Adjust,   // renames and recodes element 1 (old code in element 2) in the catalogue
    AdjDist,  // the same in the month file of kind `key`; the balance too when count is 1
};

// Values of storeStatus.
constexpr int kStoreDone = 0;
// A code looked for is missing, or a code to be stored is already in use.
constexpr int kStoreCodeRefused = 1;
// The listed kinds hold more accounts than the table: the first 100 were loaded.
constexpr int kStoreTableFull = 2;

// Loading modes: `key` is the kind list ("BAN,CRC") and becomes the count text, four
// characters a kind ("  3,  0,"); `count` becomes the number loaded. Single-account modes
// work on element 1 (see StoreMode). Files are those of `monthCode` in `dataDirectory`.
// File errors go to the utility handler; the busy mark shows for the length of the call.
// The count of the k-th kind (from 1) in the count text a loading mode leaves in `key`.
int KindCount(const std::string& countText, int k);

void AccountStore(ui::Toolkit& ui, StoreMode mode, std::string& key, AccountTable& table, int& count,
                  int& storeStatus, const std::string& dataDirectory, const std::string& monthCode);

}  // namespace store
