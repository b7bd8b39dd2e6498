// The fields of statement lines as banks write them: memos in UTF-8, amounts with either
// decimal mark, dates in the three orders, cheque numbers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "transactions/statement_import/statement.h"

namespace statement_import {

constexpr std::size_t kMemoWidth = 24;

// UTF-8 as the register's memo holds it: each character in code page 437 as typed text
// is, anything else (a character the code page lacks, a control character, a byte that
// is not UTF-8) as "?"; runs of blanks of any kind become one blank, none at either end;
// cut to 24 characters.
std::string MemoText(std::string_view utf8);

// The digits of a cheque number, the last four of them.
std::string CheckNumberText(std::string_view text);

// An amount: an optional sign ("-", "+", a trailing "-", or parentheses), digits with
// `decimalMark` ('.' or ',') and the other mark, blanks or "'" between thousands, and a
// currency sign or code before or after. Nothing else is read: "12a3" has no amount.
std::optional<double> ReadStatementAmount(std::string_view text, char decimalMark);

// The decimal mark that the amounts use: ',' when one of them ends in a comma and one or
// two digits, else '.'.
char GuessDecimalMark(const std::vector<std::string_view>& amounts);

enum class DateOrder { DayMonthYear, MonthDayYear, YearMonthDay };

// A date of three numbers in `order` between any separators ("03/12/2026", "3.12.26",
// "12/03'26", "2026-12-03T10:00"), one of them possibly an English month name ("3 Dec
// 2026"), or eight digits in a row in `order`. Two-digit years are 1980-2079. Only a date
// the calendar has is read.
std::optional<StatementDate> ReadStatementDate(std::string_view text, DateOrder order);

// The order that the dates can be read in: day first when a first number is above 12,
// month first when a second one is, year first when a first one has four digits; month
// first (`fallback`) when nothing tells.
DateOrder GuessDateOrder(const std::vector<std::string_view>& dates, DateOrder fallback = DateOrder::MonthDayYear);

}  // namespace statement_import
