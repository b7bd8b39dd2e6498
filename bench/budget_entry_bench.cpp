// Timings of budget entry on books of 100 accounts (in bench::BenchFolder): loading and
// drawing the year grid of the account last in the catalogue (twelve look-ups of the
// catalogue and a month file), and recording its twelve budgets as one change.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/year_books.h"
#include "budgets/budget_entry.h"
#include "ui/script_backend.h"
#include "ui/toolkit.h"

namespace {

namespace fs = std::filesystem;

struct BudgetBooks {
    BudgetBooks() : folder(bench::BenchFolder()), toolkit(std::make_unique<ui::ScriptBackend>()) {
        bench::WriteBooks(folder, 0);
    }
    ~BudgetBooks() {
        std::error_code error;
        fs::remove_all(folder, error);
    }
    fs::path folder;
    ui::Toolkit toolkit;
    const std::string code = bench::AccountCode(96);
};

void BudgetGridOfOneAccount(benchmark::State& run) {
    BudgetBooks books;
    for (auto _ : run) {
        const budgets::BudgetYear year = budgets::LoadBudgetYear(books.toolkit, "DATA\\", books.code);
        budgets::DrawBudgetGrid(books.toolkit, year);
        benchmark::DoNotOptimize(books.toolkit.console.CharAt(17, 10));
    }
}
BENCHMARK(BudgetGridOfOneAccount)->Unit(benchmark::kMicrosecond);

void RecordTwelveBudgets(benchmark::State& run) {
    BudgetBooks books;
    budgets::BudgetYear year = budgets::LoadBudgetYear(books.toolkit, "DATA\\", books.code);
    for (auto _ : run) {
        year.Budget(3) += 1;
        budgets::RecordBudgetYear(books.toolkit, "DATA\\", books.code, year);
    }
}
BENCHMARK(RecordTwelveBudgets)->Unit(benchmark::kMicrosecond);

}  // namespace
