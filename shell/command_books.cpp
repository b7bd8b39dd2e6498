#include "shell/command_books.h"

#include <filesystem>
#include <system_error>

#include "store/change_journal.h"
#include "store/config_files.h"
#include "store/dos_path.h"

namespace shell {

namespace {

namespace fs = std::filesystem;

std::string CurrentBooks(const store::HomeEnvironment& environment) {
    try {
        return store::CurrentDataDirectory(environment);
    } catch (const store::NoBooksYet& missing) {
        throw UnknownBooks(missing.what());
    }
}

}  // namespace

std::string FindCommandBooks(const std::string& path, const store::HomeEnvironment& environment) {
    std::string books;
    if (path.empty()) {
        books = CurrentBooks(environment);
    } else {
        books = store::NamedDataDirectory(path, environment);
    }
    std::error_code error;
    // A drive folder is made when first written to; a reader must not make it.
    if (store::DriveFolderMissing(books) || !fs::is_directory(store::HostPath(books), error)) {
        if (path.empty())
            throw UnknownBooks("the books " + books + " are not made yet (Alt-C, Create File makes them)");
        throw UnknownBooks("no books at " + path + ": there is no such folder");
    }
    if (!fs::is_directory(store::HostPath(books + "JAN"), error))
        throw UnknownBooks("no books at " + (path.empty() ? books : path) + ": it has no month folder JAN");
    return books;
}

BooksReader::BooksReader(const std::string& books) : lock_(books, false) {
    // Books without a lock file have never been opened by this version: nothing is made.
    if (lock_.isOpen() && !lock_.ShareChange()) {
        const std::string holder = lock_.Holder();
        throw BooksBusy("the books " + books + " are being changed by process " + holder.substr(0, holder.find(' ')) +
                        "; try again");
    }
    // A change left unfinished (a killed run) is undone at the next start; until then the
    // books are half changed.
    std::error_code error;
    if (fs::exists(store::HostPath(books + std::string(store::kJournalName)), error))
        throw BooksBusy("the books " + books + " hold an unfinished change; start meridola once to undo it");
}

}  // namespace shell
