#include "store/books_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <thread>

#include "store/dos_path.h"
#include "ui/date_text.h"
#include "ui/dos_error.h"
#include "ui/error_handling.h"
#include "ui/host_clock.h"

namespace store {

namespace {

constexpr off_t kBooksByte = 0;
constexpr off_t kChangeByte = 1;
constexpr std::size_t kHolderLength = 40;
// A change waits this long for an export to finish reading, an export for a change to end;
// either takes milliseconds, so only a program stopped half-way runs into it.
constexpr auto kLongestWait = std::chrono::seconds(10);

bool Lock(int fd, short type, off_t byte) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = byte;
    lock.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &lock) == 0;
}

// Tries again until the lock is free or the longest wait is over.
bool LockSoon(int fd, short type, off_t byte) {
    const auto end = std::chrono::steady_clock::now() + kLongestWait;
    while (!Lock(fd, type, byte)) {
        if ((errno != EAGAIN && errno != EACCES) || std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

std::string Now() {
    const auto seconds = static_cast<int>(ui::HostSecondsSinceMidnight());
    const int hour = seconds / 3600, minute = seconds / 60 % 60;
    return ui::FormatDateText(ui::HostLocalDate()) + " " + static_cast<char>('0' + hour / 10) +
           static_cast<char>('0' + hour % 10) + ":" + static_cast<char>('0' + minute / 10) +
           static_cast<char>('0' + minute % 10);
}

// The two lines of a refusal: who holds the books.
std::string InUseRefusal(const std::string& holder, std::string_view end) {
    const std::size_t blank = holder.find(' ');
    return "In use by process " + holder.substr(0, blank) + "\nsince " +
           (blank == std::string::npos ? std::string("?") : holder.substr(blank + 1)) + std::string(end);
}

constexpr std::string_view kBeingRead = "The books are being read by\nanother program: try again.";

void Refuse(const std::string& refusal) {
    ui::RunStep(ui::Step::Write, [&] { throw ui::DosError(kChangeRefused, refusal); });
}

// The books this program opened last.
struct Books {
    std::filesystem::path directory;
    LockFile lock;
    bool held = false;
    bool lookOnly = false;
    std::string refusal;
};

std::optional<Books>& Opened() {
    static std::optional<Books> books;
    return books;
}

bool SameDirectory(const Books& books, const std::string& dataDirectory) {
    return books.directory == HostPath(dataDirectory);
}

bool Inside(const std::filesystem::path& folder, const std::filesystem::path& file) {
    const std::string& prefix = folder.native();
    const std::string& text = file.native();
    return text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0 &&
           (prefix.ends_with('/') || text[prefix.size()] == '/');
}

}  // namespace

LockFile::LockFile(const std::string& dataDirectory, bool make) {
    // A reader makes nothing, not even a drive folder; and an empty folder holds no books
    // to guard, so it is left empty.
    if (!make && DriveFolderMissing(dataDirectory)) return;
    const std::filesystem::path path = HostPath(dataDirectory + std::string(kLockName));
    std::error_code error;
    if (make && std::filesystem::is_empty(path.parent_path(), error)) make = false;
    // A link in its place is not followed: taking the books writes the file.
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | (make ? O_CREAT : 0), 0644);
    writable_ = fd >= 0;
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    fd_.Reset(fd);
}

bool LockFile::TakeBooks() {
    if (!writable_ || !Lock(fd_.get(), F_WRLCK, kBooksByte)) return false;
    // Always as long, so that it overwrites what was there without a truncation.
    std::string holder = std::to_string(::getpid()) + " " + Now();
    holder.resize(kHolderLength - 1, ' ');
    holder += '\n';
    if (::pwrite(fd_.get(), holder.data(), holder.size(), 0) < 0) {
        // who holds the books is only a help to the other program's message
    }
    return true;
}

bool LockFile::TakeChange() { return isOpen() && LockSoon(fd_.get(), F_WRLCK, kChangeByte); }

bool LockFile::ShareChange() { return isOpen() && LockSoon(fd_.get(), F_RDLCK, kChangeByte); }

void LockFile::ReleaseChange() {
    if (isOpen()) Lock(fd_.get(), F_UNLCK, kChangeByte);
}

std::string LockFile::Holder() {
    std::string text = isOpen() ? ReadAllAt(fd_.get(), kHolderLength, 0) : std::string();
    if (const auto end = text.find('\n'); end != std::string::npos) text.resize(end);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text.empty() ? "? ?" : text;
}

OpenedBooks OpenBooks(const std::string& dataDirectory) {
    auto& books = Opened();
    books.reset();  // the lock of the books before goes with their lock file
    books.emplace(Books{HostPath(dataDirectory), LockFile(dataDirectory, true), false, false, {}});
    // Read-only books get no lock: their writes are refused as they always were.
    if (!books->lock.writable()) return {BooksUse::Unlocked, {}};
    if (books->lock.TakeBooks()) {
        books->held = true;
        return {BooksUse::Changing, {}};
    }
    return {BooksUse::InUse, books->lock.Holder()};
}

void LookOnly(const std::string& refusal) {
    if (!Opened()) return;
    Opened()->lookOnly = true;
    Opened()->refusal = refusal.empty() ? InUseRefusal(Opened()->lock.Holder(), ": look only.") : refusal;
}

bool BooksLookOnly() { return Opened() && Opened()->lookOnly; }

bool IsOpenedBooks(const std::string& dataDirectory) { return Opened() && SameDirectory(*Opened(), dataDirectory); }

void CloseBooks() { Opened().reset(); }

void CheckChangeAllowed(const std::filesystem::path& file) {
    const auto& books = Opened();
    if (books && books->lookOnly && (file == books->directory || Inside(books->directory, file)))
        throw ui::DosError(kChangeRefused, books->refusal);
}

ChangeLock::ChangeLock(const std::string& dataDirectory) {
    auto& books = Opened();
    if (books && SameDirectory(*books, dataDirectory)) {
        if (books->lookOnly) {
            Refuse(books->refusal);
            return;
        }
        if (!books->held) return;
        if (!books->lock.TakeChange()) {
            Refuse(std::string(kBeingRead));
            return;
        }
        held_ = &books->lock;
        return;
    }
    // Books this program has not opened (a backup's, a transfer's destination): held for
    // the change alone, and refused when another program has them open.
    std::error_code error;
    if (!std::filesystem::is_directory(HostPath(dataDirectory), error)) return;
    own_ = LockFile(dataDirectory, true);
    if (!own_.writable()) return;
    if (!own_.TakeBooks()) {
        Refuse(InUseRefusal(own_.Holder(), "."));
        return;
    }
    if (!own_.TakeChange()) {
        Refuse(std::string(kBeingRead));
        return;
    }
    held_ = &own_;
}

ChangeLock::~ChangeLock() {
    if (held_) held_->ReleaseChange();
}

}  // namespace store
