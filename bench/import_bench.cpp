// Timings of statement import on books of 100 accounts (in bench::BenchFolder): reading a
// statement of 1,000 lines of the cheque account and matching it against a year of 380
// transactions a month, in each format; recording 300 imported lines into one month, the
// current one and, posted on to December, January.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/statement_run.h"
#include "bench/year_books.h"
#include "common/program_state.h"
#include "store/counted_file.h"
#include "store/data_paths.h"
#include "store/dos_path.h"
#include "store/records.h"
#include "transactions/statement_import/csv_reader.h"
#include "transactions/statement_import/import_list.h"
#include "transactions/statement_import/import_recording.h"
#include "transactions/statement_import/ofx_reader.h"
#include "transactions/statement_import/qif_reader.h"
#include "transactions/statement_import/year_books.h"
#include "ui/format_amount.h"
#include "ui/script_backend.h"
#include "ui/text.h"

namespace {

namespace fs = std::filesystem;
using namespace statement_import;

// The amount is signed as the cheque account sees it: negative for money paid out, positive for
// money received.
struct Line {
    int month, day;
    double amount;
    std::string memo;
};

// `count` lines of the cheque account over `firstMonth` to `lastMonth`: every tenth one
// of the books' own transactions (a duplicate), the rest paid to forty payees.
std::vector<Line> StatementLines(int count, int firstMonth, int lastMonth) {
    // Gathers the books' own transactions that touch the cheque account, on either side, as
    // candidates for the duplicates.
    std::vector<Line> ours;
    for (int month = firstMonth; month <= lastMonth; ++month) {
        store::CountedFile day(store::MonthFile("DATA\\", store::kMonthCodes[static_cast<std::size_t>(month - 1)], "DAY.DAT"),
                               store::TransactionRecord::kLength, store::Access::Read);
        for (const std::string& bytes : day.Items()) {
            const auto item = store::TransactionRecord::Decode(bytes);
            // A transaction out of CH turns negative: 50.00 from CH becomes -50.00, the same sum
            // into CH stays 50.00.
            if (item.fromCode == "CH" || item.toCode == "CH")
                ours.push_back({month, std::stoi(item.day), item.fromCode == "CH" ? -item.amount : item.amount,
                                item.description});
        }
    }
    std::vector<Line> lines;
    const int months = lastMonth - firstMonth + 1;
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i / 10);
        if (i % 10 == 0 && k < ours.size()) {
            lines.push_back(ours[k]);
            continue;
        }
        const std::string payee = "PAYEE " + std::string(1, static_cast<char>('A' + i % 40 / 2)) + " STORE";
        lines.push_back({firstMonth + i * months / count, 1 + i % 22, -(5 + (i * 37 % 5000) / 100.0),
                         payee + " " + std::to_string(1000 + i)});
    }
    return lines;
}

// Pads to the two digits the date formats need: 7 becomes 07, 12 stays 12.
std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// One record per line, each closed by a caret; the amount is trimmed of its padding.
std::string QifOf(const std::vector<Line>& lines) {
    std::string text = "!Type:Bank\r\n";
    for (const Line& line : lines)
        text += "D" + Two(line.month) + "/" + Two(line.day) + "/2026\r\nT" + ui::Trimmed(ui::FormatAmount(line.amount)) +
                "\r\nP" + ui::Trimmed(line.memo) + "\r\n^\r\n";
    return text;
}

// The memo is quoted so that a comma in it does not start a new column.
std::string CsvOf(const std::vector<Line>& lines) {
    std::string text = "Date,Description,Amount\r\n";
    for (const Line& line : lines)
        text += Two(line.month) + "/" + Two(line.day) + "/2026,\"" + ui::Trimmed(line.memo) + "\"," +
                ui::Trimmed(ui::FormatAmount(line.amount)) + "\r\n";
    return text;
}

// The SGML form of OFX, where the simple elements have no closing tags. The running number gives
// every transaction an id of its own, so no two lines of the statement share one.
std::string OfxOf(const std::vector<Line>& lines) {
    std::string text = "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\n\r\n<OFX><BANKMSGSRSV1><STMTTRNRS><STMTRS>"
                       "<CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>2<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST>\r\n";
    int id = 0;
    for (const Line& line : lines)
        text += "<STMTTRN><TRNTYPE>OTHER<DTPOSTED>2026" + Two(line.month) + Two(line.day) + "<TRNAMT>" +
                ui::Trimmed(ui::FormatAmount(line.amount)) + "<FITID>" + std::to_string(++id) + "<NAME>" +
                ui::Trimmed(line.memo) + "</STMTTRN>\r\n";
    return text + "</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\r\n";
}

// The code must be the one StatementLines looks for, or its duplicates would not belong to this
// account.
const ImportAccount kCheque{"CH", "Checking Account", 1000, false};
// Invented lines go no further than day 22, so none of them lies after this date.
constexpr StatementDate kToday{2026, 12, 23};

// Times the whole way from statement to summary: parsing, loading the year's books with the payee
// rules and seen ids, and matching. Making the statement text is not timed.
void ReadAndMatch(benchmark::State& run, StatementFormat format) {
    const fs::path folder = bench::BenchFolder();
    bench::WriteBooks(folder, 380);
    ui::Toolkit toolkit(std::make_unique<ui::ScriptBackend>());
    const std::vector<Line> lines = StatementLines(1000, 1, 12);
    const std::string text = format == StatementFormat::Qif ? QifOf(lines)
                             : format == StatementFormat::Csv ? CsvOf(lines)
                                                              : OfxOf(lines);
    const fs::path file = folder / "statement.ofx";
    // Written whatever the format, but only the OFX reader opens it. The QIF and CSV timings parse
    // the text in memory and so contain no reading of the statement file.
    std::ofstream(file, std::ios::binary) << text;
    int duplicates = 0;
    for (auto _ : run) {
        Statement statement;
        if (format == StatementFormat::Qif) statement = ReadQif(text);
        else if (format == StatementFormat::Csv) {
            const CsvTable table = SplitCsv(text);
            statement = ReadCsv(table, GuessCsvMapping(table));
        } else {
            statement = ReadOfx(file);
        }
        const YearBooks books = LoadYearBooks(toolkit, "DATA\\", kToday);
        const ImportList list(statement, books, kCheque, PayeeRules::Load("DATA\\"), SeenIds::Load("DATA\\"));
        // Reset on each pass, so the counter reports the duplicates of one statement and not a sum
        // over all passes.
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

// The target is removed first, so files that a recording added do not survive the copy.
void CopyFolder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

// Recording changes the books, so each pass starts from a pristine copy; otherwise the second pass
// would record into books that already hold the lines.
void Record300(benchmark::State& run, int month) {
    const fs::path folder = bench::BenchFolder();
    bench::WriteBooks(folder, 80);
    CopyFolder(folder / "DATA", folder / "PRISTINE");
    auto backend = std::make_unique<ui::ScriptBackend>();
    ui::Toolkit toolkit(std::move(backend));
    common::ProgramState state(toolkit);
    bench::PrepareState(state);
    std::vector<Line> lines = StatementLines(300, month, month);
    // Loaded once before the loop, which holds good because each pass puts back the very books it
    // was read from.
    const YearBooks books = LoadYearBooks(toolkit, "DATA\\", kToday);
    Statement statement;
    for (const Line& line : lines) {
        StatementLine imported;
        // The cap matters for lines taken from the books themselves, whose day may be later: 28
        // becomes 22.
        imported.date = {2026, month, std::min(line.day, 22)};  // none after the program's date
        imported.amount = line.amount;
        imported.memo = "IMPORTED " + std::to_string(statement.lines.size());  // none of them in the books yet
        statement.lines.push_back(imported);
    }
    int recorded = 0;
    for (auto _ : run) {
        // Restoring the folder and building the list are kept out of the timing, which covers
        // RecordImport alone.
        run.PauseTiming();
        CopyFolder(folder / "PRISTINE", folder / "DATA");
        // The folder has just been deleted and made again, so paths resolved before that are
        // dropped.
        store::ForgetResolvedPaths();
        // A new list for every pass, with no payee rules and no seen ids, so nothing is carried
        // over from the pass before.
        ImportList list(statement, books, kCheque, PayeeRules{}, SeenIds{});
        run.ResumeTiming();
        recorded = RecordImport(state, list, std::nullopt).recorded;
    }
    run.counters["recorded"] = recorded;
    fs::remove_all(folder);
}

void Record300IntoDecember(benchmark::State& run) { Record300(run, 12); }
BENCHMARK(Record300IntoDecember)->Unit(benchmark::kMillisecond);
// The same 300 lines as a January import, which adds the work of carrying their effect through the
// later months.
void Record300IntoJanuaryPostedToDecember(benchmark::State& run) { Record300(run, 1); }
BENCHMARK(Record300IntoJanuaryPostedToDecember)->Unit(benchmark::kMillisecond);

}  // namespace
