// Where the parts of a cheque go: the amount lines of the screen picture and of the
// paper form, and the lines printed on the continuous form.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "bills/amount_in_words.h"

namespace bills {

// How the amount in words is laid out: what stands before the millions part, before the
// rest of the words and before a continued line; the star fill makes the words up to
// `fillTo` characters; no line is longer than `width`.
struct AmountLayout {
    std::string_view millionsLead;
    std::string_view restLead;
    std::string_view continuationLead;
    int fillTo;
    int width;
};

// From column 5 of the picture up to its column 77.
inline constexpr AmountLayout kScreenAmount{"", "PAY: ", "     ", 56, 73};
// From the paper's first column up to its 80th.
inline constexpr AmountLayout kPaperAmount{"     ", "     ", "     ", 63, 80};

// One line of words and fill, or two: the millions part above the rest, or, when the
// rest's line would be too long, all the words broken at a blank with the fill after them.
std::vector<std::string> AmountLines(const ChequeWords& words, const AmountLayout& layout);

struct ChequeForm {
    std::string info;        // the Check # field
    std::string date;        // MM-DD-YY
    std::string amountText;  // FormatAmount of the amount
    std::array<std::string, 4> payees;
};

// The printed lines without their line ends: 42, or 43 when the words take two lines.
std::vector<std::string> ChequeLines(const ChequeForm& form, const ChequeWords& words);

}  // namespace bills
