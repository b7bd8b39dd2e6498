/*
 * Turns records into fixed-width bytes and back. Each Encode joins its fields in file order, and
 * the matching Decode picks them out by offsets that are the running sums of those widths, so a
 * changed width must be carried into both and into kLength. The Decode results are
 * brace-initialised, which ties their order to the order of the struct's members.
 */
#include "store/records.h"

#include "store/fields.h"

namespace store {

namespace {
// A field cut off by a short record is filled with blanks: of a 25-byte record, offset 24 and
// width 2 give one character and one blank.
std::string TextAt(std::string_view record, std::size_t offset, std::size_t width) {
    std::string text(FieldAt(record, offset, width));
    text.resize(width, ' ');
    return text;
}
}  // namespace

// 24 + 2 + 3 * 8 = 50 bytes, which is kLength.
std::string MonthAccount::Encode() const {
    return TextField(name, 24) + TextField(code, 2) + EncodeAmount(balance) + EncodeAmount(budget) +
           EncodeAmount(monthTotal);
}

MonthAccount MonthAccount::Decode(std::string_view record) {
    return {TextAt(record, 0, 24), TextAt(record, 24, 2), DecodeAmount(FieldAt(record, 26, 8)),
            DecodeAmount(FieldAt(record, 34, 8)), DecodeAmount(FieldAt(record, 42, 8))};
}

std::string CatalogueItem::Encode() const {
    return TextField(name, 24) + TextField(code, 2) + EncodeAmount(openingBalance) + TextField(kind, 3);
}

CatalogueItem CatalogueItem::Decode(std::string_view record) {
    return {TextAt(record, 0, 24), TextAt(record, 24, 2), DecodeAmount(FieldAt(record, 26, 8)),
            TextAt(record, 34, 3)};
}

// The ten texts take 42 bytes, so the amount lies at 42 to 49.
std::string TransactionRecord::Encode() const {
    return TextField(cleared, 1) + TextField(taxFlag, 1) + TextField(day, 2) + TextField(fromCode, 2) +
           TextField(toCode, 2) + TextField(info, 4) + TextField(description, 24) + TextField(column, 2) +
           TextField(direction, 2) + TextField(registerKind, 2) + EncodeAmount(amount);
}

TransactionRecord TransactionRecord::Decode(std::string_view record) {
    return {TextAt(record, 0, 1),  TextAt(record, 1, 1),  TextAt(record, 2, 2),   TextAt(record, 4, 2),
            TextAt(record, 6, 2),  TextAt(record, 8, 4),  TextAt(record, 12, 24), TextAt(record, 36, 2),
            TextAt(record, 38, 2), TextAt(record, 40, 2), DecodeAmount(FieldAt(record, 42, 8))};
}

TransactionView TransactionView::Of(std::string_view record) {
    // Static, because the returned views may point into it after the call.
    static const std::string kBlank(TransactionRecord::kLength, ' ');
    // Must precede the substr calls, which throw past the end. Even a 49-byte record is read
    // wholly as blanks, where Decode would keep its fields.
    if (record.size() < kBlank.size()) record = kBlank;
    auto at = [&](std::size_t offset, std::size_t width) { return record.substr(offset, width); };
    return {at(0, 1),  at(1, 1),  at(2, 2),  at(4, 2),  at(6, 2), at(8, 4), at(12, 24), at(36, 2),
            at(38, 2), at(40, 2), DecodeAmount(record.substr(42, 8))};
}

std::string ReminderRecord::Encode() const {
    return TextField(description, 24) + TextField(dueDay, 2) + TextField(noticeDays, 2) + EncodeAmount(payment) +
           TextField(accountCode, 2) + TextField(paid, 1);
}

ReminderRecord ReminderRecord::Decode(std::string_view record) {
    return {TextAt(record, 0, 24), TextAt(record, 24, 2), TextAt(record, 26, 2), DecodeAmount(FieldAt(record, 28, 8)),
            TextAt(record, 36, 2), TextAt(record, 38, 1)};
}

std::string HoldingRecord::AccountCode(std::string_view record) { return TextAt(record, 21, 2); }

}  // namespace store
