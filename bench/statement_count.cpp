// For counting instructions under callgrind: writes the benchmark books (and, with
// --journal FILE, the same year as a ledger journal), then builds one statement once with
// the collection of callgrind switched on around it only.
//   statement_count FOLDER STATEMENT     (run as valgrind --tool=callgrind --collect-atstart=no)
//   statement_count FOLDER --journal FILE
#include <valgrind/callgrind.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/statement_run.h"
#include "bench/year_books.h"
#include "ui/script_backend.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: statement_count FOLDER STATEMENT | FOLDER --journal FILE\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    const std::string what = argv[2];
    if (what == "--journal") {
        if (argc < 4) return 2;
        bench::WriteJournal(argv[3], bench::TransactionsPerMonth());
        return 0;
    }
    bench::WriteBooks(folder, bench::TransactionsPerMonth());
    ui::Toolkit toolkit(std::make_unique<ui::ScriptBackend>());
    common::ProgramState state(toolkit);
    bench::PrepareState(state);
    CALLGRIND_TOGGLE_COLLECT;
    const bool known = bench::RunStatement(state, what);
    CALLGRIND_TOGGLE_COLLECT;
    if (!known) {
        std::fprintf(stderr, "statement_count: no statement \"%s\"\n", what.c_str());
        return 2;
    }
    std::printf("%s: %d lines\n", what.c_str(), toolkit.list.count);
    return 0;
}
