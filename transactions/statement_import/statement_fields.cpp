/*
 * Reads single fields of a bank statement: memos, cheque numbers, amounts and dates. Amounts and
 * dates are ambiguous alone, so a caller first passes all of a file's values to GuessDecimalMark
 * and GuessDateOrder, then gives the result to ReadStatementAmount and ReadStatementDate for each
 * value. Date reading splits the text into runs of digits and letters, assigns them to year, month
 * and day, and lets PossibleDate decide. Nothing is kept between calls, and an unreadable amount
 * or date comes back as no value.
 */
#include "transactions/statement_import/statement_fields.h"

#include <array>
#include <charconv>
#include <cstdint>

#include "store/data_paths.h"
#include "ui/cp437.h"
#include "ui/utf8.h"

namespace statement_import {

namespace {

using ui::kNotUtf8;

bool IsBlank(char32_t ch) {
    return ch == ' ' || (ch >= 0x09 && ch <= 0x0D) || ch == 0xA0 || ch == 0x1680 || (ch >= 0x2000 && ch <= 0x200A) ||
           ch == 0x2028 || ch == 0x2029 || ch == 0x202F || ch == 0x205F || ch == 0x3000;
}

// Characters that show nothing: passed over rather than shown as "?".
bool ShowsNothing(char32_t ch) { return (ch >= 0x200B && ch <= 0x200D) || ch == 0x2060 || ch == 0xFEFF; }

// ASCII digits only, so a byte of a longer UTF-8 character is never taken for one.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A currency sign at the start of `text`, by its UTF-8 length; 0 for none.
std::size_t CurrencySignAt(std::string_view text) {
    if (text.starts_with("$")) return 1;
    for (std::string_view sign : {"\u20ac", "\u00a3", "\u00a5", "\u00a2"})
        if (text.starts_with(sign)) return sign.size();
    return 0;
}
// The counterpart of CurrencySignAt for the end of the text; the result is again a count of bytes
// to remove.
std::size_t CurrencySignBefore(std::string_view text) {
    if (text.ends_with("$")) return 1;
    for (std::string_view sign : {"\u20ac", "\u00a3", "\u00a5", "\u00a2"})
        if (text.ends_with(sign)) return sign.size();
    return 0;
}

// Blanks that may stand between thousands: the blank, the no-break and the narrow no-break space.
std::size_t ThousandsBlankAt(std::string_view text) {
    if (text.starts_with(" ") || text.starts_with("'")) return 1;
    if (text.starts_with("\u00a0")) return 2;
    if (text.starts_with("\u202f")) return 3;
    return 0;
}
std::size_t BlankAt(std::string_view text) {
    if (!text.empty() && (text.front() == ' ' || text.front() == '\t')) return 1;
    if (text.starts_with("\u00a0")) return 2;
    if (text.starts_with("\u202f")) return 3;
    return 0;
}
// Unlike BlankAt, this also takes a carriage return, which can be left at the end of a line.
std::size_t BlankBefore(std::string_view text) {
    if (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) return 1;
    if (text.ends_with("\u00a0")) return 2;
    if (text.ends_with("\u202f")) return 3;
    return 0;
}

// A view into the text being read, so it must not outlive that text.
struct DatePart {
    std::string_view text;
    bool digits;
};

// Up to eight runs of digits or of letters; what stands between them separates them.
struct DateParts {
    std::array<DatePart, 8> part;
    std::size_t size = 0;
    const DatePart& operator[](std::size_t i) const { return part[i]; }
    bool empty() const { return size == 0; }
};

// "2026-12-03T10:00" gives 2026, 12, 03, T, 10 and 00. A change between digits and letters starts
// a new part even without a separator, and parts after the eighth are dropped.
DateParts DatePartsOf(std::string_view text) {
    DateParts parts;
    std::size_t at = 0;
    while (at < text.size() && parts.size < parts.part.size()) {
        const bool digit = IsDigit(text[at]);
        if (!digit && !IsLetter(text[at])) {
            ++at;
            continue;
        }
        const std::size_t start = at;
        while (at < text.size() && (digit ? IsDigit(text[at]) : IsLetter(text[at]))) ++at;
        parts.part[parts.size++] = {text.substr(start, at - start), digit};
    }
    return parts;
}

// Gives -1 for an empty run or one over four digits. PossibleDate refuses -1 as a year, month or
// day, so callers need no check of their own.
int NumberOf(std::string_view digits) {
    if (digits.empty() || digits.size() > 4) return -1;
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

// Two-digit years turn at 80: "79" is 2079 and "80" is 1980. A three-digit year gives -1.
int YearOf(std::string_view digits) {
    const int value = NumberOf(digits);
    if (value < 0) return -1;
    if (digits.size() <= 2) return value < 80 ? 2000 + value : 1900 + value;
    return digits.size() == 4 ? value : -1;
}

// Only the first three letters are looked up, so "Dec" and "December" give the same month. A
// result of 0 means no month.
int MonthNamed(std::string_view letters) {
    if (letters.size() < 3) return 0;
    std::string code;
    for (char c : letters.substr(0, 3)) code += static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
    return store::MonthNumber(code);
}

std::optional<StatementDate> Checked(int year, int month, int day) {
    const StatementDate date{year, month, day};
    if (!PossibleDate(date)) return std::nullopt;
    return date;
}

}  // namespace

bool PossibleDate(const StatementDate& date) {
    // February has its leap-year length here; other years are dealt with before the table is used.
    constexpr std::array<int, 12> kDays = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (date.year < 1980 || date.year > 2099 || date.month < 1 || date.month > 12 || date.day < 1) return false;
    // 2000 is the one century year in the accepted range, and it is a leap year because 400
    // divides it.
    const bool leap = date.year % 4 == 0 && (date.year % 100 != 0 || date.year % 400 == 0);
    if (date.month == 2 && !leap) return date.day <= 28;
    return date.day <= kDays[static_cast<std::size_t>(date.month - 1)];
}

std::string MemoText(std::string_view utf8) {
    std::string memo;
    // A blank is held back until a visible character follows, which collapses runs and keeps
    // blanks off the end.
    bool blankDue = false;
    std::size_t at = 0;
    while (at < utf8.size() && memo.size() < kMemoWidth) {
        const char32_t ch = ui::NextUtf8Character(utf8, at);
        if (ch != kNotUtf8 && IsBlank(ch)) {
            // While the memo is empty no blank becomes due, which drops those at the start.
            blankDue = !memo.empty();
            continue;
        }
        if (ch != kNotUtf8 && ShowsNothing(ch)) continue;
        if (blankDue) {
            memo += ' ';
            blankDue = false;
            // The held blank may take the last place. After 23 characters it makes 24, the loop
            // stops, and the trim below brings the memo back to 23.
            if (memo.size() == kMemoWidth) break;
        }
        // Typed text takes the code page's printable characters, never the glyphs of 1-31 and 127.
        const int code = ch == kNotUtf8 ? -1 : ui::UnicodeToCp437(ch);
        memo += code >= 128 || (code >= 32 && code < 127) ? static_cast<char>(code) : '?';
    }
    while (!memo.empty() && memo.back() == ' ') memo.pop_back();
    return memo;
}

std::string CheckNumberText(std::string_view text) {
    std::string kept;
    for (char c : text)
        if (IsDigit(c)) kept += c;
    // "0012345" gives "2345".
    return kept.size() > 4 ? kept.substr(kept.size() - 4) : kept;
}

// Strips what may stand around the number, then copies its digits into a plain form with "." as
// the decimal point. With ',' as the mark, "(1.234,50)" loses its brackets, becomes "1234.50" and
// is returned as -1234.5.
std::optional<double> ReadStatementAmount(std::string_view text, char decimalMark) {
    const char thousandsMark = decimalMark == ',' ? '.' : ',';
    bool negative = false;
    int signs = 0;
    bool opened = false;
    bool closed = false;
    // Signs, brackets, currency signs and codes and blanks at the start, then at the end.
    for (;;) {
        // Running out of text here means there were only signs, codes or blanks, so there is no
        // amount.
        if (text.empty()) return std::nullopt;
        if (text.front() == '-' || text.front() == '+') {
            negative = text.front() == '-';
            ++signs;
            text.remove_prefix(1);
        } else if (text.front() == '(') {
            opened = true;
            text.remove_prefix(1);
        } else if (IsLetter(text.front())) {
            // Letters go one at a time, which removes a code such as "EUR" without a list of
            // currencies.
            text.remove_prefix(1);
        } else if (const std::size_t n = CurrencySignAt(text) + BlankAt(text)) {
            // Both calls test the same first character, so at most one is nonzero and the sum is
            // the length of whichever matched.
            text.remove_prefix(n);
        } else {
            break;
        }
    }
    for (;;) {
        if (text.empty()) return std::nullopt;
        if (text.back() == '-' || text.back() == '+') {
            negative = text.back() == '-';
            ++signs;
            text.remove_suffix(1);
        } else if (text.back() == ')') {
            closed = true;
            text.remove_suffix(1);
        } else if (IsLetter(text.back())) {
            text.remove_suffix(1);
        } else if (const std::size_t n = CurrencySignBefore(text) + BlankBefore(text)) {
            text.remove_suffix(n);
        } else {
            break;
        }
    }
    // The sign count covers both ends, so "-5-" is refused, as are "(5" with its bracket left open
    // and "(-5)" with two marks of a negative.
    if (signs > 1 || opened != closed || (opened && signs > 0)) return std::nullopt;
    if (opened) negative = true;

    std::string number;
    int wholeDigits = 0;
    bool inFraction = false;
    bool lastWasDigit = false;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (IsDigit(c)) {
            number += c;
            // More than twelve digits before the decimal mark is refused, leading zeros included.
            if (!inFraction && ++wholeDigits > 12) return std::nullopt;
            lastWasDigit = true;
            ++at;
        } else if (c == decimalMark && !inFraction) {
            number += '.';
            inFraction = true;
            lastWasDigit = false;
            ++at;
        } else if (!inFraction && lastWasDigit && (c == thousandsMark || ThousandsBlankAt(text.substr(at)))) {
            at += c == thousandsMark ? 1 : ThousandsBlankAt(text.substr(at));
            // A thousands mark stands between digits.
            if (at >= text.size() || !IsDigit(text[at])) return std::nullopt;
            lastWasDigit = false;
        } else {
            // Letters were stripped only from the ends, so the "a" in "12a3" arrives here.
            return std::nullopt;
        }
    }
    if (number.find_first_of("0123456789") == std::string::npos) return std::nullopt;
    // With at most twelve whole digits, the cut always falls inside the fraction and cannot change
    // the size of the amount.
    if (number.size() > 40) number.resize(40);  // digits past cents change nothing shown
    if (number.back() == '.') number.pop_back();
    // ".5" becomes "0.5".
    if (number.front() == '.') number = "0" + number;
    double value = 0;
    // from_chars ignores the locale and expects ".", which is why the decimal mark was rewritten
    // above. The end check makes sure the whole text was used.
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc{} || end != number.data() + number.size()) return std::nullopt;
    return negative ? -value : value;
}

char GuessDecimalMark(const std::vector<std::string_view>& amounts) {
    int commas = 0;
    int points = 0;
    for (std::string_view amount : amounts) {
        // The last mark is the one that can be decimal: in "1.234,50" it is the comma, followed by
        // two digits, so this amount votes for the comma.
        const std::size_t mark = amount.find_last_of(".,");
        if (mark == std::string_view::npos) continue;
        std::size_t digits = 0;
        while (mark + 1 + digits < amount.size() && IsDigit(amount[mark + 1 + digits])) ++digits;
        if (digits == 0 || digits == 3) continue;  // three digits may be thousands
        ++(amount[mark] == ',' ? commas : points);
    }
    // The majority decides; a tie, or no vote at all, gives the point.
    return commas > points ? ',' : '.';
}

std::optional<StatementDate> ReadStatementDate(std::string_view text, DateOrder order) {
    const DateParts parts = DatePartsOf(text);
    if (parts.empty()) return std::nullopt;
    // Eight digits at the front are a whole date, so what follows, such as the time in
    // "20261203T1000", is ignored.
    if (parts.size == 1 || (parts[0].digits && parts[0].text.size() == 8)) {
        const std::string_view d = parts[0].text;
        if (!parts[0].digits || d.size() != 8) return std::nullopt;
        if (order == DateOrder::YearMonthDay)
            return Checked(NumberOf(d.substr(0, 4)), NumberOf(d.substr(4, 2)), NumberOf(d.substr(6, 2)));
        const int first = NumberOf(d.substr(0, 2));
        const int second = NumberOf(d.substr(2, 2));
        const int year = NumberOf(d.substr(4, 4));
        return order == DateOrder::DayMonthYear ? Checked(year, second, first) : Checked(year, first, second);
    }
    if (parts.size < 3) return std::nullopt;
    // Only the first three parts make the date; a time after them is not looked at.
    const DatePart* three[] = {&parts[0], &parts[1], &parts[2]};
    int named = 0;
    int namedAt = -1;
    for (int i = 0; i < 3; ++i) {
        if (three[i]->digits) continue;
        named = MonthNamed(three[i]->text);
        // A word that is no month, or a second month name, makes the date unreadable.
        if (named == 0 || namedAt >= 0) return std::nullopt;
        namedAt = i;
    }
    if (namedAt >= 0) {
        // Exactly one of the three parts was a name, so two numbers remain. "3 Dec 2026" leaves 3
        // and 2026, and the four digits mark 2026 as the year.
        std::vector<std::string_view> numbers;
        for (int i = 0; i < 3; ++i)
            if (i != namedAt) numbers.push_back(three[i]->text);
        // A four-digit number is the year; otherwise the year comes first only in year-first order.
        bool yearFirst = numbers[0].size() == 4 || (order == DateOrder::YearMonthDay && numbers[1].size() != 4);
        const std::string_view year = yearFirst ? numbers[0] : numbers[1];
        const std::string_view day = yearFirst ? numbers[1] : numbers[0];
        if (day.size() > 2) return std::nullopt;
        return Checked(YearOf(year), named, NumberOf(day));
    }
    const std::string_view a = parts[0].text, b = parts[1].text, c = parts[2].text;
    if (order == DateOrder::YearMonthDay) {
        // NumberOf takes up to four digits, so the width of month and day has to be limited here.
        if (b.size() > 2 || c.size() > 2) return std::nullopt;
        return Checked(YearOf(a), NumberOf(b), NumberOf(c));
    }
    // This refuses "2026-12-03" when the year is expected last, instead of reading its parts in
    // the wrong places.
    if (a.size() > 2 || b.size() > 2) return std::nullopt;
    if (order == DateOrder::DayMonthYear) return Checked(YearOf(c), NumberOf(b), NumberOf(a));
    return Checked(YearOf(c), NumberOf(a), NumberOf(b));
}

// Each date votes only if its form or its numbers rule out another order. "25/12/2026" votes day
// first and "12/25/2026" month first, while "03/12/2026" could be either and does not vote.
DateOrder GuessDateOrder(const std::vector<std::string_view>& dates, DateOrder fallback) {
    int yearFirst = 0;
    int dayFirst = 0;
    int monthFirst = 0;
    for (std::string_view text : dates) {
        const DateParts parts = DatePartsOf(text);
        if (parts.empty() || !parts[0].digits) continue;
        // An undivided run of eight digits counts as year first only when it begins like a year
        // from 1900 to 2099.
        if (parts[0].text.size() == 4 || (parts.size == 1 && parts[0].text.size() == 8 &&
                                          (parts[0].text.starts_with("19") || parts[0].text.starts_with("20")))) {
            ++yearFirst;
            continue;
        }
        if (parts.size < 2 || !parts[1].digits) {
            if (parts.size >= 2) ++dayFirst;  // "3 Dec 2026"
            continue;
        }
        const int first = NumberOf(parts[0].text);
        const int second = NumberOf(parts[1].text);
        if (first > 12) ++dayFirst;
        else if (second > 12) ++monthFirst;
    }
    // An order is chosen only when no date votes for another; conflicting votes, like none, give
    // the fallback.
    if (yearFirst > 0 && dayFirst == 0 && monthFirst == 0) return DateOrder::YearMonthDay;
    if (dayFirst > 0 && monthFirst == 0) return DateOrder::DayMonthYear;
    if (monthFirst > 0 && dayFirst == 0) return DateOrder::MonthDayYear;
    return fallback;
}

}  // namespace statement_import
