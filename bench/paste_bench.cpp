// Timings of a bracketed paste: the terminal's codes gathered into one paste, which the field
// editor takes into a memo field of 24 cells.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ui/edit_field.h"
#include "ui/script_backend.h"
#include "ui/terminal_keys.h"

namespace {

// The codes a terminal sends for a paste of `length` characters, its marks included.
std::vector<ui::TermCode> PasteCodes(std::size_t length) {
    const std::u32string text = U"Grocery run at the café, milk and bread\t";
    std::vector<ui::TermCode> codes;
    for (std::size_t i = 0; i < length; ++i) codes.push_back({text[i % text.size()], {}});
    for (const char32_t ch : U"\x1b[201~") {
        if (ch != 0) codes.push_back({ch, {}});
    }
    return codes;
}

void PasteInto24Cells(benchmark::State& state) {
    ui::Toolkit toolkit(std::make_unique<ui::ScriptBackend>());
    auto& script = static_cast<ui::ScriptBackend&>(toolkit.console.backend());
    const std::vector<ui::TermCode> codes = PasteCodes(static_cast<std::size_t>(state.range(0)));
    ui::PasteReader reader;
    for (auto _ : state) {
        for (const ui::TermCode& code : codes) reader.Take(code);
        const ui::Paste paste = reader.Finish();
        script.Paste(paste.text, paste.dropped);
        benchmark::DoNotOptimize(ui::EditField(toolkit, 23, 51, 24, 3));
        script.tones.clear();
    }
}
BENCHMARK(PasteInto24Cells)->Arg(1000)->Arg(1 << 20)->Unit(benchmark::kMicrosecond);

}  // namespace
