#include "store/transaction_line.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "store/fields.h"
#include "ui/format_amount.h"
#include "ui/number_text.h"

namespace store {

namespace {

// Where each text field of a transaction stands in the list line.
struct LineField {
    std::size_t at;  // 0-based: character at + 1
    std::size_t width;
    std::string_view TransactionView::*field;
};
constexpr std::array<LineField, 10> kLineFields = {{
    {0, 1, &TransactionView::cleared},
    {2, 1, &TransactionView::taxFlag},
    {4, 2, &TransactionView::day},
    {7, 2, &TransactionView::fromCode},
    {10, 2, &TransactionView::toCode},
    {13, 4, &TransactionView::info},
    {18, 24, &TransactionView::description},
    {78, 2, &TransactionView::column},
    {80, 2, &TransactionView::direction},
    {82, 2, &TransactionView::registerKind},
}};

// The amount text and the place in the amount area where it starts.
struct PlacedAmount {
    std::size_t start;
    std::string text;
};

PlacedAmount PlaceAmount(const TransactionView& item) {
    std::string text = ui::FormatAmount(item.amount);
    // Amounts of 10,000,000 or more have a longer text: it keeps to the area, moved left as
    // far as it must; one longer than the whole area cannot be shown and is cut.
    if (text.size() > kAmountAreaWidth) text.resize(kAmountAreaWidth);
    // The columns as the program writes them are known without reading a number.
    const double column = item.column == "49" ? 49 : item.column == "61" ? 61 : item.column == "37" ? 37
                                                                                : ui::ReadNumber(item.column);
    std::size_t start = column == 49 ? 12 : column == 61 ? 24 : 0;
    start = std::min(start, kAmountAreaWidth - text.size());
    return {start, std::move(text)};
}

// A field into its place of `Width` characters at `At`, cut to the line.
template <std::size_t At, std::size_t Width>
void Place(std::string& line, std::string_view value) {
    if (At >= line.size()) return;
    if (value.size() >= Width && At + Width <= line.size()) {
        std::memcpy(line.data() + At, value.data(), Width);  // as read from a record: the whole place
        return;
    }
    std::copy_n(value.begin(), std::min(std::min(value.size(), Width), line.size() - At), line.begin() + At);
}

template <std::size_t... I>
void PlaceFields(std::string& line, const TransactionView& item, std::index_sequence<I...>) {
    (Place<kLineFields[I].at, kLineFields[I].width>(line, item.*kLineFields[I].field), ...);
}

// The first `length` characters of the line without its amount: each field cut to its width,
// the blanks of the line filling what it leaves.
std::string FirstPart(const TransactionView& item, std::size_t length) {
    std::string line(length, ' ');
    PlaceFields(line, item, std::make_index_sequence<kLineFields.size()>{});
    return line;
}

TransactionView ViewOf(const TransactionRecord& item) {
    return {item.cleared,     item.taxFlag, item.day,       item.fromCode,     item.toCode, item.info,
            item.description, item.column,  item.direction, item.registerKind, item.amount};
}

}  // namespace

std::string TransactionListLine(const TransactionView& item) {
    std::string line = FirstPart(item, kListLineLength);
    const PlacedAmount amount = PlaceAmount(item);
    line.replace(kAmountAreaAt + amount.start, amount.text.size(), amount.text);
    return line;
}

std::string TransactionListLine(const TransactionRecord& item) { return TransactionListLine(ViewOf(item)); }

std::string TaxLine(const TransactionView& item) {
    const PlacedAmount amount = PlaceAmount(item);
    std::string line = FirstPart(item, kAmountAreaAt + amount.start + amount.text.size());
    line.replace(kAmountAreaAt + amount.start, amount.text.size(), amount.text);
    return line;
}

std::string TaxLine(const TransactionRecord& item) { return TaxLine(ViewOf(item)); }

TransactionRecord TransactionFromLine(std::string_view line) {
    std::string whole(line.substr(0, kListLineLength));
    whole.resize(kListLineLength, ' ');
    TransactionView view;
    for (const LineField& f : kLineFields) view.*f.field = std::string_view(whole).substr(f.at, f.width);
    return {std::string(view.cleared),     std::string(view.taxFlag),     std::string(view.day),
            std::string(view.fromCode),    std::string(view.toCode),      std::string(view.info),
            std::string(view.description), std::string(view.column),      std::string(view.direction),
            std::string(view.registerKind), LineAmount(whole)};
}

double LineAmount(std::string_view line) { return ui::ReadNumber(FieldAt(line, kAmountAreaAt, kAmountAreaWidth)); }

}  // namespace store
