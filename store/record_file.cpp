#include "store/record_file.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include "store/dos_errno.h"
#include "store/dos_path.h"
#include "store/file_faults.h"
#include "ui/dos_error.h"
#include "ui/error_handling.h"

namespace store {

namespace {
ui::Step StepOf(Access access) { return access == Access::Read ? ui::Step::Read : ui::Step::Write; }
}  // namespace

RecordFile::RecordFile(std::string_view dosPath, int recordLength, Access access)
    : length_(recordLength) {
    if (recordLength < 1) throw ui::DosError(5, "bad record length");
    ui::RunStep(StepOf(access), [&] {
        CheckFileFault(FileCall::Open);
        const auto path = HostPath(dosPath);
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) RaiseHostError(errno);
        fd_ = fd;
    });
}

RecordFile::~RecordFile() {
    if (fd_ >= 0) ::close(fd_);
}

std::string RecordFile::Read(int record) {
    std::string bytes(static_cast<std::size_t>(length_), '\0');
    if (record < 1 || fd_ < 0) return bytes;
    const off_t offset = static_cast<off_t>(record - 1) * length_;
    ui::RunStep(ui::Step::Read, [&] {
        CheckFileFault(FileCall::Read);
        bytes.assign(bytes.size(), '\0');
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t got =
                ::pread(fd_, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
            if (got < 0) {
                if (errno == EINTR) continue;
                RaiseHostError(errno);
            }
            if (got == 0) break;  // past the end: the rest stays zero
            done += static_cast<std::size_t>(got);
        }
    });
    return bytes;
}

void RecordFile::Write(int record, std::string_view bytes) {
    if (record < 1) throw ui::DosError(5, "bad record number");
    if (fd_ < 0) return;
    std::string whole(bytes.substr(0, static_cast<std::size_t>(length_)));
    whole.resize(static_cast<std::size_t>(length_), ' ');
    const off_t offset = static_cast<off_t>(record - 1) * length_;
    ui::RunStep(ui::Step::Write, [&] {
        CheckFileFault(FileCall::Write);
        std::size_t done = 0;
        while (done < whole.size()) {
            const ssize_t put =
                ::pwrite(fd_, whole.data() + done, whole.size() - done, offset + static_cast<off_t>(done));
            if (put < 0) {
                if (errno == EINTR) continue;
                RaiseHostError(errno);
            }
            done += static_cast<std::size_t>(put);
        }
    });
}

}  // namespace store
