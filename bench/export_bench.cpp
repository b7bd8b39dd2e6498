// Timings of --export on a year at the most the books hold: 100 accounts and 380
// transactions in each of the twelve months (in bench::BenchFolder). Reading the books
// into the journal, printing it for ledger and as CSV, and the whole command writing a file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/year_books.h"
#include "reports/csv_journal.h"
#include "reports/journal_export.h"
#include "reports/ledger_journal.h"
#include "shell/export_command.h"

namespace {

namespace fs = std::filesystem;

struct YearBooks {
    YearBooks() : folder(bench::BenchFolder()) {
        bench::WriteBooks(folder, bench::TransactionsPerMonth());
        std::ofstream(folder / "DFILE.DAT") << "\"DATA\\\"\r\n";
    }
    ~YearBooks() {
        std::error_code error;
        fs::remove_all(folder, error);
    }
    fs::path folder;
};

void ReadTheJournal(benchmark::State& run) {
    YearBooks books;
    for (auto _ : run) benchmark::DoNotOptimize(reports::ReadJournal("DATA\\", 2026).entries.size());
}

void PrintForLedger(benchmark::State& run) {
    YearBooks books;
    const reports::Journal journal = reports::ReadJournal("DATA\\", 2026);
    for (auto _ : run) benchmark::DoNotOptimize(reports::LedgerJournal(journal).size());
}

void PrintAsCsv(benchmark::State& run) {
    YearBooks books;
    const reports::Journal journal = reports::ReadJournal("DATA\\", 2026);
    for (auto _ : run) benchmark::DoNotOptimize(reports::CsvJournal(journal).size());
}

// meridola --export FORMAT FILE: the books read, the text made and the file replaced.
void ExportCommand(benchmark::State& run, const std::string& format) {
    YearBooks books;
    store::HomeEnvironment environment;
    environment.meridolaHome = books.folder.string();
    const std::string file = (books.folder / ("books." + format)).string();
    // The generated books post some income on the receiving side, which is told each time.
    std::FILE* notices = std::fopen("/dev/null", "w");
    for (auto _ : run) {
        if (shell::RunExport({format, file}, environment, stdout, notices) != 0) run.SkipWithError("export failed");
    }
    std::fclose(notices);
    run.counters["bytes"] = static_cast<double>(fs::file_size(file));
}
void ExportLedgerYear(benchmark::State& run) { ExportCommand(run, "ledger"); }
void ExportCsvYear(benchmark::State& run) { ExportCommand(run, "csv"); }

BENCHMARK(ReadTheJournal)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintForLedger)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintAsCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportLedgerYear)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportCsvYear)->Unit(benchmark::kMillisecond);

}  // namespace
