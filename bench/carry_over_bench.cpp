// Timings of the carry-over on books of 100 accounts (in bench::BenchFolder): one month,
// March into April, as one change with its journal, and the whole year from January to
// December in turn, the longest gap there can be.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/year_books.h"
#include "store/carry_over.h"

namespace {

void Carry(benchmark::State& run, int lastUseMonth, int newMonth) {
    const auto folder = bench::BenchFolder();
    bench::WriteBooks(folder, 0);
    for (auto _ : run) store::CarryOver("DATA\\", lastUseMonth, newMonth);
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

void CarryOverOneMonth(benchmark::State& run) { Carry(run, 3, 4); }
void CarryOverJanuaryToDecember(benchmark::State& run) { Carry(run, 1, 12); }
BENCHMARK(CarryOverOneMonth)->Unit(benchmark::kMicrosecond);
BENCHMARK(CarryOverJanuaryToDecember)->Unit(benchmark::kMicrosecond);

}  // namespace
