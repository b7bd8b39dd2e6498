// Timings of the cash budget of four months (September to December) on books of 100
// accounts: the statement alone, and the whole flow with its two choices.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/statement_run.h"
#include "bench/year_books.h"
#include "budgets/cash_budget.h"
#include "common/entry_points.h"
#include "common/menu_bar.h"
#include "store/account_store.h"
#include "ui/script_backend.h"

namespace {

struct CashBooks {
    CashBooks() : folder(bench::BenchFolder()) {
        bench::WriteBooks(folder, bench::TransactionsPerMonth());
        auto backend = std::make_unique<ui::ScriptBackend>();
        script = backend.get();
        toolkit = std::make_unique<ui::Toolkit>(std::move(backend));
        state = std::make_unique<common::ProgramState>(*toolkit);
        bench::PrepareState(*state);
        common::SetViewMonth(*state, 9);
    }
    ~CashBooks() {
        state.reset();
        toolkit.reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    // The first income category of the viewed month, as the flow preselects it.
    std::string FirstIncome() {
        std::string key = "INC";
        int count = 0;
        int status = 0;
        store::AccountStore(*toolkit, store::StoreMode::Collect, key, state->accounts, count, status,
                            state->dataDirectory, state->viewMonthCode);
        return count > 0 ? state->accounts.accountCodes[1] : std::string();
    }

    std::filesystem::path folder;
    ui::ScriptBackend* script = nullptr;
    std::unique_ptr<ui::Toolkit> toolkit;
    std::unique_ptr<common::ProgramState> state;
};

void CashBudgetStatement(benchmark::State& run) {
    CashBooks books;
    const std::vector<std::string> inflows = {books.FirstIncome()};
    for (auto _ : run) {
        budgets::ShowCashBudget(*books.state, 1000, inflows);
        benchmark::DoNotOptimize(books.toolkit->list.count);
    }
}

// The first bank account, the first income category, no other source.
void CashBudgetFlow(benchmark::State& run) {
    CashBooks books;
    for (auto _ : run) {
        books.script->Keys({"Enter", "Enter", "Esc"});
        common::CashBudget(*books.state);
        benchmark::DoNotOptimize(books.toolkit->list.count);
    }
}

BENCHMARK(CashBudgetStatement)->Unit(benchmark::kMicrosecond);
BENCHMARK(CashBudgetFlow)->Unit(benchmark::kMicrosecond);

}  // namespace
