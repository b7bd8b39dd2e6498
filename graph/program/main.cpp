// orvex: bar charts of meridola's books in a graphics window.
#include <cstdio>
#include <string>

#include "graph/program/graph_startup.h"
#include "graph/program/main_loop.h"
#include "graph/window/display_window.h"
#include "store/config_files.h"
#include "store/program_home.h"
#include "ui/dos_error.h"

namespace {

constexpr const char* kUsage =
    "Usage: orvex [--help | --version]\n"
    "Bar charts of the household books named on the first line of DFILE.DAT, in a\n"
    "graphics window. It uses meridola's program directory: $MERIDOLA_HOME when\n"
    "set, else the working directory when it holds DFILE.DAT, else\n"
    "${XDG_DATA_HOME:-~/.local/share}/meridola-home (or start it from meridola:\n"
    "Utilities -> Bar Graphs). Enter chooses, Esc switches menus, Alt-H shows help,\n"
    "Alt-Q or closing the window quits. See orvex(1).\n";

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (argument == "--version") {
            std::puts("orvex 1.02");
            return 0;
        }
        std::fprintf(stderr, "orvex: unknown argument '%s' (try --help)\n", argv[i]);
        return 2;
    }

    graph::ChartSettings settings;
    try {
        const store::ProgramHome home = store::EnterProgramDirectory();
        if (home.adopted) std::fprintf(stderr, "orvex: %s\n", store::DescribeAdoption(home).c_str());
        settings = graph::ReadGraphConfiguration();
    } catch (const store::ConfigError& error) {
        std::fprintf(stderr, "orvex: %s\n", error.what());
        return 1;
    }
    if (!graph::GraphicsDisplayAvailable()) {
        std::puts(graph::kNoGraphicsMessage);
        return 1;
    }

    int exitCode = 0;
    std::string failure;
    bool noGraphics = false;
    try {
        graph::GraphicsScreen screen({1, 2, 7, 8, 9, 10, 11, 12, 13});
        std::unique_ptr<ui::Backend> window = graph::OpenDisplayWindow(screen);
        if (!window) {
            noGraphics = true;
        } else {
            ui::Toolkit toolkit(std::move(window));
            graph::GraphProgram program{toolkit, screen, settings, {}, {}};
            graph::PrepareToolkit(program);
            exitCode = graph::RunOrvex(program);
            noGraphics = exitCode == 1;
        }
    } catch (const ui::EndProgram& end) {
        exitCode = end.exitCode;
    } catch (const std::exception& error) {
        failure = error.what();
        exitCode = 1;
    }
    if (noGraphics) {
        std::puts(graph::kNoGraphicsMessage);
        return 1;
    }
    if (!failure.empty()) std::fprintf(stderr, "orvex: %s\n", failure.c_str());
    return exitCode;
}
