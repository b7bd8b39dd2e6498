// The month amounts of each account kind, read from the month account files the first
// time a chart needs the kind and kept for the rest of the run.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ui/toolkit.h"

namespace graph {

// In the order of the kind tables; each names its month file.
enum class ChartKind { BAN, AST, LIA, CRC, EXP, INC };

// Which field of a month account a table takes.
enum class KindField { Balance, MonthTotal };

struct KindRow {
    ChartKind kind;
    std::string_view code;
    KindField field;
    std::string_view message;  // row 24 while the kind is read
};

inline constexpr std::array<KindRow, 6> kKindRows = {{
    {ChartKind::BAN, "BAN", KindField::Balance, "Reading Bank Accounts. . ."},
    {ChartKind::AST, "AST", KindField::Balance, "Reading Asset Accounts . ."},
    {ChartKind::LIA, "LIA", KindField::Balance, "Reading Liability Accounts"},
    {ChartKind::CRC, "CRC", KindField::Balance, "Reading Credit Cards . . ."},
    {ChartKind::EXP, "EXP", KindField::MonthTotal, "Reading Expense Accounts  "},
    {ChartKind::INC, "INC", KindField::MonthTotal, "Reading Income Accounts. ."},
}};

const KindRow& RowOf(ChartKind kind);

// The row whose code is `code` (any case), or nullptr: GRP and anything else have no month file.
const KindRow* KindRowNamed(std::string_view code);

// amount[m - 1] holds the field of every account of month m's file, in file order: a file
// holding more accounts than usual is taken whole, so no sum leaves an account out.
struct KindTable {
    std::array<std::vector<double>, 12> amount;
    int accountCount = 0;  // December's count; 0: not yet read

    bool read() const { return accountCount > 0; }
    // Amount of account 1-based `account` in month `month`; 0 where that month's file
    // holds fewer accounts.
    double Amount(int month, int account) const;
    // The sum over accounts 1 to accountCount in month `month`.
    double Sum(int month) const;
};

using KindTables = std::array<KindTable, kKindRows.size()>;

inline KindTable& TableOf(KindTables& tables, ChartKind kind) { return tables.at(static_cast<std::size_t>(kind)); }

// Reads the kind's table from all twelve month files unless it is read already. The
// kind's message is written at row 24, column 1. A failure raises its DosError and leaves
// the table as it was.
const KindTable& ReadKindTable(ui::Toolkit& ui, KindTables& tables, ChartKind kind, const std::string& dataDirectory);

}  // namespace graph
