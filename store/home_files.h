// The files of a program directory found by name as the program opens them, and copies
// placed there without replacing anything.
#pragma once

#include <filesystem>
#include <string_view>

namespace store {

inline constexpr std::string_view kListFileName = "DFILE.DAT";
inline constexpr std::string_view kColourFileName = "MXSCRN.DAT";
// The demo books: the data directory C:\DEMO\, the folder DEMO of the drive folder C.
inline constexpr std::string_view kDemoDrive = "C";
inline constexpr std::string_view kDemoFolder = "DEMO";

bool SameIgnoringCase(std::string_view a, std::string_view b);

// The entry of `folder` called `name` without regard to case, or empty when there is none
// (or no such folder).
std::filesystem::path EntryNamed(const std::filesystem::path& folder, std::string_view name);
bool Holds(const std::filesystem::path& folder, std::string_view name);

// Gives the owner read and write (and entry to folders) on `path` and all in it; links
// are left alone, not what they point to.
void MakeOwnerWritable(const std::filesystem::path& path);

// Moves `from` to `to` when nothing of that name is there; a file is linked into place,
// which fails rather than replace one that appeared meanwhile. True when it was placed.
bool PlaceIfMissing(const std::filesystem::path& from, const std::filesystem::path& to);

}  // namespace store
