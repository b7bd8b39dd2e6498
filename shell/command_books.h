// The books a run from the command line reads (--export, --report): found without the
// screen, and read between two changes of a program that has them open.
#pragma once

#include <stdexcept>
#include <string>

#include "store/books_lock.h"
#include "store/program_home.h"

namespace shell {

// No books where the user pointed, or none named yet.
struct UnknownBooks : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The books are there but cannot be read now.
struct BooksBusy : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The data directory of `path` (--books): "X:\..." as DFILE.DAT names books, in the drive
// folder X of the program directory; anything else a folder of the file system, relative
// to the working directory, "~/" the home folder. An empty `path` is the current books,
// line 1 of DFILE.DAT. The program directory is found as a start finds it but not filled,
// and nothing is made: a folder that holds no month folder JAN holds no books.
std::string FindCommandBooks(const std::string& path, const store::HomeEnvironment& environment);

// A reader's share of the books' lock, for its lifetime. Raises BooksBusy while another
// program changes the books, or when a killed run left a change in them unfinished.
class BooksReader {
public:
    explicit BooksReader(const std::string& books);

private:
    store::LockFile lock_;
};

}  // namespace shell
