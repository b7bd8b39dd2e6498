// Timings of the graph program's chart loading on a year of books of 100 accounts (in
// bench::BenchFolder): every category's series from fresh tables, all 72 month account
// files read; the same once the tables are there; and one account's twelve months.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/year_books.h"
#include "graph/program/chart_loader.h"
#include "ui/script_backend.h"

namespace {

constexpr graph::ChartCategory kCategories[] = {
    graph::ChartCategory::NET_WORTH,         graph::ChartCategory::NET_INCOME,
    graph::ChartCategory::BANK_ACCOUNTS,     graph::ChartCategory::OTHER_ASSETS,
    graph::ChartCategory::TOTAL_ASSETS,      graph::ChartCategory::CREDIT_CARDS,
    graph::ChartCategory::OTHER_LIABILITIES, graph::ChartCategory::TOTAL_LIABILITIES,
    graph::ChartCategory::TOTAL_INCOME,      graph::ChartCategory::TOTAL_EXPENSE};

// Generated books that last as long as one benchmark. The constructor writes them and the
// destructor removes their folder, with an error code so that a failed removal does not throw.
struct Books {
    Books() : folder(bench::BenchFolder()), toolkit(std::make_unique<ui::ScriptBackend>()) {
        // No transactions are generated, as these timings concern the account files.
        bench::WriteBooks(folder, 0);
        settings.dataDirectory = "DATA\\";
    }
    ~Books() {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    // Each category is loaded into the same `data`, so only the last one remains; the tables are
    // what carries over from one load to the next.
    void LoadEveryCategory(graph::ChartTables& tables) {
        for (const graph::ChartCategory category : kCategories)
            graph::LoadChartData(toolkit, tables, {category, 0}, settings, data);
    }

    std::filesystem::path folder;
    ui::Toolkit toolkit;
    graph::ChartSettings settings;
    graph::ChartData data;
};

void ChartLoadEveryCategory(benchmark::State& run) {
    Books books;
    for (auto _ : run) {
        // Made inside the loop, so every pass has to read the month files again.
        graph::ChartTables tables;
        books.LoadEveryCategory(tables);
        benchmark::DoNotOptimize(books.data);
    }
}

void ChartLoadEveryCategoryTablesRead(benchmark::State& run) {
    Books books;
    graph::ChartTables tables;
    // Fills the tables before timing starts; the loop then measures only building the series from
    // them.
    books.LoadEveryCategory(tables);
    for (auto _ : run) {
        books.LoadEveryCategory(tables);
        benchmark::DoNotOptimize(books.data);
    }
}

void ChartLoadOneAccount(benchmark::State& run) {
    Books books;
    graph::ChartTables tables;
    // The names are listed from 0, so the last account is the size less one: 100 names would give
    // 99. Listing them happens outside the timed loop.
    const int last = static_cast<int>(graph::CatalogueNames(books.toolkit, tables, books.settings).size()) - 1;
    for (auto _ : run) {
        graph::LoadChartData(books.toolkit, tables, {graph::ChartCategory::SELECTED_ACCOUNT, last}, books.settings,
                             books.data);
        benchmark::DoNotOptimize(books.data);
    }
}

BENCHMARK(ChartLoadEveryCategory)->Unit(benchmark::kMicrosecond);
BENCHMARK(ChartLoadEveryCategoryTablesRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(ChartLoadOneAccount)->Unit(benchmark::kMicrosecond);

}  // namespace
