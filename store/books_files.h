// The files a data directory holds, by name, and checks on a data directory as a whole:
// links that lead out of it, books Create File finished, stray files of a replacement
// that a kill cut short.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace store {

// A file the program keeps in the books, and the record length of its writes (0 for a
// text file, which is only ever replaced whole).
struct BooksFileName {
    std::string_view name;
    int recordLength;
};

// The file of the books at `relative`, a host path inside the data directory with "/"
// between names ("CAT.DAT", "JAN/BAN.DAT"), matched without regard to case; nullptr when
// the program keeps no such file there.
const BooksFileName* BooksFileAt(std::string_view relative);
// A month folder's name (JAN ... DEC), in any case.
bool IsMonthFolderName(std::string_view name);

// Whether `path` lies inside `folder`, both without links ("canonical").
bool LiesInside(const std::filesystem::path& folder, const std::filesystem::path& path);

// The first file or month folder of the books that is a link leading out of the data
// directory, named as the notices name files ("JAN\BAN.DAT"); nothing when there is none.
std::optional<std::string> LinkOutOfBooks(const std::string& dataDirectory);
// The two lines that refuse changes of books holding such a link.
std::string LinkOutRefusal(const std::string& name);

// The two lines that refuse changes of books this program may not write (a read-only disk,
// a folder of someone else's), or nothing when they may be written or are not there.
std::optional<std::string> UnwritableBooks(const std::string& dataDirectory);

// Whether `dataDirectory` holds all that Create File makes: LAST.DAT, CAT.DAT and the
// twelve month folders with their seven files.
bool HoldsCompleteBooks(const std::string& dataDirectory);

// Removes the "*.$$$" files that a replacement cut short by a kill leaves behind in
// `folder`, and in its month folders with `monthFolders`. With `settledOnly` a file
// changed in the last minute stays: another program may be replacing it now.
void RemoveStrayFiles(const std::filesystem::path& folder, bool monthFolders, bool settledOnly = false);

}  // namespace store
