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

namespace store {

namespace {

constexpr std::string_view kHeader = "MERIDOLA CHANGE JOURNAL 1\n";

// One entry of the journal: what undoes one write.
enum class EntryType : char {
    Length = 'L',  // the file's length before the change (or that it did not exist)
    Record = 'R',  // bytes at an offset before they were overwritten
    Image = 'I',   // the whole file before it was replaced (or that it did not exist)
    Folder = 'D',  // a folder the change made
};

struct Entry {
    EntryType type;
    bool existed = true;
    long long number = 0;  // Length: the length; Record: the offset
    std::string path;      // relative to the data directory, or absolute
    std::string data;
};

void PutNumber(std::string& out, unsigned long long value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

unsigned long long TakeNumber(std::string_view in, std::size_t at, int bytes) {
    unsigned long long value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= static_cast<unsigned long long>(static_cast<unsigned char>(in[at + static_cast<std::size_t>(i)]))
                 << (8 * i);
    return value;
}

std::uint32_t Checksum(std::string_view bytes) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

constexpr std::size_t kFixedPart = 1 + 1 + 1 + 8 + 4 + 4;

std::string Encode(const Entry& entry) {
    std::string out = "E";
    out += static_cast<char>(entry.type);
    out += entry.existed ? '1' : '0';
    PutNumber(out, static_cast<unsigned long long>(entry.number), 8);
    PutNumber(out, entry.path.size(), 4);
    PutNumber(out, entry.data.size(), 4);
    out += entry.path;
    out += entry.data;
    PutNumber(out, Checksum(out), 4);
    return out;
}

// The complete entries after the header; a torn or damaged one ends the list.
std::vector<Entry> Decode(std::string_view journal) {
    std::vector<Entry> entries;
    if (!journal.starts_with(kHeader)) return entries;
    std::size_t at = kHeader.size();
    while (journal.size() - at >= kFixedPart + 4) {
        if (journal[at] != 'E') break;
        const auto pathLength = TakeNumber(journal, at + 11, 4);
        const auto dataLength = TakeNumber(journal, at + 15, 4);
        const unsigned long long size = kFixedPart + pathLength + dataLength;
        if (size + 4 > journal.size() - at) break;
        const std::string_view body = journal.substr(at, static_cast<std::size_t>(size));
        if (TakeNumber(journal, at + static_cast<std::size_t>(size), 4) != Checksum(body)) break;
        Entry entry;
        entry.type = static_cast<EntryType>(body[1]);
        entry.existed = body[2] == '1';
        entry.number = static_cast<long long>(TakeNumber(body, 3, 8));
        entry.path = std::string(body.substr(kFixedPart, static_cast<std::size_t>(pathLength)));
        entry.data = std::string(body.substr(kFixedPart + static_cast<std::size_t>(pathLength)));
        entries.push_back(std::move(entry));
        at += static_cast<std::size_t>(size) + 4;
    }
    return entries;
}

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
    int depth = 0;
    int fd = -1;
    off_t goodLength = 0;  // the journal's length up to its last complete entry
    std::map<std::string, FileState> files;
};

std::optional<OpenChange>& Change() {
    static std::optional<OpenChange> change;
    return change;
}

// Paths in the data directory are kept relative to it, the data directory itself as "".
std::string StoredPath(const OpenChange& change, const std::filesystem::path& file) {
    const std::string folder = change.directory.string() + "/";
    const std::string text = file.string();
    if (text + "/" == folder) return {};
    return text.starts_with(folder) ? text.substr(folder.size()) : text;
}

std::filesystem::path HostPathOf(const std::filesystem::path& directory, const std::string& stored) {
    return !stored.empty() && stored.front() == '/' ? std::filesystem::path(stored) : directory / stored;
}

// Appends entries to the journal and syncs it; a failed append leaves the journal as it was.
void Append(OpenChange& change, const std::string& bytes) {
    CheckFileFault(FileCall::Write);
    if (change.fd < 0) {
        // A journal there already records an earlier change that could not be undone: it
        // is undone first, never written over.
        HostFile journal(OpenHostFile(change.journalPath, O_WRONLY | O_CREAT | O_EXCL));
        if (journal.get() < 0 && errno == EEXIST) {
            RollBackUnfinishedChange(change.dataDirectory);
            journal.Reset(OpenHostFile(change.journalPath, O_WRONLY | O_CREAT | O_EXCL));
        }
        if (journal.get() < 0) RaiseHostError(errno);
        WriteAllAt(journal.get(), kHeader, 0);
        if (::fdatasync(journal.get()) != 0) RaiseHostError(errno);
        SyncFolder(change.directory);
        change.goodLength = static_cast<off_t>(kHeader.size());
        change.fd = journal.Release();
    }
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

// Undoes one entry; an error other than a missing file is raised.
void Undo(const std::filesystem::path& directory, const Entry& entry) {
    const auto path = HostPathOf(directory, entry.path);
    auto removeFile = [&] {
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) RaiseHostError(errno);
    };
    switch (entry.type) {
    case EntryType::Length:
        if (!entry.existed) return removeFile();
        if (::truncate(path.c_str(), entry.number) != 0 && errno != ENOENT) RaiseHostError(errno);
        return;
    case EntryType::Record: {
        HostFile file(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
        if (file.get() < 0) {
            if (errno == ENOENT) return;
            RaiseHostError(errno);
        }
        WriteAllAt(file.get(), entry.data, entry.number);
        if (::fdatasync(file.get()) != 0) RaiseHostError(errno);
        return;
    }
    case EntryType::Image:
        if (!entry.existed) return removeFile();
        ReplaceHostFile(path, entry.data);
        return;
    case EntryType::Folder:
        ::rmdir(path.c_str());  // only when empty: what else is in it stays
        return;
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
    }
    ++change->depth;
}

ChangeScope::~ChangeScope() {
    auto& change = Change();
    if (!change || --change->depth > 0) return;
    OpenChange finished = std::move(*change);
    change.reset();
    const bool journalled = finished.fd >= 0;
    CloseJournal(finished);
    if (!journalled) return;
    if (std::uncaught_exceptions() > exceptionsAtStart_) {
        try {
            RollBackUnfinishedChange(finished.dataDirectory);
        } catch (...) {
            // the journal stays and the next start rolls the change back
        }
        return;
    }
    ::unlink(finished.journalPath.c_str());
    try {
        SyncFolder(finished.directory);
    } catch (...) {
        // the change is made; only its record on disk may lag
    }
}

bool RollBackUnfinishedChange(const std::string& dataDirectory) {
    const auto directory = HostPath(dataDirectory);
    const auto journalPath = HostPath(dataDirectory + std::string(kJournalName));
    const std::optional<std::string> journal = ReadHostFile(journalPath);
    if (!journal) return false;
    const std::vector<Entry> entries = Decode(*journal);
    bool madeDirectory = false;  // the change made the data directory itself
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->type == EntryType::Folder && entry->path.empty()) madeDirectory = true;
        else Undo(directory, *entry);
    }
    if (::unlink(journalPath.c_str()) != 0 && errno != ENOENT) RaiseHostError(errno);
    if (madeDirectory && ::rmdir(directory.c_str()) == 0) {
        SyncFolder(directory.parent_path());
        return true;
    }
    SyncFolder(directory);
    return true;
}

namespace journal {

bool Active() { return Change().has_value(); }

void SaveBeforeWrite(const std::filesystem::path& file, int fd, long long offset, std::size_t length) {
    auto& change = Change();
    if (!change) return;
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
        bytes += Encode({EntryType::Length, state.existed, state.length, StoredPath(*change, file), {}});
    }
    if (state.existed && offset < state.length && !state.saved.count(offset)) {
        const auto size =
            static_cast<std::size_t>(std::min<long long>(static_cast<long long>(length), state.length - offset));
        std::string old = fd >= 0 ? ReadAllAt(fd, size, offset) : ReadHostFileAt(file, size, offset);
        bytes += Encode({EntryType::Record, true, offset, StoredPath(*change, file), std::move(old)});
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
    const std::optional<std::string> old = ReadHostFile(file);
    Append(*change, Encode({EntryType::Image, old.has_value(), 0, StoredPath(*change, file), old.value_or("")}));
    // What is written after the replacement is saved against the new file.
    change->files.erase(file.string());
}

void NoteFolderMade(const std::filesystem::path& folder) {
    auto& change = Change();
    if (!change) return;
    Append(*change, Encode({EntryType::Folder, true, 0, StoredPath(*change, folder), {}}));
}

}  // namespace journal

}  // namespace store
