// Names of the files of a data directory, and the constant tables that name them.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace store {

constexpr std::array<std::string_view, 12> kMonthCodes = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::array<std::string_view, 12> kMonthNames = {"January", "February", "March",     "April",
                                                          "May",     "June",     "July",      "August",
                                                          "September", "October", "November", "December"};

// The account kinds in the order of the Create menu; row 7 is reached only by position.
struct AccountKind {
    std::string_view code;
    std::string_view label;      // shown after "Type" in the account form
    std::string_view listLabel;  // 14 characters, after the name in account lists
};
constexpr std::array<AccountKind, 7> kAccountKinds = {{
    {"BAN", "Bank Account", " Bank Account "},
    {"CRC", "Credit Card", " Credit Card  "},
    {"LIA", "Liability", " Liability    "},
    {"AST", "Asset", " Asset        "},
    {"EXP", "Expense", " Expense      "},
    {"INC", "Income", " Income       "},
    {"AST", "Stocks", " Asset        "},
}};

// The first row with this kind code, or nullptr for GRP and anything else.
const AccountKind* KindNamed(std::string_view code);

// The month number 1-12 of a month code, or 0.
int MonthNumber(std::string_view monthCode);

// The statement import's own text files of a data directory: the payee rules, the OFX ids
// imported and the CSV mapping of each account. Backup and transfer take them along.
constexpr std::string_view kPayeeRulesFile = "PAYEES.TXT";
constexpr std::string_view kSeenIdsFile = "OFXSEEN.TXT";
constexpr std::string_view kCsvMappingsFile = "CSVMAP.TXT";
constexpr std::array<std::string_view, 3> kImportFiles = {kPayeeRulesFile, kSeenIdsFile, kCsvMappingsFile};

// dataDirectory + name, and dataDirectory + month + "\" + name.
inline std::string DataFile(const std::string& dataDirectory, std::string_view name) {
    return dataDirectory + std::string(name);
}
inline std::string MonthFile(const std::string& dataDirectory, std::string_view monthCode, std::string_view name) {
    return dataDirectory + std::string(monthCode) + "\\" + std::string(name);
}
// The month account file of a kind: BAN.DAT for "BAN".
inline std::string KindFile(const std::string& dataDirectory, std::string_view monthCode, std::string_view kind) {
    return MonthFile(dataDirectory, monthCode, std::string(kind) + ".DAT");
}

}  // namespace store
