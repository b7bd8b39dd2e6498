// Timings of the toolkit's hot paths through the script backend.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "ui/edit_field.h"
#include "ui/format_amount.h"
#include "ui/keys.h"
#include "ui/list_window.h"
#include "ui/pick_list.h"
#include "ui/script_backend.h"

namespace {

// A toolkit on a script backend, with a pointer kept to that backend so that a benchmark can queue
// keys. The toolkit owns the backend, so the pointer is good only while this object lives; the
// cast holds because the constructor has just put a ScriptBackend there.
struct Bench {
    Bench() : toolkit(std::make_unique<ui::ScriptBackend>()) {
        script = static_cast<ui::ScriptBackend*>(&toolkit.console.backend());
        toolkit.console.MouseReset();
    }
    ui::Toolkit toolkit;
    ui::ScriptBackend* script;
};

void EditFieldKeystroke(benchmark::State& state) {
    Bench bench;
    for (auto _ : state) {
        // Queued before the call, so that the field finds its key waiting.
        bench.script->Type("7");
        benchmark::DoNotOptimize(ui::EditField(bench.toolkit, 20, 41, 1, 3));
    }
}
BENCHMARK(EditFieldKeystroke);

void PickListOfHundredLines(benchmark::State& state) {
    Bench bench;
    std::vector<std::string> lines;
    for (int i = 1; i <= 100; ++i) lines.push_back("Account number " + std::to_string(i));
    for (auto _ : state) {
        bench.script->Keys({"Esc"});
        int column = 20;
        int choice = 1;
        ui::PickList(bench.toolkit, lines, column, choice);
        benchmark::DoNotOptimize(choice);
    }
}
BENCHMARK(PickListOfHundredLines);

void ShowListRedraw(benchmark::State& state) {
    Bench bench;
    auto& list = bench.toolkit.list;
    for (int i = 1; i <= 380; ++i) list.Line(i) = std::string(84, static_cast<char>('A' + i % 26));
    list.count = 380;
    for (auto _ : state) ui::ShowList(bench.toolkit, ui::keys::Home);
}
BENCHMARK(ShowListRedraw);

void FormatAmountOf(benchmark::State& state) {
    double amount = -1234.565;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ui::FormatAmount(amount));
        // Moves by a cent, so that successive runs format different amounts.
        amount += 0.01;
    }
}
BENCHMARK(FormatAmountOf);

}  // namespace

// Supplies main, which runs the benchmarks registered in the files linked into this program.
BENCHMARK_MAIN();
