// orvex_snapshot: draws a chart with orvex's own code on a display without a window and
// writes it as a PNG (the picture in the README is made so).
// Usage: orvex_snapshot OUTPUT.png [MODE [BARS]]   (run in a program directory; the demonstration
// in MODE, 12 unless given, with BARS bars a month, 1 unless given)
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "graph/png_writer.h"
#include "graph/program/display_modes.h"
#include "graph/program/display_probe.h"
#include "graph/program/graph_startup.h"
#include "graph/program/main_loop.h"
#include "graph/program/mode_list.h"
#include "store/config_files.h"
#include "ui/dos_error.h"
#include "ui/script_backend.h"
#include "ui/text.h"

namespace {

constexpr int kShowDemoLine = 12;
constexpr int kBadArguments = 2;
constexpr const char* kUsage =
    "Usage: orvex_snapshot OUTPUT.png [MODE [BARS]]\n"
    "  MODE: 1, 2, 7, 8, 9, 10, 11, 12 or 13 (12 unless given); BARS: 1, 2 or 3 (1 unless given)\n";

// The whole text as a number, or none.
std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int Refuse(const std::string& why) {
    std::fprintf(stderr, "orvex_snapshot: %s\n%s", why.c_str(), kUsage);
    return kBadArguments;
}

// A display that can show `mode`: the program starts in it when the display probe finds it
// first, and any other mode is chosen from the mode list.
std::set<int> DisplayFor(int mode) {
    std::set<int> every;
    for (const graph::DisplayMode& row : graph::kDisplayModes) every.insert(row.mode);
    // MONOCHROME is offered only by a display that shows none of the modes probed before it.
    return mode == 10 ? std::set<int>{10} : every;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) return Refuse(argc < 2 ? "no OUTPUT.png given" : "too many arguments");
    const std::string output = argv[1];
    const std::optional<int> mode = argc >= 3 ? WholeNumber(argv[2]) : 12;
    if (!mode || !graph::FindDisplayMode(*mode)) return Refuse("no display mode '" + std::string(argv[2]) + "'");
    const std::optional<int> bars = argc == 4 ? WholeNumber(argv[3]) : 1;
    if (!bars || *bars < 1 || *bars > 3) return Refuse("BARS is 1, 2 or 3, not '" + std::string(argv[3]) + "'");
    try {
        graph::GraphicsScreen screen(DisplayFor(*mode));
        auto script = std::make_unique<ui::ScriptBackend>();
        ui::ScriptBackend& keys = *script;
        ui::Toolkit toolkit(std::move(script));
        graph::GraphProgram program{toolkit, screen, graph::ReadGraphConfiguration(), {}, {}};
        graph::PrepareToolkit(program);
        program.settings.barsPerMonth = *bars;

        graph::ChartSettings probed = program.settings;
        if (!graph::ProbeDisplay(screen, probed)) throw ui::DosError(5, "no display mode can be shown");
        if (probed.candidateMode != *mode) {
            const std::string& list = probed.modeList;
            const auto place = std::find_if(list.begin(), list.end(),
                                            [&](char c) { return graph::ModeOfListCharacter(c) == *mode; });
            if (place == list.end()) throw ui::DosError(5, "the mode list does not offer it");
            program.settings.showModeList = true;
            keys.Type(std::to_string(place - list.begin() + 1) + "\r");
        }
        for (int line = 1; line < kShowDemoLine; ++line) keys.Keys({"Down"});
        bool written = false;
        std::string shown;
        keys.Keys({"Enter"}).Then([&] {
            if (!screen.inGraphics()) {
                shown = ui::RightTrimmed(toolkit.console.TextAt(5, 1, ui::kColumns));
                return;
            }
            graph::WritePng(screen, output);
            written = true;
        });
        keys.Keys({"Alt-Q"});
        try {
            graph::RunOrvex(program);
        } catch (const ui::EndProgram&) {
        }
        if (!written) {
            std::fprintf(stderr, "orvex_snapshot: mode %d gave no chart%s%s\n", *mode, shown.empty() ? "" : ": ",
                         shown.c_str());
            return 1;
        }
    } catch (const store::ConfigError& error) {
        std::fprintf(stderr, "orvex_snapshot: %s\n", error.what());
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orvex_snapshot: %s\n", error.what());
        return 1;
    }
    return 0;
}
