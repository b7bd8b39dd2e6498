#include "shell/export_command.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "reports/csv_journal.h"
#include "reports/journal_export.h"
#include "reports/ledger_journal.h"
#include "shell/command_books.h"
#include "store/config_files.h"
#include "store/damage_notices.h"
#include "store/dos_path.h"
#include "store/host_files.h"
#include "ui/dos_error.h"

namespace shell {

namespace {

namespace fs = std::filesystem;

// One line of a failure, for the user; the reader's ExportError and the configuration's
// ConfigError are of the same sort.
struct ExportFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

int ThisYear() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

// Every books the program directory lists, and those read: an export overwrites none of
// their files.
store::DataDirectoryList KnownBooks(const std::string& books) {
    store::DataDirectoryList list;
    std::error_code error;
    if (fs::exists(store::HostPath("DFILE.DAT"), error)) list = store::ReadDataDirectoryList();
    list.known.push_back(books);
    return list;
}

bool Within(const fs::path& folder, const fs::path& path) {
    const auto [end, unused] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

bool SameIgnoringCase(const std::string& a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// A file the program keeps in its directory: the configuration, the spool, the help
// texts, a replacement's stray, a program.
bool IsProgramFile(const fs::path& path) {
    const std::string name = path.filename().string();
    for (std::string_view own : {"DFILE.DAT", "MXSCRN.DAT", "LPT1.PRN", "TEMP.DIR"})
        if (SameIgnoringCase(name, own)) return true;
    if (name.size() > 5 && SameIgnoringCase(name.substr(0, 5), "HELP.")) return true;
    if (name.ends_with(".$$$")) return true;
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && (status.st_mode & S_IXUSR) != 0;
}

// An export written into books would change them, and one written over a file of the
// program directory (DFILE.DAT, the spool, the help, a drive folder's books) would break
// the program.
void RefuseFilesOfTheProgram(const std::string& file, const store::DataDirectoryList& list) {
    std::error_code error;
    const fs::path target = fs::weakly_canonical(fs::absolute(file), error);
    if (error) return;
    std::vector<std::string> books = {list.current};
    books.insert(books.end(), list.known.begin(), list.known.end());
    for (const std::string& each : books) {
        if (each.empty() || store::DriveFolderMissing(each)) continue;
        const fs::path folder = fs::weakly_canonical(store::HostPath(each), error);
        if (!error && Within(folder, target))
            throw ExportFailure(file + " is inside the books " + each + "; write the export somewhere else");
    }
    const fs::path home = fs::weakly_canonical(store::ProgramDirectory(), error);
    if (error || !Within(home, target) || target == home) return;
    // Below the program directory: a drive folder (the books of C:\ and A:\), the help.
    const std::string first = target.lexically_relative(home).begin()->string();
    const bool programFolder = target.parent_path() != home && (first.size() == 1 || SameIgnoringCase(first, "HELPDOC"));
    if (programFolder || (target.parent_path() == home && IsProgramFile(target)))
        throw ExportFailure(file + " is a file of the program directory " + home.string() +
                            "; write the export somewhere else");
}

void WriteStream(std::FILE* stream, const std::string& text, const std::string& name) {
    if (std::fwrite(text.data(), 1, text.size(), stream) != text.size() || std::fflush(stream) != 0)
        throw ExportFailure("cannot write " + name + ": " + std::strerror(errno));
}

// A file is replaced whole, so that a failed export leaves the one before it; a device or
// a pipe named as FILE is written to.
void WriteFile(const std::string& file, const std::string& text) {
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
        std::FILE* stream = std::fopen(file.c_str(), "wb");
        if (!stream) throw ExportFailure("cannot write " + file + ": " + std::strerror(errno));
        try {
            WriteStream(stream, text, file);
        } catch (...) {
            std::fclose(stream);
            throw;
        }
        if (std::fclose(stream) != 0) throw ExportFailure("cannot write " + file + ": " + std::strerror(errno));
        return;
    }
    std::error_code error;
    // Through a link to the file it names, which stays a link.
    const fs::path target = fs::is_symlink(file, error) ? fs::canonical(file, error) : fs::path(file);
    try {
        store::ReplaceHostFile(error ? fs::path(file) : target, text);
    } catch (const ui::DosError& failure) {
        throw ExportFailure("cannot write " + file + ": " + failure.what());
    }
}

}  // namespace

int RunExport(const std::vector<std::string>& arguments, const store::HomeEnvironment& environment, std::FILE* out,
              std::FILE* err) {
    // --books PATH may stand anywhere after --export.
    std::vector<std::string> words;
    std::string booksPath;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        if (word == "--books" || word.starts_with("--books=")) {
            if (word == "--books" && i + 1 == arguments.size()) {
                std::fprintf(err, "meridola: --books needs the folder of the books (try --help)\n");
                return 2;
            }
            booksPath = word == "--books" ? arguments[++i] : word.substr(8);
            if (booksPath.empty()) {
                std::fprintf(err, "meridola: --books needs the folder of the books (try --help)\n");
                return 2;
            }
            continue;
        }
        words.push_back(word);
    }
    if (words.empty() || words.size() > 2) {
        std::fprintf(err, "meridola: --export takes ledger or csv, then a file or none (try --help)\n");
        return 2;
    }
    const std::string& format = words[0];
    if (format != "ledger" && format != "csv") {
        std::fprintf(err, "meridola: unknown export format '%s' (ledger or csv)\n", format.c_str());
        return 2;
    }
    const std::string file = words.size() == 2 && words[1] != "-" ? words[1] : std::string{};
    // An option after the format is a slip, not a file name; ./-name names such a file.
    if (!file.empty() && file[0] == '-') {
        std::fprintf(err, "meridola: unknown argument '%s' after --export %s (try --help)\n", file.c_str(),
                     format.c_str());
        return 2;
    }

    std::vector<std::string> damage;
    try {
        const std::string books = FindCommandBooks(booksPath, environment);
        // Read between two changes of a program that has the books open, never during one.
        const BooksReader reader(books);
        store::ForgetDamagedFiles();
        store::DamageReporterScope reporter([&](const std::string& notice) { damage.push_back(notice); });
        reports::Journal journal = reports::ReadJournal(books, ThisYear());
        if (!file.empty()) RefuseFilesOfTheProgram(file, KnownBooks(books));
        for (const std::string& notice : damage) std::fprintf(err, "meridola: %s\n", notice.c_str());
        for (const std::string& notice : journal.notices) std::fprintf(err, "meridola: %s\n", notice.c_str());
        const std::string text = format == "ledger" ? reports::LedgerJournal(journal) : reports::CsvJournal(journal);
        if (file.empty())
            WriteStream(out, text, "the export");
        else
            WriteFile(file, text);
        return 0;
    } catch (const ui::DosError& failure) {
        std::fprintf(err, "meridola: cannot read the books: %s\n", failure.what());
    } catch (const std::runtime_error& failure) {
        // What the export, the store and the configuration raise names what failed.
        std::fprintf(err, "meridola: %s\n", failure.what());
    } catch (const std::exception& failure) {
        std::fprintf(err, "meridola: the export failed: %s\n", failure.what());
    }
    return 1;
}

}  // namespace shell
