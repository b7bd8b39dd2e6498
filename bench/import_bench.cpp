// Timings of statement import on books of 100 accounts (in bench::BenchFolder): reading a
// statement of 1,000 lines of the cheque account and matching it against a year of 380
// transactions a month, in each format; recording 300 imported lines into one month, the
// current one and, posted on to December, January.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/import_statements.h"
#include "bench/statement_run.h"
#include "bench/year_books.h"
#include "common/program_state.h"
#include "store/data_paths.h"
#include "store/dos_path.h"
#include "store/records.h"
#include "transactions/statement_import/csv_reader.h"
#include "transactions/statement_import/import_list.h"
#include "transactions/statement_import/import_recording.h"
#include "transactions/statement_import/ofx_reader.h"
#include "transactions/statement_import/qif_reader.h"
#include "transactions/statement_import/statement_text.h"
#include "transactions/statement_import/year_books.h"
#include "ui/format_amount.h"
#include "ui/script_backend.h"
#include "ui/text.h"

namespace {

namespace fs = std::filesystem;
using namespace statement_import;

const ImportAccount kCheque{"CH", "Checking Account", 1000, false};
constexpr StatementDate kToday{2026, 12, 23};

// Times the whole path from statement text to matched list. The books and the text are made once
// beforehand, but the year's books, the payee rules and the seen ids are read again in every
// iteration and count towards the time.
void ReadAndMatch(benchmark::State& run, StatementFormat format) {
    const fs::path folder = bench::BenchFolder();
    bench::WriteBooks(folder, bench::TransactionsPerMonth());
    ui::Toolkit toolkit(std::make_unique<ui::ScriptBackend>());
    const auto lines = bench::StatementEntries(1000, 1, 12);
    const std::string text = format == StatementFormat::Qif ? bench::QifOf(lines)
                             : format == StatementFormat::Csv ? bench::CsvOf(lines)
                                                              : bench::OfxOf(lines);
    int duplicates = 0;
    for (auto _ : run) {
        Statement statement;
        if (format == StatementFormat::Qif) statement = ReadQif(text);
        else if (format == StatementFormat::Csv) {
            // The mapping is guessed from the split table, so the CSV run pays for both steps; the
            // other formats are read directly.
            const CsvTable table = SplitCsv(text);
            statement = ReadCsv(table, GuessCsvMapping(table));
        } else {
            statement = ReadOfx(StatementText(text));
        }
        const YearBooks books = LoadYearBooks(toolkit, "DATA\\", kToday, kCheque.code);
        const ImportList list(statement, books, kCheque, PayeeRules::Load("DATA\\"), SeenIds::Load("DATA\\"));
        // Reset on each pass, so the counter reports the duplicates of one match and not a sum
        // over the iterations.
        duplicates = 0;
        for (const ImportLine& line : list.lines()) duplicates += line.state == LineState::Duplicate;
        benchmark::DoNotOptimize(list.Summary());
    }
    run.counters["duplicates"] = duplicates;
    fs::remove_all(folder);
}

void ReadQifOf1000AndMatchAYear(benchmark::State& run) { ReadAndMatch(run, StatementFormat::Qif); }
BENCHMARK(ReadQifOf1000AndMatchAYear)->Unit(benchmark::kMillisecond);
void ReadCsvOf1000AndMatchAYear(benchmark::State& run) { ReadAndMatch(run, StatementFormat::Csv); }
BENCHMARK(ReadCsvOf1000AndMatchAYear)->Unit(benchmark::kMillisecond);
void ReadOfxOf1000AndMatchAYear(benchmark::State& run) { ReadAndMatch(run, StatementFormat::Ofx); }
BENCHMARK(ReadOfxOf1000AndMatchAYear)->Unit(benchmark::kMillisecond);

void CopyFolder(const fs::path& from, const fs::path& to) {
    // The target goes first, since copying over it would leave behind files that exist only there.
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

void Record300(benchmark::State& run, int month) {
    const fs::path folder = bench::BenchFolder();
    // The 80 transactions already in the month and the 300 imported make 380, the full month the
    // other runs use.
    bench::WriteBooks(folder, 80);
    // Recording changes DATA, so each iteration starts again from this untouched copy.
    CopyFolder(folder / "DATA", folder / "PRISTINE");
    auto backend = std::make_unique<ui::ScriptBackend>();
    ui::Toolkit toolkit(std::move(backend));
    common::ProgramState state(toolkit);
    bench::PrepareState(state);
    const auto lines = bench::StatementEntries(300, month, month);
    // Loaded once and reused, which holds because every iteration puts the same books back.
    const YearBooks books = LoadYearBooks(toolkit, "DATA\\", kToday, kCheque.code);
    Statement statement;
    for (const bench::StatementEntry& line : lines) {
        StatementLine imported;
        // The latest date is 22 December, a day before kToday: day 28 becomes 22, day 15 stays.
        imported.date = {2026, month, std::min(line.day, 22)};  // none after the program's date
        imported.amount = line.amount;
        // The number is the count of lines so far, 0 to 299, so no two memos are alike.
        imported.memo = "IMPORTED " + std::to_string(statement.lines.size());  // none of them in the books yet
        statement.lines.push_back(imported);
    }
    int recorded = 0;
    for (auto _ : run) {
        // Restoring the books and building the list stay outside the measured time, which leaves
        // the recording alone.
        run.PauseTiming();
        CopyFolder(folder / "PRISTINE", folder / "DATA");
        // DATA has just been deleted and made anew, so paths resolved in an earlier iteration are
        // dropped.
        store::ForgetResolvedPaths();
        // A new list each time, with no payee rules and no seen ids, so every iteration records
        // from the same start.
        ImportList list(statement, books, kCheque, PayeeRules{}, SeenIds{});
        run.ResumeTiming();
        recorded = RecordImport(state, list, std::nullopt).recorded;
    }
    // Taken from the last iteration; a figure below 300 means that not every line was recorded,
    // and such timings do not compare with a full run.
    run.counters["recorded"] = recorded;
    fs::remove_all(folder);
}

void Record300IntoDecember(benchmark::State& run) { Record300(run, 12); }
BENCHMARK(Record300IntoDecember)->Unit(benchmark::kMillisecond);
// Compared with the December run, this adds the cost of carrying the entries through the later
// months.
void Record300IntoJanuaryPostedToDecember(benchmark::State& run) { Record300(run, 1); }
BENCHMARK(Record300IntoJanuaryPostedToDecember)->Unit(benchmark::kMillisecond);

}  // namespace
