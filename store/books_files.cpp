/*
 * Knows the file names that make up a set of books and checks the folder on disk against them. Two
 * tables, one for the books folder and one for a month folder, are searched without regard to
 * case, both to look up a record length and to pick out the entries worth checking for links.
 * Start-up asks for links out of the books first, then undoes an unfinished change, then tests for
 * write permission, and removes stray files last. Nothing is remembered between calls, so each
 * answer holds only for the moment it was given.
 */
#include "store/books_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <system_error>

#include "store/change_journal.h"
#include "store/data_paths.h"
#include "store/dos_path.h"
#include "store/file_faults.h"
#include "store/records.h"

namespace store {

namespace {

namespace fs = std::filesystem;

// The number beside a name is its record length, 0 where none is given.
constexpr std::array<BooksFileName, 7> kTopFiles = {{
    {"CAT.DAT", CatalogueItem::kLength},
    {"PERSON.DAT", kOwnerRecordLength},
    {"LAST.DAT", kLastUseRecordLength},
    {"STOCKS.DAT", HoldingRecord::kLength},
    {kPayeeRulesFile, 0},
    {kSeenIdsFile, 0},
    {kCsvMappingsFile, 0},
}};
// GRP.DAT is never written, but a lookup of the group entry's kind may name it.
constexpr std::array<BooksFileName, 9> kMonthFiles = {{
    {"BAN.DAT", MonthAccount::kLength},
    {"CRC.DAT", MonthAccount::kLength},
    {"LIA.DAT", MonthAccount::kLength},
    {"AST.DAT", MonthAccount::kLength},
    {"EXP.DAT", MonthAccount::kLength},
    {"INC.DAT", MonthAccount::kLength},
    {"DAY.DAT", TransactionRecord::kLength},
    {"GRP.DAT", MonthAccount::kLength},
    {"REMIND.DAT", ReminderRecord::kLength},
}};
// What Create File makes in each month folder.
constexpr std::array<std::string_view, 7> kCreatedMonthFiles = {"BAN.DAT", "CRC.DAT", "EXP.DAT", "LIA.DAT",
                                                                "AST.DAT", "INC.DAT", "DAY.DAT"};
constexpr std::string_view kStraySuffix = ".$$$";

// Sizes are compared first because std::equal takes only the start of `b` and would read past a
// shorter one. The casts are needed since toupper is undefined for negative char values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

template <std::size_t N>
const BooksFileName* Named(const std::array<BooksFileName, N>& files, std::string_view name) {
    // The pointer returned leads into a constant table, so callers may keep it and must not free
    // it.
    const auto found = std::find_if(files.begin(), files.end(),
                                    [&](const BooksFileName& file) { return SameIgnoringCase(file.name, name); });
    return found == files.end() ? nullptr : &*found;
}

bool IsLink(const fs::path& path) {
    struct stat status {};
    // lstat looks at the link itself, where stat would follow it; a path that cannot be examined
    // counts as no link.
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

// A link whose target, followed all the way, is not inside the books.
bool LeadsOut(const fs::path& books, const fs::path& link) {
    std::error_code error;
    const fs::path target = fs::weakly_canonical(link, error);
    // A link that cannot be resolved counts as leading out. `books` must already be canonical, as
    // the comparison is one of text.
    return error || !LiesInside(books, target);
}

bool IsRegularFile(const fs::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool IsStray(const std::string& name) {
    return name.size() > kStraySuffix.size() && name.ends_with(kStraySuffix);
}

}  // namespace

const BooksFileName* BooksFileAt(std::string_view relative) {
    // Only the first slash parts the name: "jan/ban.dat" finds BAN.DAT, while "JAN/X/BAN.DAT"
    // looks for "X/BAN.DAT" and finds nothing.
    const auto slash = relative.find('/');
    if (slash == std::string_view::npos) return Named(kTopFiles, relative);
    if (!IsMonthFolderName(relative.substr(0, slash))) return nullptr;
    return Named(kMonthFiles, relative.substr(slash + 1));
}

bool IsMonthFolderName(std::string_view name) {
    return std::any_of(kMonthCodes.begin(), kMonthCodes.end(),
                       [&](std::string_view month) { return SameIgnoringCase(month, name); });
}

bool LiesInside(const fs::path& folder, const fs::path& path) {
    const std::string& prefix = folder.native();
    const std::string& text = path.native();
    // For the folder "/b/books", "/b/books/CAT.DAT" lies inside, but "/b/books2/CAT.DAT" does not,
    // as "2" stands where the slash must be. The folder itself is not inside either.
    return text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0 &&
           (prefix.ends_with('/') || text[prefix.size()] == '/');
}

std::optional<std::string> LinkOutOfBooks(const std::string& dataDirectory) {
    std::error_code error;
    const fs::path folder = HostPath(dataDirectory);
    const fs::path books = fs::canonical(folder, error);
    if (error) return std::nullopt;
    // The journal and the lock file are opened by name too.
    auto guarded = [](const std::string& name) {
        return Named(kTopFiles, name) || SameIgnoringCase(name, kJournalName) || SameIgnoringCase(name, "BOOKS.LCK");
    };
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        const bool month = IsMonthFolderName(name);
        if (!month && !guarded(name)) continue;
        // The month folder is tested before it is listed, so one that is linked elsewhere is
        // reported without being walked.
        if (IsLink(entry.path()) && LeadsOut(books, entry.path())) return name;
        if (!month) continue;
        std::error_code inner;
        for (const auto& file : fs::directory_iterator(entry.path(), inner)) {
            const std::string fileName = file.path().filename().string();
            if (Named(kMonthFiles, fileName) && IsLink(file.path()) && LeadsOut(books, file.path()))
                return name + "\\" + fileName;
        }
    }
    return std::nullopt;
}

std::optional<std::string> UnwritableBooks(const std::string& dataDirectory) {
    const fs::path folder = HostPath(dataDirectory);
    int refused = DueFileFault(FileCall::OpenForWriting);
    // errno is taken at once, before another call can change it. Other errors, such as a missing
    // folder, are not reported as refused writing.
    if (refused == 0 && ::access(folder.c_str(), W_OK) != 0) refused = errno;
    if (refused == EROFS) return "The books are on a read-only disk;\nchanges refused.";
    if (refused == EACCES || refused == EPERM) return "You may not write these books;\nchanges refused.";
    return std::nullopt;
}

// Start-up cuts the text at the line break and prints the halves on rows 22 and 23.
std::string LinkOutRefusal(const std::string& name) { return name + " links out of the\nbooks; changes refused."; }

bool HoldsCompleteBooks(const std::string& dataDirectory) {
    if (!IsRegularFile(HostPath(DataFile(dataDirectory, "LAST.DAT"))) ||
        !IsRegularFile(HostPath(DataFile(dataDirectory, "CAT.DAT"))))
        return false;
    // Only presence as regular files counts, not content; REMIND.DAT and GRP.DAT are not asked
    // for.
    return std::all_of(kMonthCodes.begin(), kMonthCodes.end(), [&](std::string_view month) {
        return std::all_of(kCreatedMonthFiles.begin(), kCreatedMonthFiles.end(), [&](std::string_view name) {
            return IsRegularFile(HostPath(MonthFile(dataDirectory, month, name)));
        });
    });
}

void RemoveStrayFiles(const fs::path& folder, bool monthFolders, bool settledOnly) {
    std::error_code error;
    // With `settledOnly`, a stray file changed within the last minute stays: at time 1000 the
    // limit is 940, so one stamped 940 goes and one stamped 941 is kept.
    const std::time_t settled = std::time(nullptr) - 60;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (IsStray(name)) {
            struct stat status {};
            if (settledOnly && (::lstat(entry.path().c_str(), &status) != 0 || status.st_mtime > settled)) continue;
            ::unlink(entry.path().c_str());
        } else if (monthFolders && IsMonthFolderName(name) && !IsLink(entry.path())) {
            // Passing false keeps the descent to one level. Month folders that are links are not
            // entered, so nothing is deleted through them.
            RemoveStrayFiles(entry.path(), false);
        }
    }
}

}  // namespace store
