// The one translation from the programs' DOS-style paths to the file system.
#pragma once

#include <filesystem>
#include <string_view>

namespace store {

// The program directory: configuration, help files, drive folders and relative paths
// are found there. It is the working directory unless set otherwise.
void SetProgramDirectory(const std::filesystem::path& directory);
const std::filesystem::path& ProgramDirectory();

// "\" and "/" separate names; "/..." is absolute; "X:..." is the folder X of the program
// directory (made when first needed); anything else is relative to the program directory.
// Each name matches an existing entry without regard to case, else stays as given.
// Matches found are kept until ForgetResolvedPaths (new books, another program directory).
std::filesystem::path HostPath(std::string_view dosPath);
// The path names a drive whose folder is not there yet (HostPath would make it): a reader
// finds nothing there and must not make it.
bool DriveFolderMissing(std::string_view dosPath);
void ForgetResolvedPaths();

}  // namespace store
