/*
 * Fills a ChartData with the points, labels, legends and title of one menu request. LoadChartData
 * counts the months charted, then takes one of three paths by category: sums over the kind tables,
 * one account's points, or random numbers. The tables and the random engine sit in ChartTables,
 * which outlives a single chart. On each path the range checks and file reads come before the
 * first write to `data` or `settings`, and that order must stay if a failed load is to leave the
 * previous chart intact.
 */
#include "graph/program/chart_loader.h"

#include <array>
#include <string_view>

#include "graph/program/account_chart.h"
#include "graph/program/chart_months.h"
#include "ui/dos_error.h"

namespace graph {

namespace {

// The sign is 1 or -1 and multiplies the kind's sum for the month.
struct Term {
    ChartKind kind;
    int sign;
};

// A category chart: the kinds it reads, in that order, and its first series as a sum of
// kind sums, in the order they are added.
struct CategoryRow {
    ChartCategory category;
    std::string_view title;
    std::array<ChartKind, 4> reads;
    // Unused slots of `reads` hold a zero value, not an end marker, so loops must stop at this
    // count; termCount does the same for `terms`.
    int readCount;
    std::array<Term, 4> terms;
    int termCount;
    bool runningSum;  // series 2 adds up series 1 from the first month charted
};

using K = ChartKind;
// For net worth, banks 500, assets 1000, liabilities 200 and cards 50 give 500 + 1000 - 200 - 50 =
// 1250. Each kind among a row's terms must also stand in its `reads`, or LoadCategory would sum a
// table it had not asked for.
constexpr std::array<CategoryRow, 10> kCategoryRows = {{
    {ChartCategory::NET_WORTH, "NET WORTH", {K::BAN, K::AST, K::CRC, K::LIA}, 4,
     {{{K::BAN, 1}, {K::AST, 1}, {K::LIA, -1}, {K::CRC, -1}}}, 4, false},
    {ChartCategory::NET_INCOME, "NET INCOME", {K::EXP, K::INC}, 2, {{{K::INC, 1}, {K::EXP, -1}}}, 2, true},
    {ChartCategory::BANK_ACCOUNTS, "BANK ACCOUNTS", {K::BAN}, 1, {{{K::BAN, 1}}}, 1, false},
    {ChartCategory::OTHER_ASSETS, "OTHER ASSETS", {K::AST}, 1, {{{K::AST, 1}}}, 1, false},
    {ChartCategory::TOTAL_ASSETS, "TOTAL ASSETS", {K::AST, K::BAN}, 2, {{{K::AST, 1}, {K::BAN, 1}}}, 2, false},
    {ChartCategory::CREDIT_CARDS, "CREDIT CARDS", {K::CRC}, 1, {{{K::CRC, 1}}}, 1, false},
    {ChartCategory::OTHER_LIABILITIES, "LIABILITIES", {K::LIA}, 1, {{{K::LIA, 1}}}, 1, false},
    {ChartCategory::TOTAL_LIABILITIES, "TOTAL LIABILITIES", {K::LIA, K::CRC}, 2, {{{K::LIA, 1}, {K::CRC, 1}}}, 2,
     false},
    {ChartCategory::TOTAL_INCOME, "INCOME", {K::INC}, 1, {{{K::INC, 1}}}, 1, true},
    {ChartCategory::TOTAL_EXPENSE, "EXPENSES", {K::EXP}, 1, {{{K::EXP, 1}}}, 1, true},
}};

const CategoryRow& CategoryRowOf(ChartCategory category) {
    for (const CategoryRow& row : kCategoryRows)
        if (row.category == category) return row;
    throw ui::DosError(5, "no such chart category");
}

// The months from startMonth to endMonth: none when the start is after the end.
int MonthsCharted(const ChartSettings& settings) {
    // Both months are checked even when the range turns out empty, because they later index the
    // month codes.
    const auto inYear = [](int month) { return month >= 1 && month <= 12; };
    if (!inYear(settings.startMonth) || !inYear(settings.endMonth)) throw ui::DosError(5, "month out of range");
    // Both ends count: March to June is 6 - 3 + 1 = 4. A range of 0 is no error; a category chart
    // then gets its title and no points.
    return settings.endMonth >= settings.startMonth ? settings.endMonth - settings.startMonth + 1 : 0;
}

void LoadCategory(ui::Toolkit& ui, ChartTables& tables, ChartCategory category, ChartSettings& settings,
                  ChartData& data, int points) {
    const CategoryRow& row = CategoryRowOf(category);
    // All reads finish before the first value is stored, so a kind that fails to load leaves
    // `data` untouched.
    for (int r = 0; r < row.readCount; ++r)
        ReadKindTable(ui, tables.kinds, row.reads.at(static_cast<std::size_t>(r)), settings.dataDirectory);

    double runningSum = 0;
    for (int i = 1; i <= points; ++i) {
        // Point 1 is startMonth itself: with a start of 3, point 2 is month 4.
        const int month = settings.startMonth + i - 1;
        double value = 0;
        for (int t = 0; t < row.termCount; ++t) {
            const Term& term = row.terms.at(static_cast<std::size_t>(t));
            value += term.sign * TableOf(tables.kinds, term.kind).Sum(month);
        }
        data.Value(1, i) = value;
        // Monthly values 100, -40 and 60 give 100, 60 and 120 in series 2. The sum starts at the
        // first month charted, even when that is not January.
        if (row.runningSum) {
            runningSum += value;
            data.Value(2, i) = runningSum;
        }
    }
    data.pointCount = points;
    data.title = std::string(row.title);
    if (row.runningSum) {
        // These charts fill two series, so a third bar would show whatever an earlier chart left
        // in series 3. A setting of 1 or 2 is kept.
        if (settings.barsPerMonth == 3) settings.barsPerMonth = 2;
        data.legends.at(0) = "MONTH";
        data.legends.at(1) = "Y-T-D";
    } else {
        // Only series 1 was filled. The change is made in the settings themselves, so it outlasts
        // this chart.
        settings.barsPerMonth = 1;
    }
}

void LoadDemo(ChartTables& tables, ChartData& data, int points) {
    constexpr std::array<double, ChartData::kSeries> kScale = {7500, 10000, 20000};
    // Each point takes three draws, one per series, however many bars are shown. Swapping the
    // loops would hand the same random numbers to other bars and change the picture.
    for (int i = 1; i <= points; ++i)
        for (int k = 1; k <= ChartData::kSeries; ++k)
            data.Value(k, i) = tables.random.Next() * kScale.at(static_cast<std::size_t>(k - 1));
    data.pointCount = points;
    data.legends = {"RANDOM", "SAMPLE", "DATA"};
    data.title = "BAR GRAPH DEMO";
}

// The months the points were found in, in order.
std::vector<int> LoadAccount(ui::Toolkit& ui, ChartTables& tables, int catalogueEntry, const ChartSettings& settings,
                             ChartData& data) {
    ReadChartCatalogue(ui, tables.catalogue, settings.dataDirectory);
    // Entries count from 1, and the count means something only once the catalogue has been read.
    if (catalogueEntry < 1 || catalogueEntry > tables.catalogue.count)
        throw ui::DosError(5, "no such catalogue entry");
    const std::string& entry = tables.catalogue.Entry(catalogueEntry);
    const std::vector<AccountPoint> points =
        ReadAccountPoints(entry, settings.dataDirectory, settings.startMonth, settings.endMonth);
    std::vector<int> months;
    int i = 0;
    // Points are packed without gaps: an account found in months 3, 5 and 6 fills points 1, 2 and
    // 3, and `months` remembers which month each one is.
    for (const AccountPoint& point : points) {
        ++i;
        data.Value(1, i) = point.monthTotal;
        data.Value(2, i) = point.budget;
        data.Value(3, i) = point.balance;
        months.push_back(point.month);
    }
    data.pointCount = i;
    data.title = entry.substr(0, 25);
    data.legends = {"MONTH", "BUDGET", "Y-T-D"};
    return months;
}

// Labels 1, 2, ... are the months from startMonth to endMonth.
void SetLabels(const ChartSettings& settings, ChartData& data, int points) {
    for (int i = 1; i <= points; ++i)
        data.labels.at(static_cast<std::size_t>(i - 1)) = std::string(ChartMonth(settings.startMonth + i - 1));
}

}  // namespace

// LoadCategory sets no legends for a chart of one series, so without this reset such a chart would
// keep the names of an earlier one.
void ResetLegends(ChartData& data) { data.legends = {"Y-T-D", "", ""}; }

void LoadChartData(ui::Toolkit& ui, ChartTables& tables, const ChartRequest& request, ChartSettings& settings,
                   ChartData& data) {
    const int points = MonthsCharted(settings);
    switch (request.category) {
    case ChartCategory::SELECTED_ACCOUNT: {
        const std::vector<int> months = LoadAccount(ui, tables, request.catalogueEntry, settings, data);
        // Labels for the whole range go in first and the loop below then corrects those that have
        // points. For March to June without April, the first three become Mar, May, Jun; the
        // fourth stays Jun but lies beyond pointCount.
        SetLabels(settings, data, points);
        // A month whose file lacks the account gives no point: each bar keeps its own month.
        for (std::size_t i = 0; i < months.size(); ++i) data.labels.at(i) = std::string(ChartMonth(months.at(i)));
        return;
    }
    case ChartCategory::SHOW_DEMO:
        LoadDemo(tables, data, points);
        break;
    default:
        // A category without a row in the table also arrives here and is refused by CategoryRowOf.
        LoadCategory(ui, tables, request.category, settings, data, points);
        break;
    }
    SetLabels(settings, data, points);
}

const std::vector<std::string>& CatalogueNames(ui::Toolkit& ui, ChartTables& tables, const ChartSettings& settings) {
    ReadChartCatalogue(ui, tables.catalogue, settings.dataDirectory);
    // The reference points into `tables`, so it must not be used after they are gone.
    return tables.catalogue.names;
}

}  // namespace graph
