// orvex: bar charts of meridola's books in a graphics window.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "graph/program/graph_startup.h"
#include "graph/program/main_loop.h"
#include "graph/snapshot/png_arguments.h"
#include "graph/snapshot/png_command.h"
#include "graph/window/display_window.h"
#include "store/config_files.h"
#include "store/program_home.h"
#include "ui/dos_error.h"

namespace {

// The text names defaults and accepted values that are set elsewhere, so a change to the options
// has to be made here as well.
constexpr const char* kUsage =
    "Usage: orvex [--help | --version]\n"
    "       orvex --png FILE [--chart CATEGORY] [--account CODE] [--from M] [--to M]\n"
    "             [--bars 1|2|3] [--flat] [--mode N] [--books PATH]\n"
    "Bar charts of the household books named on the first line of DFILE.DAT, in a\n"
    "graphics window. It uses meridola's program directory: $MERIDOLA_HOME when\n"
    "set, else the working directory when it holds DFILE.DAT, else\n"
    "${XDG_DATA_HOME:-~/.local/share}/meridola-home (or start it from meridola:\n"
    "Utilities -> Bar Graphs). Enter chooses, Esc switches menus, Alt-H shows help,\n"
    "Alt-Q or closing the window quits.\n"
    "\n"
    "--png draws one chart without a window and writes it to FILE as a PNG, the\n"
    "picture the window shows of the same chart. CATEGORY is a line of the\n"
    "category menu: Net Worth (unless given), Net Income, Bank Accounts, Other\n"
    "Assets, Total Assets, Credit Cards, Other Liabilities, Total Liabilities,\n"
    "Total Income, Total Expense or demo (Show demo); --account CODE charts one\n"
    "account. --from and --to: the first and last month, 1 to 12 or Jan to Dec\n"
    "(1 and 12 unless given); --bars: bars a month (1 unless given); --flat: no\n"
    "3D bars; --mode: the display mode, 1, 2, 7 to 13 or its name (12, VGA, unless\n"
    "given); --books: a data directory to chart instead of the current books,\n"
    "written as in DFILE.DAT (C:\\DEMO\\) or as a folder's path. It only reads the\n"
    "books. For example: orvex --png networth.png --chart \"Net Worth\"\n"
    "See orvex(1).\n";

}  // namespace

// The order of the checks decides which option wins: --help counts anywhere on the line, --version
// only as the first word, then any PNG option hands over the whole line. Whatever else is left is
// refused with exit code 2, so the window opens only when no arguments are given.
int main(int argc, char** argv) {
    const std::vector<std::string> words(argv + 1, argv + argc);
    if (std::find(words.begin(), words.end(), "--help") != words.end()) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!words.empty() && words[0] == "--version") {
        std::puts("orvex 1.02");
        return 0;
    }
    // This comes before the program directory is entered and the display is checked, so a PNG can
    // be drawn without a graphics display.
    if (std::any_of(words.begin(), words.end(), graph::IsPngOption))
        return graph::RunPngCommand(words, store::HomeEnvironment::OfThisProcess(), stderr);
    if (!words.empty()) {
        std::fprintf(stderr, "orvex: unknown argument '%s' (try --help)\n", words[0].c_str());
        return 2;
    }

    graph::ChartSettings settings;
    try {
        // The directory has to be entered first, because the configuration is read from it.
        const store::ProgramHome home = store::EnterProgramDirectory();
        if (home.adopted) std::fprintf(stderr, "orvex: %s\n", store::DescribeAdoption(home).c_str());
        settings = graph::ReadGraphConfiguration();
    } catch (const store::ConfigError& error) {
        std::fprintf(stderr, "orvex: %s\n", error.what());
        return 1;
    }
    // Checked after the configuration, so a configuration error is reported even where there is no
    // display.
    if (!graph::GraphicsDisplayAvailable()) {
        std::puts(graph::kNoGraphicsMessage);
        return 1;
    }

    // The outcome is kept in these three variables and reported after the try block, when the
    // toolkit with its window and the screen have already been destroyed.
    int exitCode = 0;
    std::string failure;
    bool noGraphics = false;
    try {
        // Declared before the window and the toolkit, so it is destroyed after them.
        graph::GraphicsScreen screen({1, 2, 7, 8, 9, 10, 11, 12, 13});
        std::unique_ptr<ui::Backend> window = graph::OpenDisplayWindow(screen);
        if (!window) {
            noGraphics = true;
        } else {
            ui::Toolkit toolkit(std::move(window));
            graph::GraphProgram program{toolkit, screen, settings, {}, {}};
            graph::PrepareToolkit(program);
            exitCode = graph::RunOrvex(program);
            // RunOrvex returns 1 only when no display mode can be shown; its other returns are 0.
            noGraphics = exitCode == 1;
        }
    } catch (const ui::EndProgram& end) {
        // A requested end brings its own exit code. noGraphics stays false, so even a code of 1
        // prints no graphics message here.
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
