// For counting instructions under callgrind: writes the benchmark books and new books made
// with Create File, then backs the books up onto them (or transfers them) once, with the
// collection of callgrind switched on around the copy only. The progress is painted as a
// terminal would be sent it. The clock stands still: under callgrind the copy runs some
// fifty times slower than on the host, so the host's clock would let more frames through,
// and a different number at each run; a copy of 5 ms shows its first and last frames on
// the host, as it does here.
//   backup_count FOLDER backup|transfer     (run as valgrind --tool=callgrind --collect-atstart=no)
#include <valgrind/callgrind.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/painting_backend.h"
#include "bench/year_books.h"
#include "store/copy_data_files.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: backup_count FOLDER backup|transfer\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::string what = argv[2];
    if (what != "backup" && what != "transfer") {
        std::fprintf(stderr, "backup_count: no copy \"%s\"\n", what.c_str());
        return 2;
    }
    std::filesystem::create_directories(folder);
    bench::WriteBooks(folder, bench::TransactionsPerMonth());
    auto backend = std::make_unique<bench::PaintingBackend>(bench::PaintingBackend::Clock::Fixed);
    bench::PaintingBackend& painted = *backend;
    ui::Toolkit toolkit(std::move(backend));
    bench::NewBackupBooks(toolkit, folder);
    painted.frames = painted.bytes = 0;
    const store::CopyMode mode = what == "backup" ? store::CopyMode::Backup : store::CopyMode::Transfer;
    CALLGRIND_TOGGLE_COLLECT;
    const store::CopyOutcome outcome = store::CopyDataFiles(toolkit, mode, "DATA\\", bench::kBackupBooks);
    CALLGRIND_TOGGLE_COLLECT;
    if (outcome != store::CopyOutcome::Copied) {
        std::fprintf(stderr, "backup_count: nothing was copied\n");
        return 1;
    }
    std::printf("%s: %ld frames, %ld terminal bytes\n", what.c_str(), painted.frames, painted.bytes);
    return 0;
}
