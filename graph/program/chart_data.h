// The values and texts of one chart, computed from the books of the data directory.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "graph/program/chart_settings.h"
#include "ui/toolkit.h"

namespace graph {

// Lines 1 to 12 of the category menu.
enum class ChartCategory {
    SELECTED_ACCOUNT = 1,
    NET_WORTH,
    NET_INCOME,
    BANK_ACCOUNTS,
    OTHER_ASSETS,
    TOTAL_ASSETS,
    CREDIT_CARDS,
    OTHER_LIABILITIES,
    TOTAL_LIABILITIES,
    TOTAL_INCOME,
    TOTAL_EXPENSE,
    SHOW_DEMO,
};

struct ChartRequest {
    ChartCategory category = ChartCategory::NET_WORTH;
    int catalogueEntry = 0;  // 1-based line of the catalogue list, for SELECTED_ACCOUNT
};

struct ChartData {
    static constexpr int kSeries = 3;
    static constexpr int kPoints = 12;
    // values[k - 1][i - 1]: the height of bar k of point i.
    std::array<std::array<double, kPoints>, kSeries> values{};
    int pointCount = 0;
    std::array<std::string, kPoints> labels;  // month codes under the points
    std::array<std::string, kSeries> legends;
    std::string title;

    double& Value(int series, int point) {
        return values.at(static_cast<std::size_t>(series - 1)).at(static_cast<std::size_t>(point - 1));
    }
    double Value(int series, int point) const {
        return values.at(static_cast<std::size_t>(series - 1)).at(static_cast<std::size_t>(point - 1));
    }
};

}  // namespace graph
