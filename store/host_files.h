// Whole-file and raw-descriptor helpers of the file layer, on host paths. Failures raise
// the DOS error of their errno.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "store/host_file.h"

namespace store {

// open(2); an opening to write can be refused by an injected fault as by the file system.
int OpenHostFile(const std::filesystem::path& path, int flags, unsigned mode = 0644);

void WriteAllAt(int fd, std::string_view bytes, long long offset);
// Up to `size` bytes at `offset`; fewer at the end of the file.
std::string ReadAllAt(int fd, std::size_t size, long long offset);

// The whole file, or nothing when it does not exist.
std::optional<std::string> ReadHostFile(const std::filesystem::path& path);
std::string ReadHostFileAt(const std::filesystem::path& path, std::size_t size, long long offset);

// Replaces the file whole: the bytes go to a new file in the same folder, synced, which
// is renamed over the old one, so a failure or a kill leaves one or the other. A file
// the user may not write is refused as a write would be; the old file's mode is kept.
void ReplaceHostFile(const std::filesystem::path& path, std::string_view bytes);

// Makes the folder's entries (a file made, renamed or removed) durable.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace store
