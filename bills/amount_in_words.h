// The amount of a cheque in words and as a starred figure.
#pragma once

#include <string>
#include <string_view>

namespace bills {

struct ChequeWords {
    std::string starredFigure;  // "****" and the dollars and cents: "****123.05"
    std::string millionsPart;   // "ONE MILLION ", or empty
    std::string restOfWords;    // the words below a million and the cents: "... AND 05/100"
};

// The words of `amountText` (an amount as FormatAmount writes it). Dollars of eight
// digits or more give no words, only "ZERO AND " and the cents.
ChequeWords AmountInWords(std::string_view amountText);

}  // namespace bills
