#include "bills/amount_in_words.h"

#include <array>
#include <charconv>
#include <cmath>

#include "ui/number_text.h"

namespace bills {

namespace {

// Index 0 stands for a zero digit, which leaves its part empty.
constexpr std::array<std::string_view, 10> kUnits = {"",     "ONE", "TWO",   "THREE", "FOUR",
                                                     "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
constexpr std::array<std::string_view, 10> kTeens = {"TEN",     "ELEVEN",  "TWELVE",    "THIRTEEN", "FOURTEEN",
                                                     "FIFTEEN", "SIXTEEN", "SEVENTEEN", "EIGHTEEN", "NINTEEN"};
constexpr std::array<std::string_view, 10> kTens = {"",      "",      "TWENTY",  "THIRTY", "FORTY",
                                                    "FIFTY", "SIXTY", "SEVENTY", "EIGHTY", "NINETY"};

constexpr int kMostDigits = 7;

enum Part { Millions, HundredThousands, TenThousands, Thousands, Hundreds, Tens, Units, kParts };

// A units word and what follows it; nothing at all for a zero digit.
void SetUnits(std::string& part, int digit, std::string_view after) {
    if (digit == 0) return;
    part = kUnits[static_cast<std::size_t>(digit)];
    part += after;
}

// The two digits of the tens place: a 10-19 word uses both of them up.
bool SetTens(std::string& part, int first, int second, std::string_view teenAfter) {
    if (first == 1) {
        part = kTeens[static_cast<std::size_t>(second)];
        part += teenAfter;
        return true;
    }
    if (first >= 2) {
        part = kTens[static_cast<std::size_t>(first)];
        part += ' ';
    }
    return false;
}

}  // namespace

ChequeWords AmountInWords(std::string_view amountText) {
    // A cheque is for a magnitude; the register never records less than a cent.
    const double value = std::fabs(ui::ReadNumber(amountText));
    double dollars = std::trunc(value);
    long cents = std::lround((value - dollars) * 100.0);
    if (cents == 100) {
        dollars += 1;
        cents = 0;
    }

    // The digits of the dollars ("0" for none); any finite amount fits the buffer.
    char buffer[320];
    std::string_view digits = "0";
    if (dollars < 1e18) {
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<unsigned long long>(dollars)).ptr;
        digits = std::string_view(buffer, static_cast<std::size_t>(end - buffer));
    } else if (std::isfinite(dollars)) {
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, dollars, std::chars_format::fixed, 0).ptr;
        digits = std::string_view(buffer, static_cast<std::size_t>(end - buffer));
    }
    const char centText[3] = {static_cast<char>('0' + cents / 10), static_cast<char>('0' + cents % 10), '\0'};

    std::array<std::string, kParts> parts;
    if (digits.size() <= kMostDigits) {
        std::size_t i = 0;
        while (i < digits.size()) {
            const std::size_t left = digits.size() - i;
            const int f = digits[i] - '0';
            const int next = left > 1 ? digits[i + 1] - '0' : 0;
            ++i;
            switch (left) {
            case 7: SetUnits(parts[Millions], f, " MILLION "); break;
            case 6: SetUnits(parts[HundredThousands], f, " HUNDRED "); break;
            case 5: if (SetTens(parts[TenThousands], f, next, "")) ++i; break;
            case 4: SetUnits(parts[Thousands], f, ""); break;
            case 3: SetUnits(parts[Hundreds], f, " HUNDRED "); break;
            case 2: if (SetTens(parts[Tens], f, next, " ")) ++i; break;
            default: SetUnits(parts[Units], f, " "); break;
            }
        }
    }

    bool anyWords = false;
    for (const auto& part : parts) anyWords = anyWords || !part.empty();
    if (!parts[Thousands].empty()) parts[Thousands] += " THOUSAND ";
    else if (!parts[TenThousands].empty()) parts[TenThousands] += " THOUSAND ";
    else if (!parts[HundredThousands].empty()) parts[HundredThousands] += " THOUSAND ";

    ChequeWords words;
    words.millionsPart = std::move(parts[Millions]);
    std::string& rest = words.restOfWords;
    rest.reserve(96);
    for (int part = HundredThousands; part <= Units; ++part) rest += parts[static_cast<std::size_t>(part)];
    rest += anyWords ? "AND " : "ZERO AND ";
    rest += centText;
    rest += "/100";

    // The figure keeps its digit before the point even for no dollars: "****0.00".
    words.starredFigure.reserve(4 + digits.size() + 3);
    words.starredFigure = "****";
    words.starredFigure += digits;
    words.starredFigure += '.';
    words.starredFigure += centText;
    return words;
}

}  // namespace bills
