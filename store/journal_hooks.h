// What the file layer tells the journal of the change open now (store/change_journal.h),
// apart from ChangeScope so that the screens that open a change need not compile <filesystem>.
#pragma once

#include <cstddef>
#include <filesystem>

namespace store {

// Each does nothing outside a scope.
namespace journal {

bool Active();
// Before `length` bytes at `offset` of `file` are overwritten: its old length (once per
// file) and the old bytes there. `fd` reads the file when open, else -1.
void SaveBeforeWrite(const std::filesystem::path& file, int fd, long long offset, std::size_t length);
// Before `file` is replaced whole: all of its old bytes, or that it did not exist.
void SaveBeforeReplace(const std::filesystem::path& file);
// Before `folder` is made (or, for the data directory that holds the journal, just after):
// a roll-back removes it when it is empty.
void NoteFolderMade(const std::filesystem::path& folder);
// A file written in the change could not be put on disk: the change cannot be made.
void NoteSyncFailed(int hostErrno);

}  // namespace journal

}  // namespace store
