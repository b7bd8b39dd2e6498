/*
 * Works out the PDF folder and puts finished files there under numbered names. PdfFolderOf only
 * computes the path for system calls and the form shown in messages; PreparePdfFolder is what
 * touches the disk, and WritePdfFile calls it before every file. The bytes go to a temporary file
 * in the same folder, so the final rename stays within one directory. A failure before that rename
 * makes the TemporaryFile destructor remove the partial file.
 */
#include "ui/printer/pdf_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "ui/printer_failure.h"

namespace ui {

namespace {

constexpr const char* kDefaultFolder = "PRINTS";
constexpr int kMostNumbers = 10000;  // files of one second

// Takes the temporary file away unless it was renamed.
class TemporaryFile {
public:
    // mkostemp replaces the X's inside name_ itself, so name_ then holds the real file name.
    explicit TemporaryFile(const PdfFolder& folder) : name_((folder.path / ".meridola-XXXXXX").string()) {
        fd_ = ::mkostemp(name_.data(), O_CLOEXEC);
        if (fd_ < 0) throw PrinterFailureOf(errno, "cannot write in " + folder.shown);
    }
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!kept_) ::unlink(name_.c_str());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // 0, or the errno of the failed write, sync or close.
    int Write(std::string_view bytes) {
        // mkostemp makes the file for its owner alone; a printout is as readable as any file.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        // With a umask of 022 the mode becomes 0644. The mask can only be read by setting it,
        // hence the two calls above.
        if (::fchmod(fd_, 0666 & ~mask) != 0) return errno;
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written < 0) {
                if (errno == EINTR) continue;
                return errno;
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
        // Synced before the rename, so the final name is given only to data already handed to the
        // disk.
        if (::fsync(fd_) != 0) return errno;
        const int fd = fd_;
        // Cleared before the close, so the destructor cannot close the number a second time, even
        // after an error.
        fd_ = -1;
        // Linux has released the descriptor even when close reports EINTR, so that is no failure.
        if (::close(fd) != 0 && errno != EINTR) return errno;
        return 0;
    }
    const std::string& name() const { return name_; }
    // To be called only after the rename; until then the destructor deletes the file.
    void Kept() { kept_ = true; }

private:
    std::string name_;
    int fd_ = -1;
    bool kept_ = false;
};

// Gives the whole file its name unless a file has that name already: 0, or the errno.
int RenameWithoutReplacing(const std::string& from, const std::filesystem::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // Only these two errors lead to the link below. EEXIST goes back to the caller, who tries the
    // next number.
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the flag: a second link fails on a name that is taken.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

}  // namespace

PdfFolder PdfFolderOf(const std::string& place, const std::filesystem::path& home) {
    PdfFolder folder;
    const std::string named = place.empty() ? kDefaultFolder : place;
    folder.shown = named.back() == '/' ? named : named + "/";
    const char* homeFolder = std::getenv("HOME");
    // The min below keeps substr within a lone "~": it skips 1 character there, but 2 in "~/Docs",
    // leaving "Docs".
    if ((named == "~" || named.starts_with("~/")) && homeFolder && *homeFolder)
        folder.path = std::filesystem::path(homeFolder) / named.substr(std::min<std::size_t>(named.size(), 2));
    else if (named.starts_with("/"))
        folder.path = named;
    else
        folder.path = home / named;
    return folder;
}

void PreparePdfFolder(const PdfFolder& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder.path, error);
    if (error) throw PrinterFailureOf(error.value(), "cannot make the folder " + folder.shown);
    if (!std::filesystem::is_directory(folder.path, error)) throw PrinterFailureOf(ENOTDIR, folder.shown);
    // Making a file in a directory takes both write and search permission.
    if (::access(folder.path.c_str(), W_OK | X_OK) != 0) throw PrinterFailureOf(errno, "cannot write in " + folder.shown);
}

std::string WritePdfFile(const PdfFolder& folder, const std::string& stem, std::string_view pdf) {
    PreparePdfFolder(folder);
    TemporaryFile file(folder);
    if (const int error = file.Write(pdf)) throw PrinterFailureOf(error, folder.shown);
    for (int number = 1; number <= kMostNumbers; ++number) {
        const std::string name = stem + "-" + std::to_string(number) + ".pdf";
        // The rename itself tests the name, so two programs writing at once cannot take the same
        // one. With stem-1.pdf and stem-2.pdf present, two rounds end in EEXIST and the third
        // gives stem-3.pdf.
        const int error = RenameWithoutReplacing(file.name(), folder.path / name);
        if (error == EEXIST) continue;
        if (error) throw PrinterFailureOf(error, "cannot name " + folder.shown + name);
        file.Kept();
        return folder.shown + name;
    }
    throw PrinterFailure("every name for " + folder.shown + stem + "-N.pdf is taken");
}

}  // namespace ui
