// Print Screen of a statement of 380 lines (the Transaction List of a month of 380
// transactions on the benchmark books) into a PDF file of the pdf printer, in
// bench::BenchFolder: the pages set from the job's bytes, the PDF made by cairo, written
// under a temporary name, synced and renamed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "bench/statement_run.h"
#include "bench/year_books.h"
#include "reports/print_screen.h"
#include "store/dos_path.h"
#include "store/transaction_file.h"
#include "ui/script_backend.h"

namespace {

namespace fs = std::filesystem;

void PrintScreenOf380LinesToPdf(benchmark::State& run) {
    const fs::path folder = bench::BenchFolder();
    bench::WriteBooks(folder, 380);
    ui::Toolkit toolkit(std::make_unique<ui::ScriptBackend>());
    common::ProgramState state(toolkit);
    bench::PrepareState(state);
    toolkit.printer.home = folder;
    std::ofstream(folder / "PRINTER.TXT") << "pdf\n";
    double sum = 0;
    store::TransactionFile(toolkit, store::TransactionMode::Collect, {}, sum, toolkit.list, "DATA\\", "DEC");
    toolkit.console.PrintAt(2, 2, "Transaction List");
    if (toolkit.list.count != 380) run.SkipWithError("the month does not hold 380 transactions");
    // The first job of a run loads cairo and the font as well: its time is told apart.
    const auto start = std::chrono::steady_clock::now();
    reports::PrintList(state);
    run.counters["first_job_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    fs::remove_all(folder / "PRINTS");

    for (auto _ : run) {
        benchmark::DoNotOptimize(reports::PrintList(state));
        run.PauseTiming();
        fs::remove_all(folder / "PRINTS");
        run.ResumeTiming();
    }
    std::error_code error;
    fs::remove_all(folder, error);
}
BENCHMARK(PrintScreenOf380LinesToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
