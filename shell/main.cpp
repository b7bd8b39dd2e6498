// meridola: household books on an 80x25 text screen.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "shell/export_command.h"
#include "shell/main_loop.h"
#include "shell/report_command.h"
#include "store/config_files.h"
#include "store/dos_path.h"
#include "store/old_folder.h"
#include "store/program_home.h"
#include "ui/dos_error.h"
#include "ui/terminal_backend.h"
#include "ui/text.h"

namespace {

// The kinds, formats and month ranges named here are repeated by hand from kKinds and ReadRequest
// in shell/report_command.cpp, so a change there has to be made here too.
constexpr const char* kUsage =
    "Usage: meridola [--help | --version]\n"
    "       meridola --export ledger|csv [FILE] [--books PATH]\n"
    "       meridola --report KIND [--month N] [--format text|csv] [--books PATH]\n"
    "       meridola --adopt-old-folder\n"
    "Household books on an 80x25 text screen. Alt-H opens help, Alt-Q quits.\n"
    "\n"
    "--export writes the current books to FILE (standard output without one) and\n"
    "opens no screen: an opening entry per account, then every transaction of the\n"
    "year. ledger: a journal for ledger(1); csv: one row per posting. For example\n"
    "meridola --export ledger > books.ledger && ledger -f books.ledger bal\n"
    "shows the balances of Reports, Account Balances.\n"
    "\n"
    "--report writes one statement to standard output as the list window shows it,\n"
    "its heading first, and opens no screen. KIND is net-worth, income-expenses,\n"
    "profit-budget, balances, tax-items, transactions (--account CODE: only that\n"
    "account's lines) or cash-budget (--account CODE: the cash account; --months\n"
    "1-4; --inflows CODE,CODE: the income categories). --month N is the month\n"
    "viewed (the current one without it); --format csv gives a header row and a\n"
    "row per line. For example, each night: meridola --report balances --format csv\n"
    "\n"
    "--books PATH reads the books in the folder PATH, or C:\\NAME\\ as the program\n"
    "names them, instead of the current books. Both only read the books.\n"
    "\n"
    "The program directory holds DFILE.DAT (the data directories), MXSCRN.DAT (the\n"
    "colours), the printer spool LPT1.PRN and the drive folders (C:\\ is its folder\n"
    "C). It is $MERIDOLA_HOME when set, else the working directory when it holds\n"
    "DFILE.DAT, else ${XDG_DATA_HOME:-~/.local/share}/meridola-home, which no install\n"
    "writes to. Its first start copies your books there from the folder used before,\n"
    "${XDG_DATA_HOME:-~/.local/share}/meridola, leaving that as it was, else fills it\n"
    "with the delivered files and the demo books C:\\DEMO\\. --adopt-old-folder makes\n"
    "only that copy (scripts/install runs it before it installs). See meridola(1).\n"
    "\n"
    "Print jobs go to the spool LPT1.PRN, or, when MERIDOLA_PRINTER (else the first\n"
    "line of PRINTER.TXT) says pdf, pdf:DIR, lp or lp:QUEUE, each as a PDF file into\n"
    "PRINTS (or DIR), or to lp.\n"
    "\n";

// Which program directory a start would use and where its books are; nothing is made or
// written, a directory still to be filled is only named.
void PrintUsage() {
    std::fputs(kUsage, stdout);
    try {
        const store::ProgramHome home = store::FindProgramDirectory(store::HomeEnvironment::OfThisProcess());
        std::printf("Program directory: %s\n", store::DescribeProgramHome(home).c_str());
        std::error_code error;
        // The overload with an error_code returns false where the other would throw a
        // filesystem_error, which the ConfigError handler below does not catch. A directory that
        // does not exist yet simply counts as having no books.
        if (!std::filesystem::exists(home.directory / "DFILE.DAT", error)) {
            // Both conditions have to hold before a copy is promised: the directory is the user's
            // data folder, and OldFolderToAdopt accepts the old one. In any other case the second
            // message is printed.
            if (home.source == store::HomeSource::UserDataFolder &&
                store::OldFolderToAdopt(home.directory, home.oldFolder, store::InstalledShareDirectory()))
                std::printf("Books: none yet; the first start copies yours from %s, which it leaves as it was.\n",
                            home.oldFolder.string().c_str());
            else
                std::puts("Books: none yet; the first start puts DFILE.DAT there.");
            return;
        }
        // Has to come before ReadDataDirectoryList and HostPath: neither is given a directory, so
        // they depend on the one set here.
        store::SetProgramDirectory(home.directory);
        const std::string books = store::ReadDataDirectoryList().current;
        // A drive folder is made when first used; --help only looks.
        const std::filesystem::path drive = home.directory / ui::UpperCased(books.substr(0, 1));
        const bool driveMissing = books.size() >= 2 && books[1] == ':' && !std::filesystem::is_directory(drive, error);
        const std::filesystem::path folder = driveMissing ? std::filesystem::path{} : store::HostPath(books);
        if (driveMissing || !std::filesystem::is_directory(folder, error)) {
            std::printf("Books: %s, not made yet (Alt-C, Create File makes them)\n", books.c_str());
        } else {
            std::printf("Books: %s, in %s\n", books.c_str(), folder.string().c_str());
        }
    } catch (const store::ConfigError& failure) {
        std::printf("Program directory: %s\n", failure.what());
    }
}

// The user's data folder takes the old folder's files, and nothing else is done: an
// install runs this before it writes its share folder, which may be the old folder.
int AdoptOldFolderOnly() {
    try {
        const store::ProgramHome home = store::AdoptOldFolderBeforeInstall();
        // Having nothing to copy is no failure: nothing is printed and 0 is returned, so an
        // install can run this each time.
        if (home.adopted) std::puts(store::DescribeAdoption(home).c_str());
        return 0;
    } catch (const store::ConfigError& error) {
        std::fprintf(stderr, "meridola: %s\n", error.what());
        return 1;
    }
}

}  // namespace

// The first argument decides everything: each branch of the loop returns, so its body runs at most
// once, and --help after another option is not seen here. Without arguments the loop is skipped
// and the screen program starts.
int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help") {
            PrintUsage();
            return 0;
        }
        if (argument == "--version") {
            std::puts("meridola 1.02");
            return 0;
        }
        if (argument == "--adopt-old-folder") return AdoptOldFolderOnly();
        // The two pointers make a vector of the words after the option. For meridola --export csv
        // out.csv, i is 1 and argc is 4, so argv[2] and argv[3] are passed on; with nothing after
        // --export the vector is empty and RunExport returns 2.
        if (argument == "--export")
            return shell::RunExport({argv + i + 1, argv + argc}, store::HomeEnvironment::OfThisProcess(), stdout,
                                    stderr);
        if (argument == "--report")
            return shell::RunReport({argv + i + 1, argv + argc}, store::HomeEnvironment::OfThisProcess(), stdout,
                                    stderr);
        std::fprintf(stderr, "meridola: unknown argument '%s' (try --help)\n", argv[i]);
        return 2;
    }

    // The configuration is read before the screen is set up, so a missing file leaves the terminal alone.
    try {
        const store::ProgramHome home = store::EnterProgramDirectory();
        if (home.adopted) std::fprintf(stderr, "meridola: %s\n", store::DescribeAdoption(home).c_str());
        // The returned list is dropped; the call is made so that a ConfigError comes up here and
        // ends the program with code 1 before the Toolkit exists.
        store::ReadDataDirectoryList();
        store::ReadColourFile();
    } catch (const store::ConfigError& error) {
        std::fprintf(stderr, "meridola: %s\n", error.what());
        return 1;
    }

    int exitCode = 0;
    std::string failure;
    try {
        // The Toolkit lives inside the try block, so it is destroyed before a handler runs, and
        // the messages below are written only after its destructor.
        ui::Toolkit toolkit(ui::MakeTerminalBackend(store::HostPath("LPT1.PRN")));
        exitCode = shell::RunMeridola(toolkit);
    } catch (const ui::EndProgram& end) {
        // EndProgram is a wanted end, not a failure: AskToQuit throws it with code 0 and a note
        // when the last-use date could not be written. failure stays empty, so only the note is
        // printed.
        exitCode = end.exitCode;
        if (!end.note.empty()) std::fprintf(stderr, "meridola: %s\n", end.note.c_str());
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
