#include "store/change_journal.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <fcntl.h>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "store/books_lock.h"
#include "store/dos_errno.h"
#include "store/dos_path.h"
#include "store/file_faults.h"
#include "store/host_files.h"
#include "store/journal_hooks.h"
#include "store/journal_reader.h"

namespace store {

namespace {

constexpr std::string_view kNotAPlainFile = "CHANGE.JNL is not a plain file;\nchanges refused.";

// What the open change knows of one file since its last Length entry.
struct FileState {
    bool existed = true;
    long long length = 0;
    std::set<long long> saved;  // offsets whose bytes are in the journal
};

// The change in progress: program-wide, as the file layer it guards.
struct OpenChange {
    std::unique_ptr<ChangeLock> lock;  // first, so that it is given up last
    std::string dataDirectory;
    std::filesystem::path directory;  // its host path
    std::filesystem::path journalPath;
    std::string booksName;
    int depth = 0;
    int fd = -1;
    off_t goodLength = 0;  // the journal's length up to its last complete entry
    int syncError = 0;     // the errno of a file written that could not be put on disk
    std::map<std::string, FileState> files;
};

std::optional<OpenChange>& Change() {
    static std::optional<OpenChange> change;
    return change;
}

// A path inside the data directory, relative to it ("" for the directory itself); nothing
// for a file outside, which is none of the books and has no place in their journal.
std::optional<std::string> StoredPath(const OpenChange& change, const std::filesystem::path& file) {
    const std::string& folder = change.directory.native();
    const std::string& text = file.native();
    if (text == folder) return std::string();
    if (text.size() > folder.size() + 1 && text.compare(0, folder.size(), folder) == 0 && text[folder.size()] == '/')
        return text.substr(folder.size() + 1);
    return std::nullopt;
}

std::string Encode(JournalEntryType type, bool existed, long long number, std::string_view path,
                   std::string_view data = {}) {
    return EncodeJournalEntry({type, existed, number, path, data});
}

// Starts the journal: its header and the books it belongs to, on disk before any entry.
// A journal that cannot be started whole is not left behind.
void StartJournal(OpenChange& change) {
    HostFile journal(OpenHostFile(change.journalPath, O_WRONLY | O_CREAT | O_EXCL));
    if (journal.get() < 0 && errno == EEXIST) {
        // A journal there already: a change that could not be undone, undone first (its
        // refusal raised when it cannot be), or a change made whose journal was not yet
        // removed. Never written over.
        RollBackUnfinishedChange(change.dataDirectory);
        journal.Reset(OpenHostFile(change.journalPath, O_WRONLY | O_CREAT | O_EXCL));
    }
    if (journal.get() < 0) RaiseHostError(errno);
    const std::string start = std::string(JournalHeader()) + Encode(JournalEntryType::Books, true, 0, change.booksName);
    try {
        CheckFileFault(FileCall::Write);
        WriteAllAt(journal.get(), start, 0);
        if (::fdatasync(journal.get()) != 0) RaiseHostError(errno);
        SyncFolder(change.directory);
    } catch (...) {
        journal.Reset();
        ::unlink(change.journalPath.c_str());
        throw;
    }
    change.goodLength = static_cast<off_t>(start.size());
    change.fd = journal.Release();
}

// Appends entries to the journal and syncs it; a failed append leaves the journal as it was.
void Append(OpenChange& change, const std::string& bytes) {
    if (change.fd < 0) StartJournal(change);
    CheckFileFault(FileCall::Write);
    try {
        WriteAllAt(change.fd, bytes, change.goodLength);
        if (::fdatasync(change.fd) != 0) RaiseHostError(errno);
    } catch (...) {
        if (::ftruncate(change.fd, change.goodLength) != 0) {
            // the torn entry fails its checksum and ends the journal for a roll-back
        }
        throw;
    }
    change.goodLength += static_cast<off_t>(bytes.size());
}

void CloseJournal(OpenChange& change) {
    if (change.fd >= 0) ::close(std::exchange(change.fd, -1));
}

void RaiseUndoFault() { CheckFileFault(FileCall::Undo); }

// Undoes one checked entry; an error other than a missing file is raised. A file is only
// ever cut back to its old length, never made longer.
void Undo(const std::filesystem::path& directory, const JournalEntry& entry) {
    const auto path = directory / std::filesystem::path(entry.path);
    auto removeFile = [&] {
        RaiseUndoFault();
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) RaiseHostError(errno);
    };
    switch (entry.type) {
    case JournalEntryType::Length: {
        if (!entry.existed) return removeFile();
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0) {
            if (errno == ENOENT) return;
            RaiseHostError(errno);
        }
        if (status.st_size <= entry.number) return;
        RaiseUndoFault();
        if (::truncate(path.c_str(), entry.number) != 0) RaiseHostError(errno);
        return;
    }
    case JournalEntryType::Record: {
        RaiseUndoFault();
        HostFile file(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
        if (file.get() < 0) {
            if (errno == ENOENT) return;
            RaiseHostError(errno);
        }
        WriteAllAt(file.get(), entry.data, entry.number);
        if (::fdatasync(file.get()) != 0) RaiseHostError(errno);
        return;
    }
    case JournalEntryType::Image:
        if (!entry.existed) return removeFile();
        RaiseUndoFault();
        ReplaceHostFile(path, entry.data);
        return;
    case JournalEntryType::Folder:
        ::rmdir(path.c_str());  // only when empty: what else is in it stays
        return;
    case JournalEntryType::Books:
    case JournalEntryType::Done:
        return;
    }
}

// The journal's bytes; false when there is none. Only a plain file is read: a link or a
// device in its place is refused.
bool ReadJournalFile(const std::filesystem::path& path, std::string& bytes) {
    HostFile file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return false;
        if (errno == ELOOP) throw ui::DosError(kChangeRefused, std::string(kNotAPlainFile));
        throw ui::DosError(kChangeRefused, UndoFailure(DosErrorNumber(errno, true)));
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        throw ui::DosError(kChangeRefused, std::string(kNotAPlainFile));
    if (static_cast<unsigned long long>(status.st_size) > kLargestJournal)
        throw ui::DosError(kChangeRefused, std::string(kNoJournalRefusal));
    bytes = ReadAllAt(file.get(), static_cast<std::size_t>(status.st_size), 0);
    return true;
}

void RemoveJournal(const std::filesystem::path& path) {
    if (const int refused = DueFileFault(FileCall::Remove)) RaiseHostError(refused);
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) RaiseHostError(errno);
}

// A change given up: what it wrote is undone. Books that stay half changed because the
// undo failed may only be looked at, for as long as this run has them.
void Abandon(OpenChange& change) noexcept {
    CloseJournal(change);
    try {
        RollBackUnfinishedChange(change.dataDirectory);
    } catch (const ui::DosError& error) {
        if (IsOpenedBooks(change.dataDirectory)) LookOnly(error.what());
    } catch (...) {
        // the journal stays and the next start rolls the change back
    }
}

}  // namespace

ChangeScope::ChangeScope(const std::string& dataDirectory)
    : exceptionsAtStart_(std::uncaught_exceptions()), outermost_(!Change()) {
    auto& change = Change();
    if (outermost_) {
        // Books that may not be changed here refuse the change before anything is written.
        auto lock = std::make_unique<ChangeLock>(dataDirectory);
        change.emplace();
        change->lock = std::move(lock);
        change->dataDirectory = dataDirectory;
        change->directory = HostPath(dataDirectory);
        change->journalPath = HostPath(dataDirectory + std::string(kJournalName));
        change->booksName = BooksNameOf(change->directory);
    }
    ++change->depth;
}

ChangeScope::~ChangeScope() noexcept(false) {
    if (!ended_) End(std::uncaught_exceptions() > exceptionsAtStart_);
}

void ChangeScope::Finish() {
    if (!ended_) End(false);
}

void ChangeScope::End(bool abandoned) {
    ended_ = true;
    auto& change = Change();
    if (!change || --change->depth > 0) return;
    OpenChange finished = std::move(*change);
    change.reset();
    if (finished.fd < 0) return;  // nothing was written
    if (abandoned) {
        Abandon(finished);
        return;
    }
    // Every file written is on disk (each synced as it was closed) before the journal
    // says so; a change that cannot get there is not made.
    try {
        if (finished.syncError != 0) RaiseHostError(finished.syncError);
        Append(finished, Encode(JournalEntryType::Done, true, 0, {}));
    } catch (const ui::DosError& error) {
        Abandon(finished);
        throw ChangeNotMade(error.number(), error.what());
    }
    CloseJournal(finished);
    try {
        RemoveJournal(finished.journalPath);
        SyncFolder(finished.directory);
    } catch (const ui::DosError&) {
        // Marked done, the journal is removed before the next change or at the next
        // start, never undone.
    }
}

bool RollBackUnfinishedChange(const std::string& dataDirectory) {
    const auto directory = HostPath(dataDirectory);
    const auto journalPath = HostPath(dataDirectory + std::string(kJournalName));
    std::string bytes;
    if (!ReadJournalFile(journalPath, bytes)) return false;
    const JournalReading reading = ReadJournal(bytes, directory, BooksNameOf(directory));
    if (!reading.refusal.empty()) throw ui::DosError(kChangeRefused, reading.refusal);
    bool madeDirectory = false;  // the change made the data directory itself
    try {
        for (auto entry = reading.entries.rbegin(); entry != reading.entries.rend(); ++entry) {
            if (entry->type == JournalEntryType::Folder && entry->path.empty()) madeDirectory = true;
            else Undo(directory, *entry);
        }
        RemoveJournal(journalPath);
        if (madeDirectory && ::rmdir(directory.c_str()) == 0) {
            SyncFolder(directory.parent_path());
            return true;
        }
        SyncFolder(directory);
    } catch (const ui::DosError& error) {
        if (error.number() == kChangeRefused) throw;
        throw ui::DosError(kChangeRefused, UndoFailure(error.number(), reading.done));
    }
    return !reading.entries.empty();
}

std::string UndoFailure(int number, bool done) {
    std::string why;
    switch (number) {
    case 61: why = "disk full"; break;
    case 75: why = "books not writable"; break;
    case 76: why = "path not found"; break;
    case 57: why = "device I/O error"; break;
    default: why = "error " + std::to_string(number); break;
    }
    return std::string(done ? "CHANGE.JNL could not be removed:" : "CHANGE.JNL could not be undone:") + "\n" + why +
           "; changes refused.";
}

namespace journal {

bool Active() { return Change().has_value(); }

void SaveBeforeWrite(const std::filesystem::path& file, int fd, long long offset, std::size_t length) {
    auto& change = Change();
    if (!change) return;
    const std::optional<std::string> stored = StoredPath(*change, file);
    if (!stored) return;
    const std::string key = file.string();
    std::string bytes;
    FileState state;
    if (const auto known = change->files.find(key); known != change->files.end()) {
        state = known->second;
    } else {
        struct stat status {};
        const int got = fd >= 0 ? ::fstat(fd, &status) : ::stat(file.c_str(), &status);
        if (got != 0) {
            if (errno != ENOENT) RaiseHostError(errno);
            state.existed = false;
        } else {
            state.length = status.st_size;
        }
        bytes += Encode(JournalEntryType::Length, state.existed, state.length, *stored);
    }
    if (state.existed && offset < state.length && !state.saved.count(offset)) {
        const auto size =
            static_cast<std::size_t>(std::min<long long>(static_cast<long long>(length), state.length - offset));
        std::string old = fd >= 0 ? ReadAllAt(fd, size, offset) : ReadHostFileAt(file, size, offset);
        bytes += Encode(JournalEntryType::Record, true, offset, *stored, old);
        state.saved.insert(offset);
    }
    if (bytes.empty()) return;
    // Only once the entries are in the journal does the change know them.
    Append(*change, bytes);
    change->files[key] = std::move(state);
}

void SaveBeforeReplace(const std::filesystem::path& file) {
    auto& change = Change();
    if (!change) return;
    const std::optional<std::string> stored = StoredPath(*change, file);
    if (!stored) return;
    const std::optional<std::string> old = ReadHostFile(file);
    Append(*change, Encode(JournalEntryType::Image, old.has_value(), 0, *stored, old.value_or("")));
    // What is written after the replacement is saved against the new file.
    change->files.erase(file.string());
}

void NoteFolderMade(const std::filesystem::path& folder) {
    auto& change = Change();
    if (!change) return;
    const std::optional<std::string> stored = StoredPath(*change, folder);
    if (!stored) return;
    Append(*change, Encode(JournalEntryType::Folder, true, 0, *stored));
}

void NoteSyncFailed(int hostErrno) {
    auto& change = Change();
    if (change && change->syncError == 0) change->syncError = hostErrno;
}

}  // namespace journal

}  // namespace store
