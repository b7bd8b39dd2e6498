/*
 * Wraps the system's file calls so that short transfers and interrupted calls are carried on and
 * other failures are raised through RaiseHostError. HostFile owns a descriptor and closes it on
 * each way out, exceptions included. ReplaceHostFile joins the pieces: it writes a fresh file
 * beside the old one, syncs it, renames it over the old and syncs the folder.
 */
#include "store/host_files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "store/dos_errno.h"
#include "store/file_faults.h"

namespace store {

HostFile::~HostFile() { Reset(); }

HostFile& HostFile::operator=(HostFile&& other) noexcept {
    // Releasing first leaves `other` empty, and a move onto itself keeps its descriptor.
    Reset(other.Release());
    return *this;
}

void HostFile::Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
}

// Fails as open does, with -1 and errno, for an injected fault too; the caller raises the error.
// Openings for reading only are not checked for faults here.
int OpenHostFile(const std::filesystem::path& path, int flags, unsigned mode) {
    if ((flags & O_ACCMODE) != O_RDONLY) {
        if (const int refused = DueFileFault(FileCall::OpenForWriting)) {
            errno = refused;
            return -1;
        }
    }
    return ::open(path.c_str(), flags | O_CLOEXEC, static_cast<mode_t>(mode));
}

void WriteAllAt(int fd, std::string_view bytes, long long offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // One call may write only part: if 6 of 10 bytes go out at offset 100, the next call
        // writes the other 4 at 106.
        const ssize_t put = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (put < 0) {
            if (errno == EINTR) continue;
            RaiseHostError(errno);
        }
        done += static_cast<std::size_t>(put);
    }
}

std::string ReadAllAt(int fd, std::size_t size, long long offset) {
    std::string bytes(size, '\0');
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, bytes.data() + done, size - done, static_cast<off_t>(offset) + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) continue;
            RaiseHostError(errno);
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    // At the end of the file the result is shorter than `size`, which is how a caller can tell.
    bytes.resize(done);
    return bytes;
}

std::optional<std::string> ReadHostFile(const std::filesystem::path& path) {
    HostFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        // No value means there is no such file; an empty file gives an empty string.
        if (errno == ENOENT) return std::nullopt;
        RaiseHostError(errno, true);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) RaiseHostError(errno);
    std::string bytes = ReadAllAt(file.get(), static_cast<std::size_t>(status.st_size), 0);
    // A file that grew while it was read is read on to its end, through a small buffer:
    // almost always nothing is there.
    char more[4096];
    for (;;) {
        const ssize_t got = ::pread(file.get(), more, sizeof more, static_cast<off_t>(bytes.size()));
        if (got < 0) {
            if (errno == EINTR) continue;
            RaiseHostError(errno);
        }
        if (got == 0) break;
        bytes.append(more, static_cast<std::size_t>(got));
    }
    return bytes;
}

std::string ReadHostFileAt(const std::filesystem::path& path, std::size_t size, long long offset) {
    HostFile file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        // A missing file gives the same empty result as an offset past the end.
        if (errno == ENOENT) return {};
        RaiseHostError(errno, true);
    }
    return ReadAllAt(file.get(), size, offset);
}

void ReplaceHostFile(const std::filesystem::path& path, std::string_view bytes) {
    mode_t mode = 0644;
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        // A rename needs write permission on the folder only, so without this check a read-only
        // file would be replaced.
        if (::access(path.c_str(), W_OK) != 0) RaiseHostError(errno);
        mode = status.st_mode & 07777;
    } else if (errno != ENOENT) {
        RaiseHostError(errno);
    }
    auto fresh = path;
    // The fresh file lies in the same folder because rename cannot cross file systems; DAY.DAT
    // becomes DAY.DAT.$$$.
    fresh += ".$$$";
    {
        HostFile file(OpenHostFile(fresh, O_WRONLY | O_CREAT | O_TRUNC, mode));
        if (file.get() < 0) RaiseHostError(errno);
        try {
            WriteAllAt(file.get(), bytes, 0);
            // The bytes must be on disk before the rename, or a power loss could leave the name on
            // an incomplete file.
            if (::fsync(file.get()) != 0) RaiseHostError(errno);
            // Closed by hand because Reset ignores the result of close; Release keeps the
            // destructor from closing the descriptor again.
            if (::close(file.Release()) != 0) RaiseHostError(errno);
            if (::rename(fresh.c_str(), path.c_str()) != 0) RaiseHostError(errno);
        } catch (...) {
            ::unlink(fresh.c_str());
            throw;
        }
    }
    // Makes the rename itself durable. An error raised here comes when the new contents are
    // already in place.
    SyncFolder(path.parent_path());
}

void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the working directory.
    HostFile directory(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() < 0) RaiseHostError(errno);
    // Some file systems cannot sync a folder; their entries are as durable as they get.
    if (::fsync(directory.get()) != 0 && errno != EINVAL && errno != EROFS) RaiseHostError(errno);
}

}  // namespace store
