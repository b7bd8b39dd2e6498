#include "transactions/transaction_search.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

#include "store/counted_file.h"
#include "store/data_paths.h"
#include "store/transaction_line.h"
#include "ui/error_handling.h"
#include "ui/format_amount.h"
#include "ui/number_text.h"
#include "ui/pause.h"
#include "ui/text.h"

namespace transactions {

namespace {

constexpr std::size_t kShownWidth = 78;
constexpr std::size_t kRegisterPart = 42;  // the register line up to the end of its memo
constexpr std::size_t kAmountWidth = 10;   // each column, with the blank between two
constexpr std::size_t kNumberWidth = 5;    // a month holds at most 32767 items
constexpr std::size_t kNumberAt = kShownWidth;
constexpr std::size_t kRegisterLineAt = kNumberAt + kNumberWidth;

// Upper case to lower case: ASCII and the letters of code page 437 that have both cases.
constexpr std::array<unsigned char, 256> kFold = [] {
    std::array<unsigned char, 256> fold{};
    for (int c = 0; c < 256; ++c) fold[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c);
    for (int c = 'A'; c <= 'Z'; ++c) fold[static_cast<std::size_t>(c)] = static_cast<unsigned char>(c - 'A' + 'a');
    constexpr std::array<std::array<int, 2>, 8> kPairs = {{
        {128, 135},  // Ç ç
        {154, 129},  // Ü ü
        {144, 130},  // É é
        {142, 132},  // Ä ä
        {143, 134},  // Å å
        {146, 145},  // Æ æ
        {153, 148},  // Ö ö
        {165, 164},  // Ñ ñ
    }};
    for (const auto& pair : kPairs) fold[static_cast<std::size_t>(pair[0])] = static_cast<unsigned char>(pair[1]);
    fold[255] = ' ';
    return fold;
}();

char Folded(char c) { return static_cast<char>(kFold[static_cast<unsigned char>(c)]); }

// Whether `field` (a memo of 24 or a Check # of 4) holds `text`, already folded.
bool Holds(std::string_view field, const std::string& text) {
    std::array<char, 32> folded{};
    const std::size_t length = std::min(field.size(), folded.size());
    std::transform(field.begin(), field.begin() + static_cast<std::ptrdiff_t>(length), folded.begin(), Folded);
    return std::string_view(folded.data(), length).find(text) != std::string_view::npos;
}

std::string FoldedCase(std::string_view text) {
    std::string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), Folded);
    return folded;
}

// Whether a transaction has the text in its memo or Check #, or the amount.
bool Matches(const SearchTerms& terms, const store::TransactionView& item) {
    // Near first, then as the amounts show: the list shows what was found to the cent.
    if (terms.byAmount && std::fabs(std::fabs(item.amount) - terms.amount) < 0.01 &&
        ui::FormatAmount(std::fabs(item.amount)) == terms.amountText)
        return true;
    if (terms.text.empty()) return false;
    return Holds(item.description, terms.text) || Holds(item.info, terms.text);
}

// The slot of the found line's amount columns: Expense, Income or Transfer.
std::size_t ColumnSlot(const std::string& column) {
    if (column == "49") return 1;
    if (column == "61") return 2;
    return 0;
}

}  // namespace

SearchTerms SearchTerms::Of(const std::string& text, const std::string& amountText) {
    SearchTerms terms;
    terms.text = ui::Trimmed(FoldedCase(text));  // code 255 folds to a blank, so it is trimmed too
    if (!ui::Trimmed(amountText).empty()) {
        terms.byAmount = true;
        terms.amount = ui::ShownValue(std::fabs(ui::ReadNumber(amountText)));
        terms.amountText = ui::FormatAmount(terms.amount);
    }
    return terms;
}

FoundTransactions SearchYear(ui::Toolkit& ui, const std::string& dataDirectory, const SearchTerms& terms, int most) {
    ui::HandlerScope scope(ui::Handler::Utility);
    ui::BusyScope busy(ui);
    FoundTransactions found;
    if (terms.empty()) return found;
    const auto length = static_cast<std::size_t>(store::TransactionRecord::kLength);
    for (int month = 1; month <= 12; ++month) {
        const std::string_view code = store::kMonthCodes.at(static_cast<std::size_t>(month - 1));
        store::CountedFile file(store::MonthFile(dataDirectory, std::string(code), "DAY.DAT"),
                                store::TransactionRecord::kLength, store::Access::Read);
        const store::CountedFile::ItemBytes items = file.ReadItems();
        for (int i = 1; i <= items.count; ++i) {
            const std::string_view record = items.Item(i, length);
            const store::TransactionView item = store::TransactionView::Of(record);
            if (!Matches(terms, item)) continue;
            ++found.count;
            found.sum += ui::ShownValue(item.amount);
            if (static_cast<int>(found.lines.size()) < most)
                found.lines.push_back(FoundLine(month, i, store::TransactionRecord::Decode(record)));
        }
    }
    return found;
}

std::string FoundLine(int month, int number, const store::TransactionRecord& item) {
    const std::string registerLine = store::TransactionListLine(item);
    std::string line(store::kMonthCodes.at(static_cast<std::size_t>(month - 1)));
    line += ' ';
    line += registerLine.substr(0, kRegisterPart);
    std::string amounts(3 * kAmountWidth + 2, ' ');
    const std::string amount = ui::FitAmount(item.amount, static_cast<int>(kAmountWidth));
    const std::size_t end = (ColumnSlot(item.column) + 1) * (kAmountWidth + 1) - 1;
    amounts.replace(end - amount.size(), amount.size(), amount);
    line += amounts;

    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, number).ptr;
    const std::string numberText(digits, written);
    line += std::string(kNumberWidth - std::min(kNumberWidth, numberText.size()), ' ') + numberText;
    line += registerLine;
    return line;
}

std::string FoundHeading() {
    std::string heading = "Mon C T Dt Fr To Info Description";
    heading.resize(4 + kRegisterPart, ' ');
    return heading + "   Expense     Income   Transfer";
}

FoundPlace PlaceOfFound(const std::string& foundLine) {
    FoundPlace place;
    if (foundLine.size() < kRegisterLineAt + store::kListLineLength) return place;
    const int month = store::MonthNumber(foundLine.substr(0, 3));
    const double number = ui::ReadNumber(foundLine.substr(kNumberAt, kNumberWidth));
    if (month == 0 || !(number >= 1)) return place;
    place.month = month;
    place.number = static_cast<int>(number);
    place.registerLine = foundLine.substr(kRegisterLineAt, store::kListLineLength);
    return place;
}

}  // namespace transactions
