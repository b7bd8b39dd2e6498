// orvex_snapshot: draws a chart with orvex's own code on a display without a window and
// writes it as a PNG (the picture in the README is made so).
// Usage: orvex_snapshot OUTPUT.png [MODE [BARS]]   (run in a program directory; the demonstration
// in MODE, 12 unless given, with BARS bars a month, 1 unless given)
#include <cstdio>
#include <memory>
#include <string>

#include "graph/png_writer.h"
#include "graph/program/graph_startup.h"
#include "graph/program/main_loop.h"
#include "store/config_files.h"
#include "ui/dos_error.h"
#include "ui/script_backend.h"

namespace {

constexpr int kShowDemoLine = 12;

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fputs("Usage: orvex_snapshot OUTPUT.png [MODE [BARS]]\n", stderr);
        return 2;
    }
    const std::string output = argv[1];
    const int mode = argc >= 3 ? std::atoi(argv[2]) : 12;
    const int bars = argc == 4 ? std::atoi(argv[3]) : 1;
    try {
        graph::GraphicsScreen screen({mode});
        auto script = std::make_unique<ui::ScriptBackend>();
        ui::ScriptBackend& keys = *script;
        ui::Toolkit toolkit(std::move(script));
        graph::GraphProgram program{toolkit, screen, graph::ReadGraphConfiguration(), {}, {}};
        graph::PrepareToolkit(program);
        program.settings.barsPerMonth = bars;
        for (int line = 1; line < kShowDemoLine; ++line) keys.Keys({"Down"});
        bool written = false;
        keys.Keys({"Enter"}).Then([&] {
            if (!screen.inGraphics()) return;
            graph::WritePng(screen, output);
            written = true;
        });
        keys.Keys({"Alt-Q"});
        try {
            graph::RunOrvex(program);
        } catch (const ui::EndProgram&) {
        }
        if (!written) {
            std::fprintf(stderr, "orvex_snapshot: mode %d gave no chart\n", mode);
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
