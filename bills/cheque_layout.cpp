/*
 * Turns a cheque's words and fields into lines of text, without printing or keeping anything.
 * AmountLines fits the amount to a layout and serves both the screen picture and the paper.
 * ChequeLines calls it with the paper's layout and sets blank lines around the result, so that
 * each part falls on its row of the form.
 */
#include "bills/cheque_layout.h"

#include <algorithm>

#include "ui/text.h"

namespace bills {

namespace {

// Words longer than fillTo get no stars. On the screen, 56 characters of words or fewer give 5 +
// 56 + 1 + 8 = 70 columns, while 60 give 74, one too many for the width of 73.
std::string WordsAndFill(std::string_view lead, std::string_view words, int fillTo) {
    const int fill = std::max(0, fillTo - static_cast<int>(words.size()));
    std::string line(lead);
    line += words;
    line += ' ';
    line.append(static_cast<std::size_t>(fill), '*');
    line += " Dollars";
    return line;
}

std::string Blanks(int count) { return std::string(static_cast<std::size_t>(count), ' '); }

// Right-aligned in four columns; the trailing blanks of a short number do not count.
std::string ChequeNumber(const std::string& info) {
    std::string number = ui::RightTrimmed(info);
    if (number.size() < 4) number.insert(0, 4 - number.size(), ' ');
    return number;
}

}  // namespace

std::vector<std::string> AmountLines(const ChequeWords& words, const AmountLayout& layout) {
    std::string rest = WordsAndFill(layout.restLead, words.restOfWords, layout.fillTo);
    if (static_cast<int>(rest.size()) <= layout.width) {
        if (words.millionsPart.empty()) return {rest};
        return {std::string(layout.millionsLead) + words.millionsPart, rest};
    }
    const std::string all = words.millionsPart + words.restOfWords;
    const std::size_t room = static_cast<std::size_t>(layout.width) - layout.restLead.size();
    // "AND" stays with the cents.
    const std::size_t cents = all.rfind("AND ");
    // THOUSAND ends in the same letters, hence the search from the end. The blank before the
    // cents' AND is the latest place to break, or an earlier blank when that one lies beyond the
    // room.
    const std::size_t last = cents == std::string::npos || cents == 0 ? room : std::min(room, cents - 1);
    std::size_t cut = all.rfind(' ', last);
    if (cut == std::string::npos || cut == 0) cut = room;
    const std::string head = ui::RightTrimmed(std::string_view(all).substr(0, cut));
    const std::string tail = ui::Trimmed(std::string_view(all).substr(cut));
    return {std::string(layout.restLead) + head, WordsAndFill(layout.continuationLead, tail, layout.fillTo)};
}

std::vector<std::string> ChequeLines(const ChequeForm& form, const ChequeWords& words) {
    std::vector<std::string> lines;
    lines.reserve(43);
    const auto empty = [&](int count) { lines.insert(lines.end(), static_cast<std::size_t>(count), std::string{}); };
    empty(2);
    // 4 columns of number, 3 blanks, 8 of date and 10 blanks put the first payee at the same 25 as
    // the three below it.
    lines.push_back(ChequeNumber(form.info) + Blanks(3) + form.date + Blanks(10) + form.payees[0]);
    for (std::size_t i = 1; i < 4; ++i) lines.push_back(Blanks(25) + form.payees[i]);
    lines.push_back(Blanks(55) + form.amountText);
    empty(13);
    lines.push_back(Blanks(70) + form.date);
    empty(4);
    lines.push_back(Blanks(60) + words.starredFigure);
    empty(2);
    for (auto& line : AmountLines(words, kPaperAmount)) lines.push_back(std::move(line));
    empty(2);
    for (const auto& payee : form.payees) lines.push_back(Blanks(5) + payee);
    empty(7);
    return lines;
}

}  // namespace bills
