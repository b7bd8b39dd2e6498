// meridola: household books on an 80x25 text screen.
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/main_loop.h"
#include "store/config_files.h"
#include "store/dos_path.h"
#include "ui/dos_error.h"
#include "ui/terminal_backend.h"

namespace {

constexpr const char* kUsage =
    "Usage: meridola [--help | --version]\n"
    "Household books on an 80x25 text screen. Start it in its program directory,\n"
    "which holds DFILE.DAT (the data directories), MXSCRN.DAT (the colours) and\n"
    "the help files HELP.n. Alt-H opens help, Alt-Q quits.\n";

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (argument == "--version") {
            std::puts("meridola 1.02");
            return 0;
        }
        std::fprintf(stderr, "meridola: unknown argument '%s' (try --help)\n", argv[i]);
        return 2;
    }

    // The configuration is read before the screen is set up, so a missing file leaves the terminal alone.
    try {
        store::ReadDataDirectoryList();
        store::ReadColourFile();
    } catch (const store::ConfigError& error) {
        std::fprintf(stderr, "meridola: %s\n", error.what());
        return 1;
    }

    int exitCode = 0;
    std::string failure;
    try {
        ui::Toolkit toolkit(ui::MakeTerminalBackend(store::HostPath("LPT1.PRN")));
        exitCode = shell::RunMeridola(toolkit);
    } catch (const ui::EndProgram& end) {
        exitCode = end.exitCode;
    } catch (const store::ConfigError& error) {
        failure = error.what();
        exitCode = 1;
    } catch (const std::exception& error) {
        failure = error.what();
        exitCode = 1;
    } catch (...) {
        failure = "stopped by an unexpected failure";
        exitCode = 1;
    }
    if (!failure.empty()) std::fprintf(stderr, "meridola: %s\n", failure.c_str());
    return exitCode;
}
