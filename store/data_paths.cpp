/*
 * Looks codes up in the constant tables by exact, case-sensitive comparison.
 */
#include "store/data_paths.h"

namespace store {

const AccountKind* KindNamed(std::string_view code) {
    // "AST" stands in two rows; searching from the front yields Asset, not Stocks.
    for (const AccountKind& kind : kAccountKinds)
        if (kind.code == code) return &kind;
    return nullptr;
}

int MonthNumber(std::string_view monthCode) {
    for (std::size_t i = 0; i < kMonthCodes.size(); ++i)
        if (kMonthCodes[i] == monthCode) return static_cast<int>(i) + 1;
    return 0;
}

}  // namespace store
