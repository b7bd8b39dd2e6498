// The transaction list line (84 characters) and the tax line: how a transaction of DAY.DAT
// is shown in the list window, and how a list line is read back into a transaction.
//
// Characters of a list line, counted from 1:
//   1 cleared, 3 taxFlag, 5-6 day, 8-9 fromCode, 11-12 toCode, 14-17 info, 19-42 description,
//   43-78 the amount area, 79-80 column, 81-82 direction, 83-84 registerKind; blanks between.
// The amount stands in the area at 43 for column "37", 55 for "49" and 67 for "61".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "store/records.h"

namespace store {

constexpr std::size_t kListLineLength = 84;
constexpr std::size_t kAmountAreaAt = 42;  // character 43
constexpr std::size_t kAmountAreaWidth = 36;

// The list line of a transaction. Any other column puts the amount where "37" would, and
// an amount text longer than 11 characters stays inside the area, so the line is always
// 84 characters with the codes at 79-84.
std::string TransactionListLine(const TransactionRecord& item);
std::string TransactionListLine(const TransactionView& item);

// Characters 1-42 of the list line, then the amount as it stands in the amount area;
// nothing after it.
std::string TaxLine(const TransactionRecord& item);
std::string TaxLine(const TransactionView& item);

// The transaction a list line stands for. The amount is the number in the whole amount
// area, 43-78, so a negative amount that fills its column keeps its sign. A short line
// reads as if filled with blanks.
TransactionRecord TransactionFromLine(std::string_view line);

// The number in the amount area of a list line.
double LineAmount(std::string_view line);

}  // namespace store
