// One program at a time changes a set of books. The lock file BOOKS.LCK in the data
// directory carries two locks, both open-file-description locks, which go with the program
// however it ends: its first byte is held by the program that has the books open, for as
// long as it has them; its second byte by a change while it writes, and shared by a reader
// (the export) that must not see half a change.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "store/host_files.h"

namespace store {

constexpr std::string_view kLockName = "BOOKS.LCK";

// The error number of a change refused because the books may not be changed here; its
// text is the two lines that say why.
constexpr int kChangeRefused = 70;

// The lock file of one data directory, open for as long as the object lives.
class LockFile {
public:
    LockFile() = default;
    // Makes the file when missing and `make` is set, except in an empty folder, which holds
    // no books to guard; isOpen() is false when it cannot be opened (a missing folder, or a
    // read-only one without the file), writable() false when it can only be read.
    LockFile(const std::string& dataDirectory, bool make);

    bool isOpen() const { return fd_.get() >= 0; }
    bool writable() const { return writable_; }
    // Takes the books without waiting, and writes who took them into the file; false when
    // another program has them (or the file cannot be written).
    bool TakeBooks();
    // Take the change exclusively or shared: they wait while another program's change or
    // reading goes on, which takes milliseconds, for ten seconds at most.
    bool TakeChange();
    bool ShareChange();
    void ReleaseChange();
    // Who holds the books, as their holder wrote it: process number, date and time
    // ("4242 12-31-2026 16:20").
    std::string Holder();

private:
    HostFile fd_;
    bool writable_ = false;
};

// How this program has the books it opened last.
enum class BooksUse {
    Changing,  // it holds them
    InUse,     // another program holds them
    Unlocked,  // no lock file could be made: read-only books, or books not there
};

struct OpenedBooks {
    BooksUse use = BooksUse::Unlocked;
    std::string holder;  // with InUse: who holds them
};

// Takes the books of `dataDirectory` for this program, giving up the books it had.
OpenedBooks OpenBooks(const std::string& dataDirectory);
// The books opened last stay open to be looked at only: every change of them is refused
// with `refusal`, two lines of at most 36 characters parted by '\n'.
void LookOnly(const std::string& refusal);
bool BooksLookOnly();
// Whether `dataDirectory` names the books opened last.
bool IsOpenedBooks(const std::string& dataDirectory);
// Gives up the books opened last.
void CloseBooks();

// Before `file` is written: raises the refusal (kChangeRefused) when it lies in books
// opened to look only.
void CheckChangeAllowed(const std::filesystem::path& file);

// The lock of one change of `dataDirectory`, taken by the outermost ChangeScope: books
// another program holds, or books opened to look only, refuse it.
class ChangeLock {
public:
    explicit ChangeLock(const std::string& dataDirectory);
    ~ChangeLock();
    ChangeLock(const ChangeLock&) = delete;
    ChangeLock& operator=(const ChangeLock&) = delete;

private:
    LockFile* held_ = nullptr;  // the lock file whose change byte this change holds
    LockFile own_;              // the lock file of books this program has not opened
};

}  // namespace store
