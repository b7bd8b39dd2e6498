#include "store/post_amount.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "store/counted_file.h"
#include "store/data_paths.h"
#include "store/fields.h"
#include "store/records.h"
#include "ui/error_handling.h"
#include "ui/format_amount.h"
#include "ui/pause.h"

namespace store {

namespace {

// Signs of side 1 and side 2; a kind not in the table is added on both sides.
struct KindSigns {
    std::string_view kind;
    int side1;
    int side2;
};
constexpr std::array<KindSigns, 6> kKindSigns = {{
    {"BAN", -1, +1},
    {"AST", -1, +1},
    {"EXP", -1, +1},
    {"CRC", +1, -1},
    {"LIA", +1, -1},
    {"INC", +1, +1},
}};

constexpr std::size_t kCodeAt = 24, kCodeWidth = 2;
constexpr std::size_t kBalanceAt = 26, kMonthTotalAt = 42;

// Whole cents as the screens show them. A value that is not a number has no text to read
// back and stays as it is rather than becoming 0.
double RoundToCents(double value) {
    if (!std::isfinite(value)) return value;
    return ui::ShownValue(value);
}

void PostSide(const std::string& kind, int side, double amount, const std::string& code, double& newBalance,
              bool laterMonth, const std::string& dataDirectory, const std::string& monthCode) {
    CountedFile file(KindFile(dataDirectory, monthCode, kind), MonthAccount::kLength, Access::Write);
    CountedFile::ItemBytes items = file.ReadItems();
    const auto length = static_cast<std::size_t>(MonthAccount::kLength);
    for (int i = 1; i <= items.count; ++i) {
        const std::string_view found = items.Item(i, length);
        if (FieldAt(found, kCodeAt, kCodeWidth) != code) continue;
        const double signedAmount = PostingSign(kind, side) * amount;
        const double balance = RoundToCents(DecodeAmount(FieldAt(found, kBalanceAt, 8)) + signedAmount);
        // The record is changed where it was read, in the file's own bytes.
        char* const record = items.bytes.data() + static_cast<std::size_t>(i) * length;
        const std::string balanceBytes = EncodeAmount(balance);
        std::copy(balanceBytes.begin(), balanceBytes.end(), record + kBalanceAt);
        if (!laterMonth) {
            const double monthTotal = RoundToCents(DecodeAmount(FieldAt(found, kMonthTotalAt, 8)) + signedAmount);
            const std::string totalBytes = EncodeAmount(monthTotal);
            std::copy(totalBytes.begin(), totalBytes.end(), record + kMonthTotalAt);
        }
        file.WriteItem(i, std::string_view(record, length));
        newBalance = balance;
        return;
    }
}

}  // namespace

int PostingSign(std::string_view kind, int side) {
    for (const KindSigns& signs : kKindSigns)
        if (signs.kind == kind) return side == 1 ? signs.side1 : signs.side2;
    return +1;
}

void PostAmount(ui::Toolkit& ui, const std::array<std::string, 2>& kinds, double amount,
                const std::array<std::string, 2>& codes, std::array<double, 2>& newBalances, bool laterMonth,
                const std::string& dataDirectory, const std::string& monthCode) {
    ui::HandlerScope scope(ui::Handler::Utility);
    ui::BusyScope busy(ui);
    for (int side = 1; side <= 2; ++side) {
        const auto s = static_cast<std::size_t>(side - 1);
        // A side without a kind (an account gone from the catalogue) has no file to post to.
        if (kinds[s].empty()) continue;
        PostSide(kinds[s], side, amount, codes[s], newBalances[s], laterMonth, dataDirectory, monthCode);
    }
}

}  // namespace store
