// The file layer's raw descriptors, apart from the helpers on host paths (store/host_files.h).
#pragma once

#include <utility>

namespace store {

// A file descriptor closed when it goes.
class HostFile {
public:
    explicit HostFile(int fd = -1) : fd_(fd) {}
    ~HostFile();
    HostFile(HostFile&& other) noexcept : fd_(other.Release()) {}
    HostFile& operator=(HostFile&& other) noexcept;
    HostFile(const HostFile&) = delete;
    HostFile& operator=(const HostFile&) = delete;

    int get() const { return fd_; }
    int Release() { return std::exchange(fd_, -1); }
    void Reset(int fd = -1);

private:
    int fd_;
};

}  // namespace store
