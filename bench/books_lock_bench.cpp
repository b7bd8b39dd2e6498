// The books' lock: taking the books at a start and giving them up, and the lock of one
// change (taken and given up around every change's journal).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/year_books.h"
#include "store/books_lock.h"

namespace {

void OpenAndCloseBooks(benchmark::State& run) {
    const auto folder = bench::BenchFolder();
    bench::WriteBooks(folder, 0);
    for (auto _ : run) {
        benchmark::DoNotOptimize(store::OpenBooks("DATA\\"));
        store::CloseBooks();
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

void LockOneChange(benchmark::State& run) {
    const auto folder = bench::BenchFolder();
    bench::WriteBooks(folder, 0);
    store::OpenBooks("DATA\\");
    for (auto _ : run) store::ChangeLock change("DATA\\");
    store::CloseBooks();
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

BENCHMARK(OpenAndCloseBooks)->Unit(benchmark::kMicrosecond);
BENCHMARK(LockOneChange)->Unit(benchmark::kMicrosecond);

}  // namespace
