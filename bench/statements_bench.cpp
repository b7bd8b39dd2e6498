// Timings of the statements on books of 100 accounts with 380 transactions in each of the
// twelve months, the viewed month December (the tax items read all twelve).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/statement_run.h"
#include "bench/year_books.h"
#include "ui/script_backend.h"

namespace {

// Books, toolkit and state are made once, ahead of the loop, so that only building and showing the
// statement is timed. Each call has a folder of its own.
void Statement(benchmark::State& run, const std::string& name) {
    const auto folder = bench::BenchFolder();
    bench::WriteBooks(folder, bench::TransactionsPerMonth());
    ui::Toolkit toolkit(std::make_unique<ui::ScriptBackend>());
    common::ProgramState state(toolkit);
    bench::PrepareState(state);
    for (auto _ : run) {
        // The result is not looked at, so `name` has to be one of StatementNames().
        bench::RunStatement(state, name);
        benchmark::DoNotOptimize(toolkit.list.count);
    }
    std::error_code error;
    // With an error code given, a folder that can't be removed does not throw and end the
    // remaining benchmarks.
    std::filesystem::remove_all(folder, error);
}

// Each statement has its own function so that it is reported under its own name.
void NetWorth(benchmark::State& run) { Statement(run, "networth"); }
void IncomeAndExpenses(benchmark::State& run) { Statement(run, "income"); }
void ProfitBudget(benchmark::State& run) { Statement(run, "profit"); }
void AccountBalances(benchmark::State& run) { Statement(run, "balances"); }
void TaxItemsOfTwelveMonths(benchmark::State& run) { Statement(run, "taxes"); }
BENCHMARK(NetWorth)->Unit(benchmark::kMicrosecond);
BENCHMARK(IncomeAndExpenses)->Unit(benchmark::kMicrosecond);
BENCHMARK(ProfitBudget)->Unit(benchmark::kMicrosecond);
BENCHMARK(AccountBalances)->Unit(benchmark::kMicrosecond);
BENCHMARK(TaxItemsOfTwelveMonths)->Unit(benchmark::kMicrosecond);

}  // namespace
