// All-or-nothing changes of the books. While a ChangeScope is open, the file layer saves
// in the data directory's journal CHANGE.JNL what each write is about to overwrite (a
// record's old bytes, a file's old length, a whole file before it is replaced, a folder
// made), synced to disk before the write. The scope's end removes the journal; leaving it
// by an exception rolls the change back, and a journal left by a killed run is rolled back
// at the next start.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace store {

constexpr std::string_view kJournalName = "CHANGE.JNL";

class ChangeScope {
public:
    // Scopes nest: an inner one joins the change of the outer one.
    explicit ChangeScope(const std::string& dataDirectory);
    // A normal end keeps the change; an end by an exception (back to the main loop, the
    // end of the program) rolls back what the change wrote.
    ~ChangeScope();
    ChangeScope(const ChangeScope&) = delete;
    ChangeScope& operator=(const ChangeScope&) = delete;

private:
    int exceptionsAtStart_;
    bool outermost_;
};

// Rolls back the change a journal in `dataDirectory` records and removes it; true when
// there was one. A journal cut short by a kill holds only entries whose writes may have
// begun, so every complete entry is undone and the rest is ignored.
bool RollBackUnfinishedChange(const std::string& dataDirectory);

// What the file layer tells the journal; each does nothing outside a scope.
namespace journal {

bool Active();
// Before `length` bytes at `offset` of `file` are overwritten: its old length (once per
// file) and the old bytes there. `fd` reads the file when open, else -1.
void SaveBeforeWrite(const std::filesystem::path& file, int fd, long long offset, std::size_t length);
// Before `file` is replaced whole: all of its old bytes, or that it did not exist.
void SaveBeforeReplace(const std::filesystem::path& file);
// After `folder` was made: a roll-back removes it.
void NoteFolderMade(const std::filesystem::path& folder);

}  // namespace journal

}  // namespace store
