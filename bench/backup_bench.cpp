// Timings of File Backup and File Transfer of a year of books of 100 accounts with 380
// transactions in every month (in bench::BenchFolder), onto books made with Create File,
// as one change with its journal. The progress goes through the terminal painter with
// xterm's strings, as a terminal would be sent it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/year_books.h"
#include "store/copy_data_files.h"
#include "store/create_data_file.h"
#include "store/dos_path.h"
#include "ui/script_backend.h"
#include "ui/terminal_painter.h"

namespace {

std::string Csi(int a, int b, char final) { return "\x1b[" + std::to_string(a) + ";" + std::to_string(b) + final; }

ui::TerminalStrings Xterm() {
    ui::TerminalStrings s;
    s.moveTo = [](int row, int column) { return Csi(row + 1, column + 1, 'H'); };
    s.right = [](int columns) { return "\x1b[" + std::to_string(columns) + "C"; };
    s.foreground = [](int colour) { return "\x1b[" + std::to_string(colour < 8 ? 30 + colour : 82 + colour) + "m"; };
    s.background = [](int colour) { return "\x1b[" + std::to_string(colour < 8 ? 40 + colour : 92 + colour) + "m"; };
    s.normal = "\x1b[m";
    s.defaultColours = "\x1b[39;49m";
    s.clear = "\x1b[H\x1b[2J";
    s.colours = 16;
    return s;
}

// Paints every screen shown, as the terminal backend does, and counts the bytes.
class PaintingBackend : public ui::ScriptBackend {
public:
    PaintingBackend() : painter_(Xterm()) { painter_.SetSize(25, 80); }
    void Present(const ui::Screen& screen, const ui::Cursor&) override {
        bytes += painter_.Paint(screen, 0, 0).size();
        ++frames;
    }
    long bytes = 0;
    long frames = 0;

private:
    ui::TerminalPainter painter_;
};

const std::string kDisk = "BACKUP\\";

void NewDisk(ui::Toolkit& ui, const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder / "BACKUP");
    std::filesystem::create_directories(folder / "BACKUP");
    store::ForgetResolvedPaths();
    store::WriteNewBooks(ui, kDisk);
}

// Onto new books each time, or (`again`) once more onto the books of the last run.
void Copy(benchmark::State& run, store::CopyMode mode, bool again) {
    const auto folder = bench::BenchFolder();
    bench::WriteBooks(folder, 380);
    auto backend = std::make_unique<PaintingBackend>();
    PaintingBackend& painted = *backend;
    ui::Toolkit ui(std::move(backend));
    NewDisk(ui, folder);
    if (again) store::CopyDataFiles(ui, mode, "DATA\\", kDisk);
    long iterations = 0;
    painted.bytes = painted.frames = 0;
    for (auto _ : run) {
        if (!again) {
            run.PauseTiming();
            NewDisk(ui, folder);
            painted.bytes = painted.frames = 0;
            run.ResumeTiming();
        }
        store::CopyDataFiles(ui, mode, "DATA\\", kDisk);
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
