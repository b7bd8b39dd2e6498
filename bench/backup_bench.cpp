// Timings of File Backup and File Transfer of a year of books of 100 accounts with 380
// transactions in every month (in bench::BenchFolder), onto books made with Create File,
// as one change with its journal. The progress goes through the terminal painter with
// xterm's strings, as a terminal would be sent it, on the host's clock.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/painting_backend.h"
#include "bench/year_books.h"
#include "store/copy_data_files.h"

namespace {

// Onto new books each time, or (`again`) once more onto the books of the last run.
void Copy(benchmark::State& run, store::CopyMode mode, bool again) {
    const auto folder = bench::BenchFolder();
    bench::WriteBooks(folder, bench::TransactionsPerMonth());
    auto backend = std::make_unique<bench::PaintingBackend>();
    bench::PaintingBackend& painted = *backend;
    ui::Toolkit ui(std::move(backend));
    bench::NewBackupBooks(ui, folder);
    if (again) store::CopyDataFiles(ui, mode, "DATA\\", bench::kBackupBooks);
    long iterations = 0;
    painted.bytes = painted.frames = 0;
    for (auto _ : run) {
        if (!again) {
            run.PauseTiming();
            bench::NewBackupBooks(ui, folder);
            painted.bytes = painted.frames = 0;
            run.ResumeTiming();
        }
        store::CopyDataFiles(ui, mode, "DATA\\", bench::kBackupBooks);
        ++iterations;
    }
    const long copies = again ? iterations : 1;
    run.counters["frames"] = static_cast<double>(painted.frames) / static_cast<double>(copies);
    run.counters["terminal_bytes"] = static_cast<double>(painted.bytes) / static_cast<double>(copies);
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}

void BackupOntoNewBooks(benchmark::State& run) { Copy(run, store::CopyMode::Backup, false); }
void BackupOntoTheSameBooksAgain(benchmark::State& run) { Copy(run, store::CopyMode::Backup, true); }
void TransferIntoNewBooks(benchmark::State& run) { Copy(run, store::CopyMode::Transfer, false); }
BENCHMARK(BackupOntoNewBooks)->Unit(benchmark::kMillisecond);
BENCHMARK(BackupOntoTheSameBooksAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(TransferIntoNewBooks)->Unit(benchmark::kMillisecond);

}  // namespace
