// The layouts of the record files of a data directory, byte by byte.
#pragma once

#include <string>
#include <string_view>

namespace store {

// BAN.DAT, CRC.DAT, LIA.DAT, AST.DAT, EXP.DAT and INC.DAT of a month directory.
struct MonthAccount {
    static constexpr int kLength = 50;
    std::string name;  // 24
    std::string code;  // 2
    double balance = 0;
    double budget = 0;
    double monthTotal = 0;

    std::string Encode() const;
    static MonthAccount Decode(std::string_view record);
};

// CAT.DAT: one item per account, and the group-entry item.
struct CatalogueItem {
    static constexpr int kLength = 37;
    std::string name;  // 24
    std::string code;  // 2
    double openingBalance = 0;
    std::string kind;  // 3

    std::string Encode() const;
    static CatalogueItem Decode(std::string_view record);
};

// DAY.DAT: one item per transaction of the month.
struct TransactionRecord {
    static constexpr int kLength = 50;
    std::string cleared;       // 1: "C" or blank
    std::string taxFlag;       // 1: "T" or blank
    std::string day;           // 2, numeric text as typed
    std::string fromCode;      // 2
    std::string toCode;        // 2
    std::string info;          // 4
    std::string description;   // 24
    std::string column;        // 2: "37", "49" or "61"
    std::string direction;     // 2: " 1" or " 0"
    std::string registerKind;  // 2: " 0" or " 1"
    double amount = 0;

    std::string Encode() const;
    static TransactionRecord Decode(std::string_view record);
};

// A DAY.DAT item read in place, for readers of a whole year: the same fields as
// TransactionRecord, as views into the item's bytes (which must outlive it).
struct TransactionView {
    std::string_view cleared, taxFlag, day, fromCode, toCode, info, description, column, direction, registerKind;
    double amount = 0;

    // `record` is TransactionRecord::kLength bytes; a shorter one reads as blanks.
    static TransactionView Of(std::string_view record);
};

// REMIND.DAT: one item per bill reminder of the month.
struct ReminderRecord {
    static constexpr int kLength = 39;
    std::string description;  // 24
    std::string dueDay;       // 2
    std::string noticeDays;   // 2
    double payment = 0;
    std::string accountCode;  // 2
    std::string paid;         // 1: "P" or blank

    std::string Encode() const;
    static ReminderRecord Decode(std::string_view record);
};

// STOCKS.DAT: only the owning account's code is read.
struct HoldingRecord {
    static constexpr int kLength = 24;
    static std::string AccountCode(std::string_view record);
};

// PERSON.DAT: four records of one 24-character text each.
constexpr int kOwnerRecordLength = 24;
// LAST.DAT: one record of the date text.
constexpr int kLastUseRecordLength = 10;

}  // namespace store
