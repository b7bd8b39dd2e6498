// Timing of opening the reconciliation of the cheque account on books of 100 accounts with
// 380 transactions in each of the twelve months: the balance over January to December and
// the viewed month's uncleared lines, then Esc. Once with the books as written (a share of
// the transactions is the cheque account's), once with every transaction the cheque
// account's, so that all 380 of each month make a list line.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/statement_run.h"
#include "bench/year_books.h"
#include "common/entry_points.h"
#include "store/counted_file.h"
#include "store/records.h"
#include "ui/script_backend.h"

namespace {

constexpr const char* kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                   "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

void AllOfTheChequeAccount() {
    for (const char* month : kMonths) {
        store::CountedFile file(std::string("DATA\\") + month + "\\DAY.DAT", store::TransactionRecord::kLength);
        std::vector<std::string> items;
        for (const std::string& bytes : file.Items()) {
            store::TransactionRecord item = store::TransactionRecord::Decode(bytes);
            if (item.fromCode != "CH" && item.toCode != "CH") item.fromCode = "CH";
            items.push_back(item.Encode());
        }
        file.Rewrite(items);
    }
}

void OpenReconciliation(benchmark::State& run, bool everyLine) {
    const auto folder = bench::BenchFolder();
    bench::WriteBooks(folder, bench::TransactionsPerMonth());
    auto backend = std::make_unique<ui::ScriptBackend>();
    ui::ScriptBackend& script = *backend;
    ui::Toolkit toolkit(std::move(backend));
    common::ProgramState state(toolkit);
    bench::PrepareState(state);
    if (everyLine) AllOfTheChequeAccount();
    // Run again for the account reconciled last, as Alt-V does: no pick list in the timing.
    state.screenKind = common::ScreenKind::Reconciliation;
    state.reconcileCode = "CH";
    for (auto _ : run) {
        script.Keys({"Esc"});
        common::Reconcile(state);
        benchmark::DoNotOptimize(toolkit.list.count);
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

void OpenReconciliationOfAYear(benchmark::State& run) { OpenReconciliation(run, false); }
void OpenReconciliationOfAYearAllOneAccount(benchmark::State& run) { OpenReconciliation(run, true); }
BENCHMARK(OpenReconciliationOfAYear)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenReconciliationOfAYearAllOneAccount)->Unit(benchmark::kMicrosecond);

}  // namespace
