/*
 * Gives access to one host file as numbered records, and keeps what the open found in flags that
 * later calls go by. The constructor makes no file: a missing one leaves the handle empty, which
 * reads take as no data and which the first write turns into a new file. Writes go through the
 * same order each time: refusals first, then the journal's copy of the old state, then the change.
 * The destructor finishes by syncing what was written while a journal was active.
 */
#include "store/record_file.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "store/books_lock.h"
#include "store/change_journal.h"
#include "store/damage_notices.h"
#include "store/dos_errno.h"
#include "store/dos_path.h"
#include "store/file_faults.h"
#include "store/host_files.h"
#include "store/journal_hooks.h"
#include "ui/dos_error.h"
#include "ui/error_handling.h"

namespace store {

namespace {

ui::Step StepOf(Access access) { return access == Access::Read ? ui::Step::Read : ui::Step::Write; }

// Follows symbolic links, so a link to a folder counts as one; a path that cannot be examined
// counts as no folder.
bool IsFolder(const std::filesystem::path& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool IsFolder(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

RecordFile::RecordFile(std::string_view dosPath, int recordLength, Access access)
    : dosPath_(dosPath), length_(recordLength) {
    if (recordLength < 1) throw ui::DosError(5, "bad record length");
    // False from RunStep means the handler passed over the failure, and Write and Replace then
    // return without touching the disk.
    skipped_ = !ui::RunStep(StepOf(access), [&] {
        CheckFileFault(FileCall::Open);
        path_ = HostPath(dosPath_).string();
        const bool writing = access == Access::Write;
        int fd = OpenHostFile(path_, writing ? O_RDWR : O_RDONLY);
        if (fd < 0 && writing && (errno == EACCES || errno == EROFS || errno == EPERM || errno == EISDIR)) {
            // Read-only books are read, and a folder in a file's place found; only a write
            // will be refused.
            fd = OpenHostFile(path_, O_RDONLY);
        } else if (fd >= 0) {
            // Stays false after the read-only fallback, so the first write opens the file again
            // and raises the refusal then.
            writable_ = writing;
        }
        if (fd >= 0) {
            fd_.Reset(fd);
            if (IsFolder(fd)) {
                // A folder where the file should be holds no records, and takes none.
                fd_.Reset();
                writable_ = false;
                folderThere_ = notAFile_ = true;
                NoteFolderInPlaceOfFile(dosPath_, path_);
            }
            return;
        }
        // Kept before the folder test below, whose stat call can overwrite errno.
        const int error = errno;
        if (error == ENOENT && IsFolder(std::filesystem::path(path_).parent_path())) {
            folderThere_ = true;  // a missing file holds no records
            return;
        }
        RaiseHostError(error);
    });
}

// A destructor must not throw, so a failed sync is handed to the journal instead of being raised.
RecordFile::~RecordFile() {
    if (!syncOnClose_ || fd_.get() < 0) return;
    // Written inside a change: the change is made only once the file is on disk.
    int failed = DueFileFault(FileCall::Sync);
    if (failed == 0 && ::fdatasync(fd_.get()) != 0) failed = errno;
    if (failed != 0) journal::NoteSyncFailed(failed);
}

long long RecordFile::Size() {
    if (fd_.get() < 0) return 0;
    struct stat status {};
    if (::fstat(fd_.get(), &status) != 0) return 0;
    return status.st_size;
}

// Gives exactly length_ bytes whatever happens: a record number below 1 or an empty handle skips
// the step and yields zeros.
std::string RecordFile::Read(int record) {
    std::string bytes;
    if (record >= 1 && fd_.get() >= 0) {
        // With 50-byte records, record 3 starts at (3 - 1) * 50 = 100. The factor is widened first
        // so that a large product does not overflow int.
        const long long offset = static_cast<long long>(record - 1) * length_;
        ui::RunStep(ui::Step::Read, [&] {
            CheckFileFault(FileCall::Read);
            bytes = ReadAllAt(fd_.get(), static_cast<std::size_t>(length_), offset);
        });
    }
    bytes.resize(static_cast<std::size_t>(length_), '\0');  // past the end, or not read: the rest is zero
    return bytes;
}

// The new handle replaces the old one only after the open succeeds, so a refused write leaves the
// file readable.
void RecordFile::OpenForWriting() {
    if (writable_) return;
    const int fd = OpenHostFile(path_, O_RDWR | O_CREAT);
    if (fd < 0) RaiseHostError(errno);
    fd_.Reset(fd);
    writable_ = true;
}

// Returns true even when the handler passes over the error, so that callers still stop.
bool RecordFile::RefuseFolder() const {
    if (notAFile_) ui::RunStep(ui::Step::Write, [&] { throw ui::DosError(kChangeRefused, FolderRefusal(dosPath_)); });
    return notAFile_;
}

void RecordFile::Write(int record, std::string_view bytes) {
    // Checked outside the step and before the skipped flag, so a bad number raises even when the
    // open was passed over.
    if (record < 1) throw ui::DosError(5, "bad record number");
    if (skipped_ || RefuseFolder()) return;
    // A whole record is written as it is; only a short one is copied to be filled.
    std::string_view whole = bytes.substr(0, static_cast<std::size_t>(length_));
    // Declared outside the branch because `whole` may point into it until the write is done.
    std::string filled;
    if (whole.size() < static_cast<std::size_t>(length_)) {
        filled = whole;
        filled.resize(static_cast<std::size_t>(length_), ' ');
        whole = filled;
    }
    const long long offset = static_cast<long long>(record - 1) * length_;
    ui::RunStep(ui::Step::Write, [&] {
        CheckFileFault(FileCall::Write);
        CheckChangeAllowed(path_);
        // Must come before OpenForWriting, which may create the file: the journal has to see the
        // state from before the change.
        journal::SaveBeforeWrite(path_, fd_.get(), offset, whole.size());
        OpenForWriting();
        WriteAllAt(fd_.get(), whole, offset);
        if (journal::Active()) syncOnClose_ = true;
    });
}

std::string RecordFile::ReadAll() {
    std::string bytes;
    if (fd_.get() < 0) return bytes;
    ui::RunStep(ui::Step::Read, [&] {
        CheckFileFault(FileCall::Read);
        bytes = ReadAllAt(fd_.get(), static_cast<std::size_t>(Size()), 0);
    });
    return bytes;
}

void RecordFile::Replace(std::string_view bytes) {
    if (skipped_ || RefuseFolder()) return;
    ui::RunStep(ui::Step::Write, [&] {
        CheckFileFault(FileCall::Write);
        CheckChangeAllowed(path_);
        // The old contents are gone from this path after the next call, so the journal takes them
        // now.
        journal::SaveBeforeReplace(path_);
        ReplaceHostFile(path_, bytes);
        // The name now stands for the new file.
        const int fd = OpenHostFile(path_, O_RDWR);
        if (fd < 0) RaiseHostError(errno);
        // The old handle still refers to the file that lost its name; later reads and writes
        // through it would miss the new contents.
        fd_.Reset(fd);
        writable_ = true;
    });
}

}  // namespace store
