#include "store/record_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "store/dos_errno.h"
#include "store/dos_path.h"
#include "ui/dos_error.h"

namespace store {

RecordFile::RecordFile(std::string_view dosPath, int recordLength) : length_(recordLength) {
    if (recordLength < 1) throw ui::DosError(5, "bad record length");
    const auto path = HostPath(dosPath);
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) RaiseHostError(errno);
}

RecordFile::~RecordFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::string RecordFile::Read(int record) {
    std::string bytes(static_cast<std::size_t>(length_), '\0');
    if (record < 1) return bytes;
    const off_t offset = static_cast<off_t>(record - 1) * length_;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t got = ::pread(fd_, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
        if (got < 0) {
            if (errno == EINTR) continue;
            RaiseHostError(errno);
        }
        if (got == 0) break;  // past the end: the rest stays zero
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

void RecordFile::Write(int record, std::string_view bytes) {
    if (record < 1) throw ui::DosError(5, "bad record number");
    std::string whole(bytes.substr(0, static_cast<std::size_t>(length_)));
    whole.resize(static_cast<std::size_t>(length_), ' ');
    const off_t offset = static_cast<off_t>(record - 1) * length_;
    std::size_t done = 0;
    while (done < whole.size()) {
        const ssize_t put = ::pwrite(fd_, whole.data() + done, whole.size() - done, offset + static_cast<off_t>(done));
        if (put < 0) {
            if (errno == EINTR) continue;
            RaiseHostError(errno);
        }
        done += static_cast<std::size_t>(put);
    }
}

}  // namespace store
