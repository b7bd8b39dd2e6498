// For counting instructions under callgrind: writes the benchmark books and a statement of
// 1,000 lines of the cheque account, then imports it once, with the collection of
// callgrind switched on around the import only: reading the file, matching it against the
// year and showing the import list, which Esc leaves.
//   import_count FOLDER qif|csv|ofx     (run as valgrind --tool=callgrind --collect-atstart=no)
#include <valgrind/callgrind.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "bench/import_statements.h"
#include "bench/statement_run.h"
#include "bench/year_books.h"
#include "store/dos_path.h"
#include "transactions/statement_import/csv_reader.h"
#include "transactions/statement_import/import_screens.h"
#include "transactions/statement_import/ofx_reader.h"
#include "transactions/statement_import/qif_reader.h"
#include "transactions/statement_import/statement_file.h"
#include "transactions/statement_import/statement_text.h"
#include "transactions/statement_import/year_books.h"
#include "ui/script_backend.h"

namespace {

using namespace statement_import;

// The import as the screens run it, the forms left out: the file read and recognised, its
// lines matched, the list shown.
int Import(common::ProgramState& state, const std::filesystem::path& file) {
    const std::string text = StatementText(ReadStatementFile(file).bytes);
    Statement statement;
    std::optional<CsvMapping> mapping;
    switch (DetectFormat(text, file)) {
    case StatementFormat::Ofx: statement = ReadOfx(text); break;
    case StatementFormat::Qif: statement = ReadQif(text); break;
    case StatementFormat::Csv: {
        const CsvTable table = SplitCsv(text);
        mapping = GuessCsvMapping(table);
        statement = ReadCsv(table, *mapping);
        break;
    }
    case StatementFormat::Unknown: return 0;
    }
    const YearBooks books = LoadYearBooks(state.ui, state.dataDirectory, {2026, 12, 23}, "CH");
    ImportList list(statement, books, {"CH", "Checking Account", 1000, false}, PayeeRules::Load(state.dataDirectory),
                    SeenIds::Load(state.dataDirectory));
    RunImportList(state, list, mapping, file.filename().string());
    return static_cast<int>(list.lines().size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: import_count FOLDER qif|csv|ofx\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string format = argv[2];
    if (format != "qif" && format != "csv" && format != "ofx") {
        std::fprintf(stderr, "import_count: no format \"%s\"\n", format.c_str());
        return 2;
    }
    std::filesystem::create_directories(folder);
    bench::WriteBooks(folder, bench::TransactionsPerMonth());
    const auto entries = bench::StatementEntries(1000, 1, 12);
    const std::filesystem::path file = folder / ("statement." + format);
    std::ofstream(file, std::ios::binary) << (format == "qif"   ? bench::QifOf(entries)
                                              : format == "csv" ? bench::CsvOf(entries)
                                                                : bench::OfxOf(entries));
    auto backend = std::make_unique<ui::ScriptBackend>();
    backend->Keys({"Esc"});
    ui::Toolkit toolkit(std::move(backend));
    common::ProgramState state(toolkit);
    bench::PrepareState(state);
    CALLGRIND_TOGGLE_COLLECT;
    const int lines = Import(state, file);
    CALLGRIND_TOGGLE_COLLECT;
    std::printf("%s: %d lines\n", format.c_str(), lines);
    return 0;
}
