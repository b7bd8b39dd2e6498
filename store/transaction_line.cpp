#include "store/transaction_line.h"

#include <algorithm>
#include <array>

#include "store/fields.h"
#include "ui/format_amount.h"
#include "ui/number_text.h"

namespace store {

namespace {

// Where each text field of a transaction stands in the list line.
struct LineField {
    std::size_t at;  // 0-based: character at + 1
    std::size_t width;
    std::string TransactionRecord::*field;
};
constexpr std::array<LineField, 10> kLineFields = {{
    {0, 1, &TransactionRecord::cleared},
    {2, 1, &TransactionRecord::taxFlag},
    {4, 2, &TransactionRecord::day},
    {7, 2, &TransactionRecord::fromCode},
    {10, 2, &TransactionRecord::toCode},
    {13, 4, &TransactionRecord::info},
    {18, 24, &TransactionRecord::description},
    {78, 2, &TransactionRecord::column},
    {80, 2, &TransactionRecord::direction},
    {82, 2, &TransactionRecord::registerKind},
}};

// The amount text and the place in the amount area where it starts.
struct PlacedAmount {
    std::size_t start;
    std::string text;
};

PlacedAmount PlaceAmount(const TransactionRecord& item) {
    std::string text = ui::FormatAmount(item.amount);
    // Amounts of 10,000,000 or more have a longer text: it keeps to the area, moved left as
    // far as it must; one longer than the whole area cannot be shown and is cut.
    if (text.size() > kAmountAreaWidth) text.resize(kAmountAreaWidth);
    const double column = ui::ReadNumber(item.column);
    std::size_t start = column == 49 ? 12 : column == 61 ? 24 : 0;
    start = std::min(start, kAmountAreaWidth - text.size());
    return {start, std::move(text)};
}

std::string FirstPart(const TransactionRecord& item) {
    // Each field cut to its width; the blanks of the line fill what it leaves.
    std::string line(kListLineLength, ' ');
    for (const LineField& f : kLineFields) {
        const std::string& value = item.*f.field;
        std::copy_n(value.begin(), std::min(value.size(), f.width), line.begin() + static_cast<std::ptrdiff_t>(f.at));
    }
    return line;
}

}  // namespace

std::string TransactionListLine(const TransactionRecord& item) {
    std::string line = FirstPart(item);
    const PlacedAmount amount = PlaceAmount(item);
    line.replace(kAmountAreaAt + amount.start, amount.text.size(), amount.text);
    return line;
}

std::string TaxLine(const TransactionRecord& item) {
    const PlacedAmount amount = PlaceAmount(item);
    return FirstPart(item).substr(0, kAmountAreaAt) + std::string(amount.start, ' ') + amount.text;
}

TransactionRecord TransactionFromLine(std::string_view line) {
    std::string whole(line.substr(0, kListLineLength));
    whole.resize(kListLineLength, ' ');
    TransactionRecord item;
    for (const LineField& f : kLineFields) item.*f.field = whole.substr(f.at, f.width);
    item.amount = LineAmount(whole);
    return item;
}

double LineAmount(std::string_view line) { return ui::ReadNumber(FieldAt(line, kAmountAreaAt, kAmountAreaWidth)); }

}  // namespace store
