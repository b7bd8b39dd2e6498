// Timing of orvex --png as a cron job runs it: the whole process, from its start to its
// exit, on books of 100 accounts (in bench::BenchFolder), into a PNG beside them.
#include <benchmark/benchmark.h>

#ifdef ORVEX_PROGRAM

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/year_books.h"

extern char** environ;

namespace {

struct Books {
    Books() : folder(bench::BenchFolder()) { bench::WriteBooks(folder, 0); }
    ~Books() {
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }
    std::filesystem::path folder;
};

// Runs orvex --png with `arguments` and waits for its end; false when it failed.
bool RunOrvexPng(const Books& books, const std::vector<std::string>& arguments) {
    std::vector<std::string> words = {ORVEX_PROGRAM, "--png", (books.folder / "chart.png").string(), "--books",
                                      (books.folder / "DATA").string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, ORVEX_PROGRAM, nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Chart(benchmark::State& state, const std::vector<std::string>& arguments) {
    Books books;
    for (auto _ : state) {
        if (!RunOrvexPng(books, arguments)) {
            state.SkipWithError("orvex --png failed");
            return;
        }
    }
}

void OrvexPngNetWorthInVga(benchmark::State& state) { Chart(state, {"--chart", "Net Worth"}); }
void OrvexPngNetIncomeTwoBars(benchmark::State& state) { Chart(state, {"--chart", "Net Income", "--bars", "2"}); }
void OrvexPngOneAccount(benchmark::State& state) { Chart(state, {"--account", "CH", "--bars", "3"}); }
void OrvexPngNetWorthInHercules(benchmark::State& state) { Chart(state, {"--chart", "Net Worth", "--mode", "2"}); }

BENCHMARK(OrvexPngNetWorthInVga)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OrvexPngNetIncomeTwoBars)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OrvexPngOneAccount)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(OrvexPngNetWorthInHercules)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

#endif
