// Timings of Find Transactions on books of 100 accounts with 380 transactions in each of the
// twelve months: the form typed and F9, the year searched, the found list built and shown.
// The memos are "Item <month>-<n>": "Item 7-12" finds 11, "item" all 4,560 (378 listed).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/statement_run.h"
#include "bench/year_books.h"
#include "transactions/find_transactions.h"
#include "ui/script_backend.h"

namespace {

void Find(benchmark::State& run, const std::string& text, const std::string& amount) {
    const auto folder = bench::BenchFolder();
    bench::WriteBooks(folder, bench::TransactionsPerMonth());
    auto backend = std::make_unique<ui::ScriptBackend>();
    ui::ScriptBackend& script = *backend;
    ui::Toolkit toolkit(std::move(backend));
    common::ProgramState state(toolkit);
    bench::PrepareState(state);
    for (auto _ : run) {
        script.Type(text).Keys({"Enter"}).Type(amount).Keys({"F9"});
        transactions::FindTransactions(state);
        benchmark::DoNotOptimize(toolkit.list.count);
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

void FindATextOfElevenTransactions(benchmark::State& run) { Find(run, "Item 7-12", ""); }
void FindATextOfEveryTransaction(benchmark::State& run) { Find(run, "item", ""); }
void FindAnAmount(benchmark::State& run) { Find(run, "", "123.45"); }
BENCHMARK(FindATextOfElevenTransactions)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindATextOfEveryTransaction)->Unit(benchmark::kMicrosecond);
BENCHMARK(FindAnAmount)->Unit(benchmark::kMicrosecond);

}  // namespace
